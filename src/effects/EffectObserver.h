#pragma once

#include "core/Controller.h"

namespace Effects {

class RunningEffects;

// The one controller that advances every running particle effect each frame and deletes the
// finished ones. It never finishes.
class EffectObserver : public Core::IController {
public:
    explicit EffectObserver(RunningEffects& effects);
    void Update(float dt) override;
    bool IsFinished() override { return false; }

private:
    RunningEffects& effects_;
};

} // namespace Effects
