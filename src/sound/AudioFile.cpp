#include "sound/AudioFile.h"

#include <algorithm>
#include <sndfile.h>

namespace Sound {

namespace {

SNDFILE* Handle(void* file) {
    return static_cast<SNDFILE*>(file);
}

// Far beyond any real sound and far below what would overflow a frame count.
constexpr int kMaxFrequency = 768000;
constexpr int kMaxFileChannels = 64;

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
    if (info.channels < 1 || info.channels > kMaxFileChannels || info.samplerate < 1 ||
        info.samplerate > kMaxFrequency) {
        sf_close(file);
        if (error) {
            *error = "unsupported channel count or sample rate";
        }
        return false;
    }
    // Decoders with float data scale it to the full 16-bit range rather than clipping at 1.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    file_ = file;
    fileChannels_ = info.channels;
    channels_ = std::min(info.channels, 2);
    frequency_ = info.samplerate;
    return true;
}

void AudioFile::Close() {
    if (file_) {
        sf_close(Handle(file_));
        file_ = nullptr;
    }
}

size_t AudioFile::Read(int16_t* out, size_t frames) {
    if (!file_ || frames == 0) {
        return 0;
    }
    if (fileChannels_ == channels_) {
        sf_count_t got = sf_readf_short(Handle(file_), out, sf_count_t(frames));
        return got > 0 ? size_t(got) : 0;
    }
    if (wide_.size() < frames * size_t(fileChannels_)) {
        wide_.resize(frames * size_t(fileChannels_));
    }
    sf_count_t got = sf_readf_short(Handle(file_), wide_.data(), sf_count_t(frames));
    if (got <= 0) {
        return 0;
    }
    for (sf_count_t i = 0; i < got; ++i) {
        out[i * 2] = wide_[size_t(i) * size_t(fileChannels_)];
        out[i * 2 + 1] = wide_[size_t(i) * size_t(fileChannels_) + 1];
    }
    return size_t(got);
}

bool AudioFile::Rewind() {
    return file_ && sf_seek(Handle(file_), 0, SEEK_SET) == 0;
}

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
