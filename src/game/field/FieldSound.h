#pragma once

#include <string>

namespace Field {

// Plays the field's samples; the sound system stands behind it.
class IFieldSound {
public:
    virtual ~IFieldSound() = default;
    virtual void PlaySample(const std::string& name) = 0;
    // At a playback speed (1 is the recorded speed).
    virtual void PlaySampleAtSpeed(const std::string& name, float /*speed*/) { PlaySample(name); }
    // Tracks with the sound system's fade values; a track faded in repeats until it is faded
    // out or stopped.
    virtual void FadeInTrack(const std::string& /*track*/, float /*fade*/) {}
    virtual void FadeOutTrack(const std::string& /*track*/, float /*fade*/) {}
    virtual void StopTrack(const std::string& /*track*/) {}
    virtual void PlayTrack(const std::string& /*track*/, float /*fade*/) {}
};

} // namespace Field
