#pragma once

#include "platform/Window.h"
#include "render/opengl/GLDisplay.h"

#include <string>

namespace App {

// The game's window: creation with its logged system and adapter description, switching
// between windowed (mode 1) and full screen (mode 0), destruction.
class MainWindow {
public:
    static constexpr int kWindowed = 1;
    static constexpr int kFullScreen = 0;

    // Creates the window and the render device in it. A desktop smaller than the picture
    // forces full screen. The window starts hidden unless there are splash pictures.
    bool OpenWindow(int mode, int splashCount, const std::string& title, std::string* error);
    // Switches the mode; returns false when it already was the current one.
    bool SetMode(int mode);
    void DestroyWindow();

    bool Destroyed() const { return destroyed_; }
    bool IsOpen() const { return window_.IsOpen(); }
    int Mode() const { return mode_; }
    Platform::Window& Native() { return window_; }
    Render::GLRenderDevice& Device() { return display_.Device(); }
    Render::GLDisplay& Display() { return display_; }

private:
    Platform::Window window_;
    Render::GLDisplay display_{window_};
    int mode_ = kWindowed;
    bool destroyed_ = false;
};

} // namespace App
