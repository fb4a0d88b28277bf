#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Sound {

// A sound file's bytes held in memory, read through libsndfile's virtual input.
struct AudioMemory {
    std::string bytes;
    long long position = 0;
};

// A sound file (WAV, Ogg Vorbis, FLAC and whatever else libsndfile reads) opened for decoding into
// interleaved 16-bit frames of one or two channels; files with more channels give their first two.
class AudioFile {
public:
    AudioFile() = default;
    ~AudioFile();
    AudioFile(const AudioFile&) = delete;
    AudioFile& operator=(const AudioFile&) = delete;

    // False with the reason in `error` when the file is missing or not a sound file this can decode.
    bool Open(const std::string& path, std::string* error);
    // The same for a file's bytes in memory (kept by the object while it is open).
    bool OpenMemory(std::string bytes, std::string* error);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    int Channels() const { return channels_; } // 1 or 2
    int Frequency() const { return frequency_; }

    // Reads up to `frames` frames into `out` (room for frames × Channels() values); 0 at the end.
    size_t Read(int16_t* out, size_t frames);
    // Goes back to the first frame.
    bool Rewind();

    // Decodes the whole file; false when it is longer than `maxFrames` or a read fails.
    bool ReadAll(std::vector<int16_t>& out, size_t maxFrames, std::string* error);

private:
    // Takes an opened file (a SNDFILE*) whose format is `channels` at `frequency`.
    bool Accept(void* file, int channels, int frequency, std::string* error);

    void* file_ = nullptr; // SNDFILE*, kept out of this header
    AudioMemory memory_;
    int fileChannels_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    bool scalePending_ = false; // the float scale is set up on the first read (see Accept)
    std::vector<int16_t> wide_; // frames of files with more than two channels, before they are narrowed
};

} // namespace Sound
