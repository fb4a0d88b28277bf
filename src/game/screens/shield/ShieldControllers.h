#pragma once

#include "core/Controller.h"
#include "effects/SplinePath.h"

#include <memory>

namespace Core {
class ControllerManager;
}

namespace Screens {

class Shield;

// Moves the artefact of a slot from where it is through a random point to its home on the
// shield (4 s, after a 0.5 s flash that fades), then hands over to TurnOnGem.
class ArtefactFromField : public Core::IController {
public:
    static constexpr float kFlashTime = 0.5f;
    static constexpr float kFlightTime = 4.0f;
    ArtefactFromField(std::shared_ptr<Shield*> shield, int slot, Core::ControllerManager* controllers);
    void Update(float dt) override;
    bool IsFinished() override;

private:
    std::shared_ptr<Shield*> shield_;
    int slot_;
    Core::ControllerManager* controllers_;
    float clock_ = 0;
    bool started_ = false;
    Effects::SplinePath pathX_, pathY_;
};

// Lights a slot's gem over one second with a flash, while its artefact settles to half alpha.
class TurnOnGem : public Core::IController {
public:
    TurnOnGem(std::shared_ptr<Shield*> shield, int slot);
    void Update(float dt) override;
    bool IsFinished() override;

private:
    void Apply(float clock);
    std::shared_ptr<Shield*> shield_;
    int slot_;
    float clock_ = 0;
};

} // namespace Screens
