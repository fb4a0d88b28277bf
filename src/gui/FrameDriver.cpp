/*
 * Runs a widget's step each frame through a controller that holds the step only weakly. Dropping
 * or replacing the link's target is what ends the driver.
 */
#include "gui/FrameDriver.h"

#include "core/ControllerManager.h"

#include <utility>

namespace Gui {

void FrameLink::Start(Core::ControllerManager* controllers, Step step, const std::string& name, Done done) {
    // Dropped before the manager is checked, so the previous driver ends even when no new one can
    // start.
    target_.reset();
    if (!controllers) {
        return;
    }
    target_ = std::make_shared<Target>(Target{std::move(step), std::move(done)});
    controllers->AddController(std::make_unique<FrameDriver>(target_, name));
}

FrameDriver::FrameDriver(std::weak_ptr<FrameLink::Target> target, const std::string& name)
    : target_(std::move(target)) {
    if (!name.empty()) {
        name_ = name;
    }
}

void FrameDriver::Update(float dt) {
    // Held for the call: a step that releases its own layer must not free itself mid-call.
    if (std::shared_ptr<FrameLink::Target> target = target_.lock()) {
        target->step(dt);
    }
}

bool FrameDriver::IsFinished() {
    std::shared_ptr<FrameLink::Target> target = target_.lock();
    // Without a done test the driver runs until its link lets go.
    return !target || (target->done && target->done());
}

} // namespace Gui
