/*
 * Passes each frame's time step to the running effects, which it only references, so they must
 * outlive it.
 */
#include "gui/EffectObserver.h"

#include "effects/EffectList.h"

namespace Core {

EffectObserver::EffectObserver(Effects::RunningEffects& effects) : effects_(effects) {
    name_ = "EffectObserver";
}

void EffectObserver::Update(float dt) {
    effects_.Update(dt);
}

} // namespace Core
