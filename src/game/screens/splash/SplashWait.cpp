#include "game/screens/splash/SplashWait.h"

#include "core/Controller.h"
#include "core/ControllerManager.h"
#include "core/Services.h"
#include "gui/Message.h"
#include "gui/MessageQueue.h"

namespace Screens {

namespace {

// Holds the widget through a shared link, so a layer released before the wait ended leaves
// a controller that simply finishes.
class SplashWaitController : public Core::IController {
public:
    explicit SplashWaitController(std::shared_ptr<SplashWait*> wait) : wait_(std::move(wait)) {}
    void Update(float dt) override {
        if (*wait_) {
            (*wait_)->Update(dt);
        }
    }
    bool IsFinished() override { return !*wait_ || (*wait_)->Done(); }

private:
    std::shared_ptr<SplashWait*> wait_;
};

} // namespace

SplashWait::SplashWait(std::string name, const pugi::xml_node&) : Widget(std::move(name)) {
    Init(Core::services().controllers);
}

SplashWait::SplashWait(std::string name, Core::ControllerManager& controllers) : Widget(std::move(name)) {
    Init(&controllers);
}

SplashWait::~SplashWait() {
    *link_ = nullptr;
}

void SplashWait::Init(Core::ControllerManager* controllers) {
    link_ = std::make_shared<SplashWait*>(this);
    if (controllers) {
        controllers->AddController(std::make_unique<SplashWaitController>(link_));
    }
}

void SplashWait::AcceptMessage(const Gui::Message& message) {
    if (message.Is("View")) {
        waiting_ = true;
    }
}

void SplashWait::MouseUp(const Core::Point& point) {
    if (waiting_) {
        End();
    }
    Widget::MouseUp(point);
}

void SplashWait::Update(float dt) {
    if (!waiting_) {
        return;
    }
    clock_ += dt;
    if (clock_ >= kWaitSeconds) {
        End();
    }
}

void SplashWait::End() {
    Gui::messageQueue().Post(Gui::Message("Panel", "press"));
    waiting_ = false;
}

} // namespace Screens
