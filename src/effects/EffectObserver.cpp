/*
 * Passes each controller update on to the running-effects list, which it references without
 * owning.
 */
#include "effects/EffectObserver.h"

#include "effects/EffectList.h"

namespace Effects {

EffectObserver::EffectObserver(RunningEffects& effects) : effects_(effects) {
    name_ = "EffectObserver";
}

void EffectObserver::Update(float dt) {
    effects_.Update(dt);
}

} // namespace Effects
