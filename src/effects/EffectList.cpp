/*
 * Keeps effects in two lists at once: an EffectList owns them, while RunningEffects holds plain
 * pointers to advance them. Each effect stores its index in the running list, and its destructor
 * sets that entry to null. Update therefore deletes finished effects through their owners and
 * closes the gaps only at the end. CreateEffect enters a new effect in both lists.
 */
#include "effects/EffectList.h"

#include "core/Services.h"
#include "effects/ParticleLibrary.h"

#include <algorithm>

namespace Effects {

EffectList::~EffectList() {
    Clear();
}

// The returned pointer stays valid while the list grows, since only the owning pointers move, not
// the effects.
ParticleEffect* EffectList::Adopt(std::unique_ptr<ParticleEffect> effect) {
    if (!effect) {
        return nullptr;
    }
    effect->owner_ = this;
    effects_.push_back(std::move(effect));
    return effects_.back().get();
}

void EffectList::Delete(ParticleEffect* effect) {
    auto found =
        std::find_if(effects_.begin(), effects_.end(),
                     [effect](const std::unique_ptr<ParticleEffect>& e) { return e.get() == effect; });
    if (found == effects_.end()) {
        return;
    }
    // Out of the list first, so the effect's destructor never sees a list that still holds it.
    std::unique_ptr<ParticleEffect> doomed = std::move(*found);
    effects_.erase(found);
}

void EffectList::Clear() {
    // Swapped out first, so this list is already empty while the effects' destructors run.
    std::vector<std::unique_ptr<ParticleEffect>> doomed;
    doomed.swap(effects_);
}

void EffectList::Draw(Render::RenderDevice& device) {
    for (const std::unique_ptr<ParticleEffect>& effect : effects_) {
        effect->Draw(device);
    }
}

RunningEffects::~RunningEffects() {
    // Effects can outlive this list; without the cut their destructors would call Remove on a
    // destroyed object.
    for (ParticleEffect* effect : effects_) {
        if (effect) {
            effect->running_ = nullptr;
        }
    }
}

void RunningEffects::Add(ParticleEffect* effect) {
    if (!effect || effect->running_) {
        return;
    }
    // Compacting moves entries, so it must not happen while Update is walking the list by index.
    if (!updating_ && removed_ > 0) {
        Compact();
    }
    effect->running_ = this;
    effect->runningIndex_ = effects_.size();
    effects_.push_back(effect);
}

void RunningEffects::Remove(ParticleEffect* effect) {
    // The entry becomes null instead of being erased, which keeps the stored indices of the other
    // effects right.
    if (effect->runningIndex_ < effects_.size() && effects_[effect->runningIndex_] == effect) {
        effects_[effect->runningIndex_] = nullptr;
        ++removed_;
    }
    effect->running_ = nullptr;
}

void RunningEffects::Update(float dt) {
    updating_ = true;
    // By index: the list may grow meanwhile, and deleted effects leave null behind.
    for (size_t i = 0; i < effects_.size(); ++i) {
        if (ParticleEffect* effect = effects_[i]) {
            effect->Update(dt);
        }
    }
    for (size_t i = 0; i < effects_.size(); ++i) {
        ParticleEffect* effect = effects_[i];
        if (!effect || !effect->Finished()) {
            continue;
        }
        if (EffectList* owner = effect->Owner()) {
            owner->Delete(effect);
        }
        // A delete by the owner has already nulled this entry through the destructor, so equality
        // means the effect still exists.
        if (effects_[i] == effect) {
            // Not held by any list: it only leaves the running list.
            Remove(effect);
        }
    }
    updating_ = false;
    Compact();
}

void RunningEffects::Compact() {
    if (removed_ == 0) {
        return;
    }
    // Closes the gaps in order and renews the stored indices: A, null, B becomes A, B with B at
    // index 1.
    size_t kept = 0;
    for (ParticleEffect* effect : effects_) {
        if (effect) {
            effect->runningIndex_ = kept;
            effects_[kept++] = effect;
        }
    }
    effects_.resize(kept);
    removed_ = 0;
}

ParticleEffect* CreateEffect(const std::string& name, EffectList& owner) {
    RunningEffects* running = Core::services().runningEffects;
    if (!running) {
        return nullptr;
    }
    if (const ParticleLibrary* library = Core::services().particles) {
        return library->Create(name, owner, running);
    }
    // Without emitters the effect finishes at its first update and is deleted in that same pass,
    // so the returned pointer is short-lived.
    auto effect = std::make_unique<ParticleEffect>(name);
    effect->Reset();
    running->Add(effect.get());
    return owner.Adopt(std::move(effect));
}

} // namespace Effects
