/*
 * Simulates a fixed pool of particles from a shared template and draws them as textured squares.
 * The constructor sizes all storage, Reset spreads the births by giving particles negative ages,
 * and Update ages them, revives or retires those whose life is over and moves their channels. Draw
 * then writes the visible ones into the device's shared batch. Every start value comes from the
 * game's random generator, so changing the order or number of draws changes what later draws
 * return.
 */
#include "effects/Emitter.h"

#include "core/Random.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Effects {

namespace {

// Indexed by ChannelId, so the order must match that enum.
constexpr const char* kChannelNames[kChannelCount] = {"x",   "y",     "size", "angle",
                                                      "red", "green", "blue", "alpha"};
// Taken off the upper end of random ranges. With no variation the range runs slightly downward: an
// initial value of 5 gives 4.999 to 5.
constexpr float kLowerEdge = 0.001f;

// A channel value times its tint as a colour byte; NaN counts as 0.
uint32_t ColourByte(float value) {
    // Written as a negated test because comparisons with NaN are false, which sends NaN down this
    // branch.
    if (!(value > 0.0f)) {
        return 0;
    }
    if (value >= 255.0f) {
        return 255;
    }
    return uint32_t(value);
}

// Particles share one texture object that stands for "no picture", so a failed load draws
// untextured squares instead of whatever was bound before.
Render::Texture& NoTexture() {
    static Render::Texture none;
    return none;
}

} // namespace

const char* ChannelName(int channel) {
    return channel >= 0 && channel < kChannelCount ? kChannelNames[channel] : "";
}

float Uniform(float lo, float hi) {
    const float r = float(Core::Rand());
    return lo + r * (hi - lo) / 32767.0f;
}

Emitter::Emitter(std::string name) : name_(std::move(name)) {}

Emitter::Emitter(std::shared_ptr<const EmitterTemplate> source) : template_(std::move(source)) {
    if (!template_) {
        return;
    }
    name_ = template_->name;
    // A negative count gives no particles, and one above kMaxParticles is cut to it.
    particles_.resize(size_t(std::clamp(template_->numOfParticles, 0, kMaxParticles)));
    // Lays out one particle's keys channel by channel. With 3 keys for x and 2 for alpha, x starts
    // at 0, alpha at 3 and a particle takes 5, so alpha of particle 2 begins at 2 * 5 + 3 = 13. A
    // spline without keys counts as none, and the channel then moves by its rate.
    for (int c = 0; c < kChannelCount; ++c) {
        const ChannelTemplate& channel = template_->channels[c];
        curveStart_[c] = keysPerParticle_;
        curveKeys_[c] = channel.hasSpline ? int(channel.keys.size()) : 0;
        keysPerParticle_ += curveKeys_[c];
    }
    curves_.resize(particles_.size() * size_t(keysPerParticle_));
}

void Emitter::SetTint(float r, float g, float b, float a) {
    tint_[0] = r;
    tint_[1] = g;
    tint_[2] = b;
    tint_[3] = a;
}

float Emitter::CurveValue(int particle, int channel, float f) const {
    if (particle < 0 || particle >= ParticleCount() || channel < 0 || channel >= kChannelCount) {
        return 0.0f;
    }
    const SplinePath::Key* keys =
        curves_.data() + size_t(particle) * size_t(keysPerParticle_) + size_t(curveStart_[channel]);
    return SplinePath::Evaluate(keys, curveKeys_[channel], f);
}

// Position and tint are left as they are; the position must be set beforehand, as the particles
// take their base from it.
void Emitter::Reset() {
    time_ = 0.0f;
    // A reset starts the emitter over, also after it was told to die out.
    respawn_ = true;
    counting_ = false;
    deadCount_ = 0;
    if (!template_) {
        return;
    }
    const float startTime = template_->startTime;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        // A startTime of 2 gives ages from -1.999 to 0, so births spread over two seconds. With 0
        // the age lies between 0 and 0.001 and the particle is born at once.
        p.age = -Uniform(0.0f, startTime - kLowerEdge);
        p.alive = true;
        ResetParticle(p, int(i));
    }
}

// Leaves the age to the caller. The base is the emitter's position at this moment, so a particle
// that is not linked stays behind when the emitter moves on.
void Emitter::ResetParticle(Particle& p, int index) {
    p.life = Uniform(template_->lifeInitial - template_->lifeVariation,
                     template_->lifeInitial + template_->lifeVariation - kLowerEdge);
    p.baseX = x_;
    p.baseY = y_;
    for (int c = 0; c < kChannelCount; ++c) {
        ResetChannel(p, index, c);
    }
}

void Emitter::ResetChannel(Particle& p, int index, int channel) {
    const ChannelTemplate& t = template_->channels[channel];
    ParticleChannel& out = p.channels[channel];
    // Value and rate are drawn for spline channels too. After a Reset this value is what shows
    // until the first Update evaluates the spline.
    out.value = Uniform(t.initial - t.variation, t.initial + t.variation - kLowerEdge);
    out.rate = Uniform(t.d - t.dVariation, t.d + t.dVariation - kLowerEdge);
    const int count = curveKeys_[channel];
    if (count == 0) {
        return;
    }
    SplinePath::Key* keys =
        curves_.data() + size_t(index) * size_t(keysPerParticle_) + size_t(curveStart_[channel]);
    float previous = 0.0f;
    for (int k = 0; k < count; ++k) {
        const SplineKey& key = t.keys[size_t(k)];
        float v = Uniform(key.initial - key.variation, key.initial + key.variation - kLowerEdge);
        // Adds to the previous key's final value, so offsets pile up: 10, then offsets 5 and 5,
        // give 10, 15 and 20. An offset on the first key adds to 0.
        if (key.offset) {
            v += previous;
        }
        keys[k].value = v;
        previous = v;
    }
    SplinePath::SetOpenTangents(keys, count);
}

