// Fuzz target: a sound file decoded through libsndfile, whole and in pieces.
#include "sound/AudioFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sound::AudioFile file;
    std::string error;
    if (!file.OpenMemory(std::string(reinterpret_cast<const char*>(data), size), &error)) {
        return 0;
    }
    if (file.Channels() < 1 || file.Channels() > 2 || file.Frequency() < 1) {
        std::abort();
    }
    // Short sounds are kept whole; a bounded amount of the rest is streamed.
    std::vector<int16_t> all;
    file.ReadAll(all, 1 << 16, &error);
    if (all.size() % size_t(file.Channels()) != 0) {
        std::abort();
    }
    if (file.Rewind()) {
        int16_t chunk[512 * 2];
        for (int i = 0; i < 64 && file.Read(chunk, 512) > 0; ++i) {
        }
    }
    return 0;
}
