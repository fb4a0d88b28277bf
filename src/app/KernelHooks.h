#pragma once

#include <functional>
#include <string>

namespace App {

// The places where the kernel calls into subsystems that are built on top of it. Each
// subsystem fills its own entries when it is connected; an empty entry does nothing.
struct KernelHooks {
    // Start-up, in the order the kernel calls them.
    std::function<void()> setUpTextVariables;      // text substitution table and its first variables
    std::function<void()> registerTypes;           // built-in widget and controller types
    std::function<void()> createScriptState;       // script state with its libraries
    std::function<void()> registerScriptInterface; // engine classes and functions for scripts
    std::function<void()> loadArtefactData;        // "Artefact.xml"
    std::function<void()> runStartScript;          // "start.lua"

    // Main loop.
    std::function<void()> commitControllers;      // pending controllers join the running ones
    std::function<void()> addEffectObserver;      // the one effect observer, before the first frame
    std::function<void()> deliverMessages;        // the active screen handles the queued messages
    std::function<void(float)> updateControllers; // everything that moves, by dt
    std::function<void(float)> updateSound;       // sound fades, by dt
    std::function<void()> drawScreen;             // stacked layers, then the active one

    // Shutdown.
    std::function<void()> savePlayerData;
    std::function<void()> releaseResources;

    // Window events.
    std::function<void()> startSound;    // the window was created
    std::function<void()> shutDownSound; // the window is closing
    std::function<void()> pauseSound;    // the window became inactive
    std::function<void()> resumeSound;   // the window became active again
    std::function<void(const std::string&)> runKeyScript;

    // Input for the widgets, positions with y upwards.
    std::function<void(int, int)> mouseMove;
    std::function<void(int, int)> mouseDown;
    std::function<void(int, int)> mouseUp;
    std::function<void(int, int)> mouseDoubleClick;
    std::function<void(int)> keyPress;                   // every input widget gets the character
    std::function<void(const std::string&)> postMessage; // a message from the keyboard ("Escape", "Enter")
};

// Calls a hook when it is set.
template <typename Hook, typename... Args> void CallHook(const Hook& hook, Args&&... args) {
    if (hook) {
        hook(std::forward<Args>(args)...);
    }
}

// Something updated once per frame with the frame time (the logo link widget registers
// itself so).
class FrameHook {
public:
    virtual ~FrameHook() = default;
    virtual void Update(float dt) = 0;
};

} // namespace App
