/*
 * Opens, switches and closes the game window together with the render device that draws in it, and
 * shares that device through Core::services(). The window has to be open before the device is
 * created, and closing runs the other way: the shared pointer is withdrawn first, then the display
 * closes, then the window.
 */
#include "app/MainWindow.h"

#include "core/Log.h"
#include "core/Services.h"

namespace App {

namespace {

void LogSystemInformation() {
    Core::log().Write("System information", "Blue");
    Core::log().WritePlain("OS: " + Platform::Window::OperatingSystem());
    unsigned long long total = 0, available = 0;
    Platform::Window::MemoryKilobytes(total, available);
    Core::log().WritePlain("Memory: " + std::to_string(total) + "K total, " + std::to_string(available) +
                           "K free");
}

} // namespace

bool MainWindow::OpenWindow(int mode, int splashCount, const std::string& title, std::string* error) {
    destroyed_ = false;
    int desktopW = 0, desktopH = 0;
    Platform::Window::DesktopSize(desktopW, desktopH);
    // One short side is enough: a 1024x576 desktop is wide enough but too low, so the requested
    // mode is overridden before it is stored.
    if (desktopW < 800 || desktopH < 600) {
        mode = kFullScreen;
    }
    mode_ = mode;
    LogSystemInformation();

    Platform::WindowOptions options;
    options.title = title;
    options.fullScreen = mode == kFullScreen;
    options.visible = splashCount > 0;
    if (!window_.Open(options, error)) {
        return false;
    }
    // The adapter is known once a context exists.
    display_.Device().DescribeAdapter();
    display_.Device().CreateDevice(mode == kWindowed);
    Core::services().renderDevice = &display_.Device();
    return true;
}

bool MainWindow::SetMode(int mode) {
    // A closed window also gives false, and mode_ then stays as it was.
    if (mode == mode_ || !window_.IsOpen()) {
        return false;
    }
    mode_ = mode;
    window_.SetFullScreen(mode == kFullScreen);
    display_.Device().SetDisplayMode(mode == kWindowed);
    return true;
}

void MainWindow::DestroyWindow() {
    destroyed_ = true;
    // A pointer to some other device is left alone.
    if (Core::services().renderDevice == &display_.Device()) {
        Core::services().renderDevice = nullptr;
    }
    display_.Close();
    window_.Close();
}

} // namespace App
