/*
 * Runs several emitters on one effect clock. Each slot waits for its birth time, then runs, and is
 * finished once its emitter has counted all particles dead. A finished slot is marked waiting
 * again, which keeps Draw from showing it. When all slots are finished the effect reports it, and
 * the running list deletes it.
 */
#include "effects/ParticleEffect.h"

#include "effects/EffectList.h"
#include "render/RenderDevice.h"

namespace Effects {

ParticleEffect::ParticleEffect(std::string name)
    : name_(std::move(name)), link_(std::make_shared<ParticleEffect*>(this)) {}

ParticleEffect::ParticleEffect(const EffectTemplate& source) : ParticleEffect(source.name) {
    slots_.reserve(source.entries.size());
    for (const EmitterEntry& entry : source.entries) {
        Slot slot{entry.source ? Emitter(entry.source) : Emitter(entry.name)};
        slot.bornTime = entry.bornTime;
        slot.needStartDeadCounter = entry.needStartDeadCounter;
        slot.deadCountTime = entry.deadCountTime;
        slots_.push_back(std::move(slot));
    }
}

// Empties the shared cell and then leaves the running list, so neither handles nor that list keep
// a pointer to the dead effect.
ParticleEffect::~ParticleEffect() {
    *link_ = nullptr;
    if (running_) {
        running_->Remove(this);
    }
}

void ParticleEffect::Reset() {
    time_ = 0.0f;
    finished_ = false;
    for (Slot& slot : slots_) {
        slot.finished = false;
        slot.waiting = true;
        // Must come before the emitter's reset, which copies the position into its particles.
        slot.emitter.SetPosition(posX, posY);
        slot.emitter.Reset();
    }
}

void ParticleEffect::Update(float dt) {
    time_ += dt;
    bool allFinished = true;
    // Looks at the slots before they are advanced, so the effect finishes one update after its
    // last emitter.
    for (const Slot& slot : slots_) {
        allFinished = allFinished && slot.finished;
    }
    for (Slot& slot : slots_) {
        // The emitters follow the effect at once, so unborn particles start where it is now.
        slot.emitter.SetPosition(posX, posY);
        if (slot.finished) {
            continue;
        }
        if (slot.waiting) {
            if (time_ < slot.bornTime) {
                continue;
            }
            // Born in this frame: catch up with the time since the birth moment.
            slot.waiting = false;
            // With a birth time of 1 and a clock at 1.25 the emitter gets 0.25, whatever dt was.
            slot.emitter.Update(time_ - slot.bornTime);
        } else {
            slot.emitter.Update(dt);
        }
        // True again in later frames, which changes nothing, as the call only sets two flags.
        if (slot.needStartDeadCounter && slot.emitter.Time() >= slot.deadCountTime) {
            slot.emitter.StartDeadCounter();
        }
        // An emitter without particles passes at once, as 0 equals 0.
        if (slot.emitter.DeadCount() == slot.emitter.ParticleCount()) {
            slot.finished = true;
            slot.waiting = true;
        }
    }
    if (allFinished) {
        finished_ = true;
    }
}

void ParticleEffect::Draw(Render::RenderDevice& device) {
    for (Slot& slot : slots_) {
        if (slot.waiting) {
            continue;
        }
        slot.emitter.SetPosition(posX, posY);
        slot.emitter.Draw(device);
    }
}

void ParticleEffect::Stop() {
    for (Slot& slot : slots_) {
        // Covers slots that have already finished too, for which this changes nothing.
        if (slot.waiting) {
            slot.finished = true;
        } else {
            slot.emitter.StartDeadCounter();
        }
    }
}

// Replaces the earlier tint rather than multiplying with it, and Reset does not clear it.
void ParticleEffect::SetTint(float r, float g, float b, float a) {
    for (Slot& slot : slots_) {
        slot.emitter.SetTint(r, g, b, a);
    }
}

} // namespace Effects
