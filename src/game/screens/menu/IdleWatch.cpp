/*
 * Measures how long the pointer has been still while the widget's layer is on top, and posts one
 * message when the wait runs out. FrameUpdate gathers the input state and Advance decides, keeping
 * the elapsed time and whether this wait has already been reported. Movement, a held button, a
 * hidden widget or a "Reset" message starts a new wait.
 */
#include "game/screens/menu/IdleWatch.h"

#include "core/ControllerManager.h"
#include "core/DataFile.h"
#include "core/Services.h"
#include "gui/CommandTable.h"
#include "gui/InputRouter.h"
#include "gui/Layer.h"
#include "gui/Message.h"
#include "gui/MessageQueue.h"
#include "gui/ScreenStack.h"

namespace Screens {

IdleWatch::IdleWatch(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    static_ = true;
    SetHoverCursor(false);
    Core::ReadAttr(element, "seconds", seconds_);
    if (seconds_ <= 0) {
        seconds_ = 30;
    }
    if (Core::ControllerManager* controllers = Core::services().controllers) {
        frames_.Start(controllers, [this](float dt) { FrameUpdate(dt); });
    }
}

IdleWatch::~IdleWatch() = default;

void IdleWatch::FrameUpdate(float dt) {
    const Core::Services& services = Core::services();
    const bool onTop =
        services.screen && services.screen->Active() && services.screen->Active()->Name() == LayerName();
    Core::Point pointer;
    bool held = false;
    // Without a router the pointer keeps its default position and no button counts as held, so the
    // time runs on.
    if (services.router) {
        pointer = services.router->Pointer();
        const Gui::InputRouter::Buttons buttons = services.router->HeldButtons();
        held = buttons.held || buttons.right;
    }
    if (Advance(dt, onTop, pointer, held)) {
        Gui::messageQueue().Post(Gui::Message(Name(), "idle"));
    }
}

bool IdleWatch::Advance(float dt, bool onTop, const Core::Point& pointer, bool held) {
    // The first call has no earlier position to compare with, so it never counts as movement.
    const bool moved = seenPointer_ && (pointer.x != last_.x || pointer.y != last_.y);
    last_ = pointer;
    seenPointer_ = true;
    if (!onTop || !visible_ || moved || held) {
        idle_ = 0;
        fired_ = false;
        return false;
    }
    idle_ += dt;
    // With a wait of 30 and steps of 0.5 the 60th call answers true; later ones answer false until
    // fired_ is cleared.
    if (fired_ || idle_ < seconds_) {
        return false;
    }
    fired_ = true;
    return true;
}

void IdleWatch::AcceptMessage(const Gui::Message& message) {
    static const Gui::CommandTable<IdleWatch> kCommands{
        {"Reset",
         [](IdleWatch& w, const Gui::Message&) {
             w.idle_ = 0;
             w.fired_ = false;
         }},
    };
    kCommands.Run(*this, message);
}

} // namespace Screens
