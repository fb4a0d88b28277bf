#include "game/screens/menu/IdleWatch.h"

#include "core/Controller.h"
#include "core/ControllerManager.h"
#include "core/DataFile.h"
#include "core/Services.h"
#include "gui/InputRouter.h"
#include "gui/Layer.h"
#include "gui/Message.h"
#include "gui/MessageQueue.h"
#include "gui/ScreenStack.h"

namespace Screens {

namespace {

// Runs the watch every frame; finds it gone through the link once its layer is destroyed.
class IdleWatchRunner : public Core::IController {
public:
    explicit IdleWatchRunner(std::shared_ptr<IdleWatch*> link) : link_(std::move(link)) {}

    void Update(float dt) override {
        IdleWatch* watch = *link_;
        if (!watch) {
            return;
        }
        const Core::Services& services = Core::services();
        const bool onTop = services.screen && services.screen->Active() &&
                           services.screen->Active()->Name() == watch->LayerName();
        Core::Point pointer;
        bool held = false;
        if (services.router) {
            pointer = services.router->Pointer();
            const Gui::InputRouter::Buttons buttons = services.router->HeldButtons();
            held = buttons.held || buttons.right;
        }
        if (watch->Advance(dt, onTop, pointer, held)) {
            Gui::messageQueue().Post(Gui::Message(watch->Name(), "idle"));
        }
    }
    bool IsFinished() override { return !*link_; }

private:
    std::shared_ptr<IdleWatch*> link_;
};

} // namespace

IdleWatch::IdleWatch(std::string name, const pugi::xml_node& element)
    : Widget(std::move(name)), link_(std::make_shared<IdleWatch*>(this)) {
    static_ = true;
    SetHoverCursor(false);
    Core::ReadAttr(element, "seconds", seconds_);
    if (seconds_ <= 0) {
        seconds_ = 30;
    }
    if (Core::ControllerManager* controllers = Core::services().controllers) {
        controllers->AddController(std::make_unique<IdleWatchRunner>(link_));
    }
}

IdleWatch::~IdleWatch() {
    *link_ = nullptr;
}

bool IdleWatch::Advance(float dt, bool onTop, const Core::Point& pointer, bool held) {
    const bool moved = seenPointer_ && (pointer.x != last_.x || pointer.y != last_.y);
    last_ = pointer;
    seenPointer_ = true;
    if (!onTop || !visible_ || moved || held) {
        idle_ = 0;
        fired_ = false;
        return false;
    }
    idle_ += dt;
    if (fired_ || idle_ < seconds_) {
        return false;
    }
    fired_ = true;
    return true;
}

void IdleWatch::AcceptMessage(const Gui::Message& message) {
    if (message.Is("Reset")) {
        idle_ = 0;
        fired_ = false;
    }
}

} // namespace Screens
