#pragma once

#include <memory>
#include <string>

namespace Effects {
class ParticleEffect;
} // namespace Effects

namespace Field {

// A particle effect the field started; it turns null once the effect is gone.
using ParticleLink = std::shared_ptr<Effects::ParticleEffect*>;

// Where the field's particle effects play. The widget provides it and draws them over the
// field; without one (rules run alone) nothing is started and every link is empty.
class IFieldParticles {
public:
    virtual ~IFieldParticles() = default;
    // A running copy of the named effect centred on a screen point (y upwards).
    virtual ParticleLink Start(const std::string& name, float x, float y) = 0;
    // Moves a running effect to a screen point.
    virtual void Move(const ParticleLink& effect, float x, float y) = 0;
    // Lets every running effect of that name die out.
    virtual void Stop(const std::string& name) = 0;
};

// Stops an effect that follows something; its particles in flight live out.
void StopParticles(const ParticleLink& effect);

} // namespace Field
