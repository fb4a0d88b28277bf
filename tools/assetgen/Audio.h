#pragma once

#include <string>
#include <vector>

namespace AssetGen {

constexpr int kSampleRate = 22050;

struct SampleItem {
    std::string id;
    std::string file; // under "sound\"
    int mix = 2;      // simultaneous plays
};

struct TrackItem {
    std::string id;
    std::string file;
    std::string tag;
    bool useSoundVolume = false;
};

const std::vector<SampleItem>& SampleItems();
const std::vector<TrackItem>& TrackItems();

// Mono signals in -1..1 at kSampleRate.
std::vector<float> SynthesizeSample(const std::string& id);
// A loop: the last sample runs straight into the first.
std::vector<float> SynthesizeTrack(const std::string& id);

void WriteWav(const std::vector<float>& signal, const std::string& path);
// Ogg Vorbis with a fixed stream serial, so the same signal gives the same bytes.
void WriteOgg(const std::vector<float>& signal, const std::string& path, float quality = 0.2f);

void WriteSounds(const std::string& gameDir);

} // namespace AssetGen
