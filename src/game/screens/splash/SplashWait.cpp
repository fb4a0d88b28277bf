/*
 * Turns a mouse release or an elapsed clock into a ("Panel", "press") message. "View" arms the
 * wait; MouseUp or the frame callback's Update then reaches End, which disarms it again, so one
 * "View" gives at most one press.
 */
#include "game/screens/splash/SplashWait.h"

#include "core/ControllerManager.h"
#include "core/Services.h"
#include "gui/CommandTable.h"
#include "gui/Message.h"
#include "gui/MessageQueue.h"

namespace Screens {

SplashWait::SplashWait(std::string name, const pugi::xml_node&) : Widget(std::move(name)) {
    Init(Core::services().controllers);
}

SplashWait::SplashWait(std::string name, Core::ControllerManager& controllers) : Widget(std::move(name)) {
    Init(&controllers);
}

SplashWait::~SplashWait() = default;

void SplashWait::Init(Core::ControllerManager* controllers) {
    if (controllers) {
        frames_.Start(
            controllers, [this](float dt) { Update(dt); }, {}, [this] { return Done(); });
    }
}

void SplashWait::AcceptMessage(const Gui::Message& message) {
    static const Gui::CommandTable<SplashWait> kCommands{
        {"View", [](SplashWait& w, const Gui::Message&) { w.waiting_ = true; }},
    };
    kCommands.Run(*this, message);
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
    // The clock is not reset between waits: if a click ends the first one after 2 seconds, a
    // second "View" has 1 second left before it ends by itself.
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
