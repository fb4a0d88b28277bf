#pragma once

#include "effects/ParticleEffect.h"

#include <memory>
#include <string>
#include <vector>

namespace Render {
class RenderDevice;
}

namespace Effects {

class RunningEffects;

// The effects one owner (a widget) holds and draws, in the order they were added. Deleting
// the list deletes its effects, which leave the running list with them.
class EffectList {
public:
    EffectList() = default;
    ~EffectList();
    EffectList(const EffectList&) = delete;
    EffectList& operator=(const EffectList&) = delete;

    // Takes the effect and appends it.
    ParticleEffect* Adopt(std::unique_ptr<ParticleEffect> effect);
    // Deletes one of this list's effects; anything else is ignored.
    void Delete(ParticleEffect* effect);
    void Clear();
    // Each effect in list order, in the current transform.
    void Draw(Render::RenderDevice& device);

    bool Empty() const { return effects_.empty(); }
    size_t Size() const { return effects_.size(); }
    ParticleEffect* At(size_t i) const { return effects_[i].get(); }

private:
    std::vector<std::unique_ptr<ParticleEffect>> effects_;
};

// Every effect of the program that is alive, in creation order: advanced once per frame, and
// each one found finished is deleted from its owner's list.
class RunningEffects {
public:
    RunningEffects() = default;
    ~RunningEffects();
    RunningEffects(const RunningEffects&) = delete;
    RunningEffects& operator=(const RunningEffects&) = delete;

    void Add(ParticleEffect* effect);
    void Update(float dt);
    size_t Count() const { return effects_.size() - removed_; }

private:
    friend class ParticleEffect;
    void Remove(ParticleEffect* effect);
    void Compact();

    std::vector<ParticleEffect*> effects_; // null where an effect was deleted since the last compaction
    size_t removed_ = 0;
    bool updating_ = false;
};

// Makes a running copy of the named effect of the program's library (an effect without
// emitters when there is no such name), resets it, and hands it to the owner and the running
// list. Null when the program has no running list.
ParticleEffect* CreateEffect(const std::string& name, EffectList& owner);

} // namespace Effects
