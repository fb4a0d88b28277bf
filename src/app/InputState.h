#pragma once

#include "app/KernelHooks.h"
#include "app/KeyMap.h"
#include "platform/Window.h"

#include <array>
#include <cstdio>

namespace App {

// Where the mouse is (window coordinates, y downwards) and which button is held.
struct MouseState {
    int x = 0, y = 0;
    bool buttonDown = false;
    bool rightButton = false; // the right button is the one held
};

// Turns keyboard and mouse events into key scripts and calls on the widgets' input
// hooks, which see positions as (x, 600 - y).
class InputState {
public:
    InputState(KernelHooks& hooks, KeyScripts& scripts);

    // Handles one input event; false when the event is not an input event.
    bool Handle(const Platform::InputEvent& event);

    void SetPosition(int x, int y);
    void ButtonDown();
    void ButtonUp();
    void ButtonDoubleClick();
    void OnChar(int code);
    void KeyDown(int code);
    void KeyUp(int code);
    void ClearKeys();

    const MouseState& Mouse() const { return mouse_; }
    bool IsKeyDown(int code) const { return code >= 0 && code < 256 && keys_[size_t(code)]; }

    // Each event the widgets receive is also printed here (a diagnostic for test runs).
    void TraceTo(std::FILE* stream) { trace_ = stream; }

private:
    void Trace(const char* what, int a, int b = -1);

    KernelHooks& hooks_;
    KeyScripts& scripts_;
    MouseState mouse_;
    std::array<bool, 256> keys_{};
    std::FILE* trace_ = nullptr;
};

} // namespace App
