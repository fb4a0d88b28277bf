#pragma once

#include "core/Controller.h"

namespace Effects {
class RunningEffects;
}

namespace Core {

// The one controller that advances every running particle effect each frame and deletes the
// finished ones. It never finishes.
class EffectObserver : public IController {
public:
    explicit EffectObserver(Effects::RunningEffects& effects);
    void Update(float dt) override;
    bool IsFinished() override { return false; }

private:
    Effects::RunningEffects& effects_;
};

} // namespace Core
