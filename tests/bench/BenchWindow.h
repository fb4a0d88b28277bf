/*
 * The first call opens the window and creates its GL device; later calls return the same display.
 */
#pragma once

#include "core/Services.h"
#include "platform/Window.h"
#include "render/opengl/GLDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// The one offscreen window (Mesa llvmpipe) the benchmarks that draw for real share.
inline Render::GLDisplay& SharedDisplay() {
    // Window and display are never deleted, so they outlast static objects destroyed at exit.
    static Render::GLDisplay* display = [] {
        std::string error;
        Platform::Window::StartVideo(true, &error);
        auto* w = new Platform::Window();
        Platform::WindowOptions options;
        options.title = "bench";
        if (!w->Open(options, &error)) {
            std::fprintf(stderr, "cannot open the window: %s\n", error.c_str());
            std::abort();
        }
        auto* d = new Render::GLDisplay(*w);
        d->Device().CreateDevice(true);
        // Runs on the first call only, so callers must set the service again after another device
        // has replaced it.
        Core::services().renderDevice = &d->Device();
        return d;
    }();
    return *display;
}
