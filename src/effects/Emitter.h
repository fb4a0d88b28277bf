#pragma once

#include "effects/SplinePath.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Render {
class RenderDevice;
struct Texture;
} // namespace Render

namespace Effects {

// Room in the render device's shared particle batch: six vertices a particle.
constexpr int kMaxParticles = 300;

// The animated values of a particle, in the order the particles file names them.
enum ChannelId { kX, kY, kSize, kAngle, kRed, kGreen, kBlue, kAlpha, kChannelCount };
const char* ChannelName(int channel);

struct SplineKey {
    float initial = 0.0f;
    float variation = 0.0f;
    bool offset = false; // the drawn value is added to the previous key's
};

// How a channel starts and moves: a start value with random variation and either a rate of
// change or a spline over the particle's life.
struct ChannelTemplate {
    float initial = 0.0f, variation = 0.0f;
    float d = 0.0f, dVariation = 0.0f;
    bool hasSpline = false;
    std::vector<SplineKey> keys;
};

// A named emitter as the particles file defines it. Shared, read-only, by every running copy.
struct EmitterTemplate {
    std::string name;
    std::shared_ptr<Render::Texture> texture; // null when the picture could not be loaded
    std::string texturePath;
    float lifeInitial = 1.0f, lifeVariation = 0.0f;
    float startTime = 0.0f;
    bool linkedParticles = false;
    bool additive = true;
    int numOfParticles = 20;
    ChannelTemplate channels[kChannelCount];
};

struct ParticleChannel {
    float value = 0.0f;
    float rate = 0.0f;
};

struct Particle {
    float life = 0.0f;
    float age = 0.0f; // negative while waiting to be born
    float baseX = 0.0f, baseY = 0.0f;
    bool alive = false;
    ParticleChannel channels[kChannelCount];
};

// A running emitter: its template's particles, simulated and drawn. All storage is made when
// the emitter is built; Reset, Update and Draw allocate nothing.
class Emitter {
public:
    // An emitter without particles (what an unknown template name gives).
    explicit Emitter(std::string name = std::string());
    explicit Emitter(std::shared_ptr<const EmitterTemplate> source);

    const std::string& Name() const { return name_; }
    const EmitterTemplate* Template() const { return template_.get(); }
    int ParticleCount() const { return int(particles_.size()); }
    const Particle& ParticleAt(int i) const { return particles_[size_t(i)]; }
    // The value a spline channel has for particle i at the life fraction f (tests, tools).
    float CurveValue(int particle, int channel, float f) const;

    void SetPosition(float x, float y) {
        x_ = x;
        y_ = y;
    }
    float X() const { return x_; }
    float Y() const { return y_; }
    void SetTint(float r, float g, float b, float a);
    float Time() const { return time_; }

    // Dead particles are no longer reborn but counted.
    void StartDeadCounter() {
        respawn_ = false;
        counting_ = true;
    }
    bool Respawns() const { return respawn_; }
    bool Counting() const { return counting_; }
    int DeadCount() const { return deadCount_; }

    void Reset();
    void Update(float dt);
    // One draw call through the device's particle batch; blending and colour are left normal.
    void Draw(Render::RenderDevice& device);

private:
    void ResetParticle(Particle& p, int index);
    void ResetChannel(Particle& p, int index, int channel);
    float LifeFraction(const Particle& p) const;

    std::string name_;
    std::shared_ptr<const EmitterTemplate> template_;
    std::vector<Particle> particles_;
    // Each spline channel's drawn keys, particle after particle, in one block.
    std::vector<SplinePath::Key> curves_;
    int curveStart_[kChannelCount] = {};
    int curveKeys_[kChannelCount] = {};
    int keysPerParticle_ = 0;
    float x_ = 0.0f, y_ = 0.0f;
    float tint_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float time_ = 0.0f;
    bool respawn_ = true;
    bool counting_ = false;
    int deadCount_ = 0;
};

// A uniform draw from [lo, hi] on the game's random generator: lo + r * (hi - lo) / 32767.
float Uniform(float lo, float hi);

} // namespace Effects
