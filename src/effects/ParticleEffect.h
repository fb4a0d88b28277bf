#pragma once

#include "effects/Emitter.h"

#include <memory>
#include <string>
#include <vector>

namespace Render {
class RenderDevice;
}

namespace Effects {

class EffectList;
class RunningEffects;

// One emitter of an effect with its timing.
struct EmitterEntry {
    std::shared_ptr<const EmitterTemplate> source; // null: an emitter without particles
    std::string name;
    float bornTime = 0.0f;             // effect time at which the emitter starts
    bool needStartDeadCounter = false; // whether the emitter ends at all
    float deadCountTime = 0.0f;        // emitter time after which the dead are counted, not reborn
};

// A named combination of emitters, as the effects file defines it.
struct EffectTemplate {
    std::string name;
    std::vector<EmitterEntry> entries;
};

// A running effect: owned by the effect list of its owner (a widget), advanced and retired by
// the program's running-effects list.
class ParticleEffect {
public:
    // An effect without emitters, or a copy of a template.
    explicit ParticleEffect(std::string name = std::string());
    explicit ParticleEffect(const EffectTemplate& source);
    ~ParticleEffect();
    ParticleEffect(const ParticleEffect&) = delete;
    ParticleEffect& operator=(const ParticleEffect&) = delete;

    // Relative to the owner's lower-left corner when a widget draws it.
    float posX = 0.0f;
    float posY = 0.0f;

    const std::string& Name() const { return name_; }
    float Time() const { return time_; }
    bool Finished() const { return finished_; }

    // Starts over at posX, posY: every emitter waits for its birth time again.
    void Reset();
    void Update(float dt);
    void Draw(Render::RenderDevice& device);
    // Lets the effect die out: born emitters stop respawning and count their dead, unborn ones
    // never start. The effect then finishes once the particles in flight have lived out.
    void Stop();
    // Multiplies every emitter's colours.
    void SetTint(float r, float g, float b, float a);

    size_t EmitterCount() const { return slots_.size(); }
    const Emitter& EmitterAt(size_t i) const { return slots_[i].emitter; }
    bool EmitterWaiting(size_t i) const { return slots_[i].waiting; }
    bool EmitterFinished(size_t i) const { return slots_[i].finished; }

    EffectList* Owner() const { return owner_; }
    // A shared cell that holds this effect until it is deleted, then null.
    const std::shared_ptr<ParticleEffect*>& Link() const { return link_; }

private:
    friend class EffectList;
    friend class RunningEffects;

    struct Slot {
        Emitter emitter;
        float bornTime = 0.0f;
        bool needStartDeadCounter = false;
        float deadCountTime = 0.0f;
        bool waiting = true;
        bool finished = false;
    };

    std::string name_;
    std::vector<Slot> slots_;
    float time_ = 0.0f;
    bool finished_ = false;
    EffectList* owner_ = nullptr;
    RunningEffects* running_ = nullptr;
    size_t runningIndex_ = 0;
    std::shared_ptr<ParticleEffect*> link_;
};

// Lets an effect die out (nothing for null); the running list deletes it once it has ended.
inline void StopEffect(ParticleEffect* effect) {
    if (effect) {
        effect->Stop();
    }
}

// A reference to an effect that may be deleted meanwhile: it then reads as null.
class EffectHandle {
public:
    EffectHandle() = default;
    explicit EffectHandle(const ParticleEffect* effect)
        : link_(effect ? effect->Link() : std::shared_ptr<ParticleEffect*>()) {}
    ParticleEffect* Get() const { return link_ ? *link_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    ParticleEffect* operator->() const { return Get(); }
    void Forget() { link_.reset(); }

private:
    std::shared_ptr<ParticleEffect*> link_;
};

} // namespace Effects
