#pragma once

#include "app/Services.h"
#include "platform/GLRenderDevice.h"
#include "platform/Window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// The one offscreen window (Mesa llvmpipe) the benchmarks that draw for real share.
inline Platform::Window& SharedWindow() {
    static Platform::Window* window = [] {
        std::string error;
        Platform::Window::StartVideo(true, error);
        auto* w = new Platform::Window();
        Platform::WindowOptions options;
        options.title = "bench";
        if (!w->Open(options, error)) {
            std::fprintf(stderr, "cannot open the window: %s\n", error.c_str());
            std::abort();
        }
        w->Device().CreateDevice(true);
        Core::services().renderDevice = &w->Device();
        return w;
    }();
    return *window;
}