float Emitter::LifeFraction(const Particle& p) const {
    // A particle without a positive life never dies; its splines stay at their start.
    return p.life > 0.0f ? p.age / p.life : 0.0f;
}

void Emitter::Update(float dt) {
    time_ += dt;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        // Unborn particles follow the emitter, up to and including the frame in which they are
        // born.
        if (p.age < 0.0f) {
            p.baseX = x_;
            p.baseY = y_;
        }
        p.age += dt;
        if (p.age >= p.life && p.life > 0.0f) {
            // A dead particle's age keeps running and reaches its life again; the alive test makes
            // sure it is counted once.
            if (counting_ && p.alive) {
                ++deadCount_;
            }
            if (respawn_) {
                // Time beyond the end of life is dropped: an age of 1.05 with a life of 1 restarts
                // at 0, not at 0.05.
                p.age = 0.0f;
                ResetParticle(p, int(i));
            } else {
                p.alive = false;
                p.age = 0.0f;
            }
        }
        if (p.age < 0.0f || !p.alive) {
            continue;
        }
        const float f = LifeFraction(p);
        const SplinePath::Key* keys = curves_.data() + i * size_t(keysPerParticle_);
        for (int c = 0; c < kChannelCount; ++c) {
            ParticleChannel& channel = p.channels[c];
            if (curveKeys_[c] > 0) {
                // Spline values depend on the life fraction alone, so an age of 0.5 in a life of 2
                // reads the curve at 0.25. Rate channels instead add up step by step.
                channel.value = SplinePath::Evaluate(keys + curveStart_[c], curveKeys_[c], f);
            } else {
                channel.value += dt * channel.rate;
            }
        }
    }
}

void Emitter::Draw(Render::RenderDevice& device) {
    if (!template_ || particles_.empty()) {
        return;
    }
    device.BindTexture(template_->texture ? *template_->texture : NoTexture());
    device.EnableBlending(true);
    device.SetBlendMode(template_->additive ? Render::kBlendAdditive : Render::kBlendNormal);

    Render::VertexBatch& batch = device.ParticleBatch();
    Render::Vertex* out = batch.Vertices();
    // Counts whole squares of six vertices; particles beyond that room are skipped, so the batch
    // is never overrun.
    const int room = batch.Capacity() / 6;
    int quads = 0;
    const bool linked = template_->linkedParticles;
    for (Particle& p : particles_) {
        if (p.age < 0.0f || !p.alive || quads >= room) {
            continue;
        }
        // Linked particles move with the emitter even after birth.
        if (linked) {
            p.baseX = x_;
            p.baseY = y_;
        }
        const ParticleChannel* ch = p.channels;
        // Packed as alpha, red, green, blue from the top byte: 255, 255, 128, 0 with a tint of 1
        // gives 0xFFFF8000.
        const uint32_t colour =
            ColourByte(tint_[3] * ch[kAlpha].value) << 24 | ColourByte(tint_[0] * ch[kRed].value) << 16 |
            ColourByte(tint_[1] * ch[kGreen].value) << 8 | ColourByte(tint_[2] * ch[kBlue].value);
        const float cx = p.baseX + ch[kX].value;
        const float cy = p.baseY + ch[kY].value;
        const float s = ch[kSize].value;
        // The size is half the side, so 10 draws a square 20 wide. At angle 0 that makes c = 10
        // and n = 0, with a = (-10, -10) and b = (10, -10); the other two corners are their
        // negatives.
        const float c = std::cos(ch[kAngle].value) * s;
        const float n = std::sin(ch[kAngle].value) * s;
        // The corners (-s, -s), (s, -s), (-s, s), (s, s) turned by the angle.
        const float ax = -c + n, ay = -n - c; // bottom left
        const float bx = c + n, by = n - c;   // bottom right
        Render::Vertex* v = out + size_t(quads) * 6;
        v[0] = Render::Vertex{cx + ax, cy + ay, 0.0f, colour, 0.0f, 0.0f};
        v[1] = Render::Vertex{cx + bx, cy + by, 0.0f, colour, 1.0f, 0.0f};
        v[2] = Render::Vertex{cx - bx, cy - by, 0.0f, colour, 0.0f, 1.0f}; // top left
        // The second triangle repeats the shared diagonal, top left to bottom right.
        v[3] = v[2];
        v[4] = v[1];
        v[5] = Render::Vertex{cx - ax, cy - ay, 0.0f, colour, 1.0f, 1.0f}; // top right
        ++quads;
    }
    if (quads > 0) {
        batch.SetCount(quads * 6);
        device.UploadBatch(batch);
        device.DrawBatch(batch);
    }
    device.SetBlendMode(Render::kBlendNormal);
    device.SetColor(0xFFFFFFFF);
}

} // namespace Effects
