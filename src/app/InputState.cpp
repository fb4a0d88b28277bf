/*
 * Translates window events into hook calls for the widgets and script runs for keys, remembering
 * the pointer, the held button and each key between events. Handle picks the method by event type.
 * Button hooks report the position last stored by SetPosition, not the coordinates in the button
 * event, so a move has to come first. Key-down events lead to scripts, while character events go
 * to the widgets, independently of each other.
 */
#include "app/InputState.h"

#include "core/ScreenSize.h"

namespace App {

namespace {} // namespace

InputState::InputState(KernelHooks& hooks, KeyScripts& scripts) : hooks_(hooks), scripts_(scripts) {}

bool InputState::Handle(const Platform::InputEvent& e) {
    using Platform::InputEvent;
    switch (e.type) {
    case InputEvent::kKeyDown:
        KeyDown(e.code);
        return true;
    case InputEvent::kKeyUp:
        KeyUp(e.code);
        return true;
    case InputEvent::kChar:
        OnChar(e.code);
        return true;
    case InputEvent::kMouseMove:
        SetPosition(e.x, e.y);
        return true;
    case InputEvent::kLeftDown:
        // Both buttons share buttonDown and the same hooks. The flag telling them apart is set
        // before the call, so a hook reading Mouse() sees the right value.
        mouse_.rightButton = false;
        ButtonDown();
        return true;
    case InputEvent::kLeftUp:
        ButtonUp();
        return true;
    case InputEvent::kLeftDoubleClick:
        ButtonDoubleClick();
        return true;
    case InputEvent::kRightDown:
        mouse_.rightButton = true;
        ButtonDown();
        return true;
    case InputEvent::kRightUp:
        mouse_.rightButton = false;
        mouse_.buttonDown = false;
        ButtonUp();
        return true;
    default:
        return false;
    }
}

void InputState::SetPosition(int x, int y) {
    mouse_.x = x;
    mouse_.y = y;
    Trace("move", x, Core::kScreenHeight - y);
    // The vertical axis is flipped for the widgets: window row 0 is sent as 600 and row 599 as 1.
    CallHook(hooks_.mouseMove, x, Core::kScreenHeight - y);
}

void InputState::ButtonDown() {
    // Pressing one button while the other is held calls no hook, though each release calls
    // mouseUp.
    if (!mouse_.buttonDown) {
        Trace("down", mouse_.x, Core::kScreenHeight - mouse_.y);
        CallHook(hooks_.mouseDown, mouse_.x, Core::kScreenHeight - mouse_.y);
    }
    mouse_.buttonDown = true;
}

void InputState::ButtonUp() {
    mouse_.buttonDown = false;
    Trace("up", mouse_.x, Core::kScreenHeight - mouse_.y);
    CallHook(hooks_.mouseUp, mouse_.x, Core::kScreenHeight - mouse_.y);
}

void InputState::ButtonDoubleClick() {
    Trace("doubleclick", mouse_.x, Core::kScreenHeight - mouse_.y);
    CallHook(hooks_.mouseDoubleClick, mouse_.x, Core::kScreenHeight - mouse_.y);
}

void InputState::OnChar(int code) {
    Trace("char", code);
    CallHook(hooks_.keyPress, code);
    if (code == 27) {
        CallHook(hooks_.postMessage, std::string("Escape"));
    } else if (code == 13) {
        CallHook(hooks_.postMessage, std::string("Enter"));
    }
}

// Codes beyond 255 would index past keys_ and are dropped. Codes 91 to 255 are recorded as held
// but have no script slot.
void InputState::KeyDown(int code) {
    if (code < 0 || code > 255) {
        return;
    }
    // A held key repeats its down event; its script runs only on the first.
    if (!keys_[size_t(code)] && code < KeyScripts::kCount) {
        const std::string& script = scripts_.Script(code);
        Trace("key", code);
        if (!script.empty()) {
            CallHook(hooks_.runKeyScript, script);
        }
    }
    // Set after the script has run, so IsKeyDown still answers false for this key during its
    // first-press script.
    keys_[size_t(code)] = true;
}

void InputState::KeyUp(int code) {
    if (code >= 0 && code <= 255) {
        keys_[size_t(code)] = false;
    }
}

// Afterwards the next down event of any key counts as a first press, even when it is the repeat of
// a key still held.
void InputState::ClearKeys() {
    keys_.fill(false);
}

void InputState::Trace(const char* what, int a, int b) {
    if (!trace_) {
        return;
    }
    if (b >= 0) {
        std::fprintf(trace_, "input %s %d %d\n", what, a, b);
    } else {
        std::fprintf(trace_, "input %s %d\n", what, a);
    }
    // Flushed line by line, so the trace is not lost in a buffer if the process ends abruptly.
    std::fflush(trace_);
}

} // namespace App
