#pragma once

#include "render/opengl/GLRenderDevice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {
class Window;
}

namespace Render {

// How the 800 x 600 picture reaches a window: the OpenGL render device drawing into the
// window's context, and, when the drawable has another size (full screen), an 800 x 600
// offscreen target that is scaled and letterboxed into the window on present.
class GLDisplay {
public:
    explicit GLDisplay(Platform::Window& window);
    ~GLDisplay();
    GLDisplay(const GLDisplay&) = delete;
    GLDisplay& operator=(const GLDisplay&) = delete;

    GLRenderDevice& Device() { return device_; }

    // Releases the device and the offscreen target while the context still exists.
    void Close();

    // Keeps a copy of each presented frame (RGBA, top row first) for screenshots.
    void KeepFrames(bool keep) { keepFrames_ = keep; }
    const std::vector<uint8_t>& LastFrame() const { return lastFrame_; }

    // Whether the current context offers OpenGL 2.1 or later; the reason when not.
    static bool CurrentContextIsUsable(std::string* error);

private:
    void UpdateTarget();
    void DeleteTarget();
    void Present();

    Platform::Window& window_;
    GLRenderDevice device_;
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    bool keepFrames_ = false;
    std::vector<uint8_t> lastFrame_;
};

} // namespace Render
