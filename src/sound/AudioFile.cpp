/*
 * Decodes sound files through libsndfile into interleaved 16-bit frames. Open and OpenMemory first
 * close what was open, then get a libsndfile handle, from a path or from callbacks over memory_,
 * and hand it to Accept, which checks the format and settles on one or two output channels. Read
 * pulls frames from the handle, and ReadAll repeats it until nothing more comes. A closed object
 * reads as if it were at its end.
 */
#include "sound/AudioFile.h"

#include <algorithm>
#include <cstring>
#include <sndfile.h>

namespace Sound {

namespace {

SNDFILE* Handle(void* file) {
    return static_cast<SNDFILE*>(file);
}

// Far beyond any real sound and far below what would overflow a frame count.
constexpr int kMaxFrequency = 768000;
// Bounds the size of wide_, which holds frames × file channels values.
constexpr int kMaxFileChannels = 64;

sf_count_t MemoryLength(void* user) {
    return sf_count_t(static_cast<AudioMemory*>(user)->bytes.size());
}

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
    AudioMemory& memory = *static_cast<AudioMemory*>(user);
    const long long size = (long long)memory.bytes.size();
    const long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? memory.position : size;
    // Bounding the offset by the size first keeps base + offset from overflowing. With 100 bytes
    // and position 40, a SEEK_CUR of -50 passes here, gives target -10 and is refused below with
    // the position still 40.
    if (offset > size || offset < -size) {
        return -1;
    }
    const long long target = base + offset;
    if (target < 0 || target > size) {
        return -1;
    }
    memory.position = target;
    return sf_count_t(target);
}

sf_count_t MemoryRead(void* out, sf_count_t count, void* user) {
    AudioMemory& memory = *static_cast<AudioMemory*>(user);
    const long long left = (long long)memory.bytes.size() - memory.position;
    const long long n = std::min<long long>(count, left);
    if (n <= 0) {
        return 0;
    }
    std::memcpy(out, memory.bytes.data() + memory.position, size_t(n));
    memory.position += n;
    return sf_count_t(n);
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t MemoryTell(void* user) {
    return sf_count_t(static_cast<AudioMemory*>(user)->position);
}

} // namespace

AudioFile::~AudioFile() {
    Close();
}

bool AudioFile::Open(const std::string& path, std::string* error) {
    Close();
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        if (error) {
            *error = sf_strerror(nullptr);
        }
        return false;
    }
    return Accept(file, info.channels, info.samplerate, error);
}

bool AudioFile::OpenMemory(std::string bytes, std::string* error) {
    Close();
    memory_.bytes = std::move(bytes);
    memory_.position = 0;
    static SF_VIRTUAL_IO io = {MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    // libsndfile keeps the address of memory_ for its callbacks, so the object must stay where it
    // is while open; copying is deleted for both forms.
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory_);
    if (!file) {
        if (error) {
            *error = sf_strerror(nullptr);
        }
        return false;
    }
    return Accept(file, info.channels, info.samplerate, error);
}

// Owns the handle from here on: a refused format closes it at once, and file_ is set only after
// the checks, so IsOpen is never true for a refused file.
bool AudioFile::Accept(void* handle, int channels, int frequency, std::string* error) {
    SNDFILE* file = static_cast<SNDFILE*>(handle);
    if (channels < 1 || channels > kMaxFileChannels || frequency < 1 || frequency > kMaxFrequency) {
        sf_close(file);
        if (error) {
            *error = "unsupported channel count or sample rate";
        }
        return false;
    }
    // Decoders with float data scale it to the full 16-bit range rather than clipping at 1.
    // Setting that up decodes the whole file once to find its peak, so it waits for the
    // first read: music registered at start-up is not decoded before it is played.
    scalePending_ = true;
    file_ = file;
    fileChannels_ = channels;
    channels_ = std::min(channels, 2);
    frequency_ = frequency;
    return true;
}

void AudioFile::Close() {
    if (file_) {
        sf_close(Handle(file_));
        file_ = nullptr;
    }
    // Released after sf_close, since the handle may read through these bytes until then.
    memory_ = AudioMemory();
}

size_t AudioFile::Read(int16_t* out, size_t frames) {
    if (!file_ || frames == 0) {
        return 0;
    }
    if (scalePending_) {
        scalePending_ = false;
        sf_command(Handle(file_), SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    }
    if (fileChannels_ == channels_) {
        sf_count_t got = sf_readf_short(Handle(file_), out, sf_count_t(frames));
        return got > 0 ? size_t(got) : 0;
    }
    // The buffer only grows, so repeated reads of the same size allocate once.
    if (wide_.size() < frames * size_t(fileChannels_)) {
        wide_.resize(frames * size_t(fileChannels_));
    }
    sf_count_t got = sf_readf_short(Handle(file_), wide_.data(), sf_count_t(frames));
    if (got <= 0) {
        return 0;
    }
    // Keeps the first two values of each wide frame: with six channels, frame 2 comes from
    // wide_[12] and wide_[13] and lands in out[4] and out[5].
    for (sf_count_t i = 0; i < got; ++i) {
        out[i * 2] = wide_[size_t(i) * size_t(fileChannels_)];
        out[i * 2 + 1] = wide_[size_t(i) * size_t(fileChannels_) + 1];
    }
    return size_t(got);
}

bool AudioFile::Rewind() {
    return file_ && sf_seek(Handle(file_), 0, SEEK_SET) == 0;
}

// Grows `out` one chunk at a time, so no length from the file's header is relied on. The limit is
// tested after each chunk, so `out` may pass it by up to one chunk before it is emptied.
bool AudioFile::ReadAll(std::vector<int16_t>& out, size_t maxFrames, std::string* error) {
    constexpr size_t kChunkFrames = 16384;
    out.clear();
    size_t frames = 0;
    for (;;) {
        out.resize((frames + kChunkFrames) * size_t(channels_));
        size_t got = Read(out.data() + frames * size_t(channels_), kChunkFrames);
        frames += got;
        if (got == 0) {
            break;
        }
        if (frames > maxFrames) {
            if (error) {
                *error = "too long to keep in memory";
            }
            out.clear();
            return false;
        }
    }
    // Cuts off the unused tail of the last chunk.
    out.resize(frames * size_t(channels_));
    if (frames == 0) {
        if (error) {
            *error = "no sound data";
        }
        return false;
    }
    return true;
}

} // namespace Sound
