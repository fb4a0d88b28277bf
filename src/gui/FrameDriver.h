#pragma once

#include "core/Controller.h"

#include <functional>
#include <memory>
#include <string>

namespace Core {
class ControllerManager;
}

namespace Gui {

// A widget's once-a-frame update, run by the controller manager for as long as the widget
// lives. The widget owns the link; the driver it starts holds the link weakly, so a widget
// whose layer is released leaves a driver that simply finishes. The driver carries the name
// the scripts and the field pause, resume and finish it by.
class FrameLink {
public:
    using Step = std::function<void(float dt)>;
    // Asked before each frame: true ends the driver (the widget is done for now).
    using Done = std::function<bool()>;

    FrameLink() = default;
    FrameLink(const FrameLink&) = delete;
    FrameLink& operator=(const FrameLink&) = delete;

    // Starts a driver on `controllers` (nothing without a manager). Starting again ends the
    // previous driver at its next frame. An empty name leaves the controllers' default.
    void Start(Core::ControllerManager* controllers, Step step, const std::string& name = {}, Done done = {});
    // Ends the running driver at its next frame.
    void Stop() { target_.reset(); }
    bool Started() const { return target_ != nullptr; }

    struct Target {
        Step step;
        Done done;
    };

private:
    std::shared_ptr<Target> target_;
};

// The controller behind a FrameLink.
class FrameDriver : public Core::IController {
public:
    FrameDriver(std::weak_ptr<FrameLink::Target> target, const std::string& name);
    void Update(float dt) override;
    bool IsFinished() override;

private:
    std::weak_ptr<FrameLink::Target> target_;
};

} // namespace Gui
