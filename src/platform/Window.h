#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// One window-system event, already in the game's terms: keys as Windows virtual-key codes,
// characters as Latin-1 codes, mouse positions in the 800 x 600 picture (y downwards).
struct InputEvent {
    enum Type {
        kNone,
        kClose,
        kFocusGained,
        kFocusLost,
        kMinimized,
        kPaint,
        kKeyDown,
        kKeyUp,
        kChar,
        kMouseMove,
        kLeftDown,
        kLeftUp,
        kLeftDoubleClick,
        kRightDown,
        kRightUp,
    };
    // The character code of a typed letter that has no Latin-1 code (ASCII's "substitute"),
    // so that a text box can say it cannot take it.
    static constexpr int kCharWithoutCode = 26;

    Type type = kNone;
    int code = 0; // key code or character code
    int x = 0, y = 0;
};

enum class SystemCursor { kArrow, kHand };

struct WindowOptions {
    std::string title;
    bool fullScreen = false;
    bool visible = true;
};

// The game's one window with its OpenGL 2.1 compatibility context. The picture is always
// 800 x 600; in full screen it is scaled to the desktop and letterboxed, and mouse
// positions are mapped back. What is drawn into the context, and how the picture reaches
// the window, belongs to the render back end (render/opengl/GLDisplay).
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts the window system once per process; headless uses the offscreen driver and
    // no audio device.
    static bool StartVideo(bool headless, std::string* error);
    // Whether the started window system has a display to show a window on (not the offscreen
    // or dummy stand-in it falls back to without one).
    static bool HasDisplay();
    // Makes a hidden OpenGL 2.1 compatibility context current, runs `check` in it, and
    // destroys it again; false with the reason when no context can be made or the check fails.
    static bool WithProbeContext(const std::function<bool(std::string*)>& check, std::string* error);
    // The desktop's display mode.
    static void DesktopSize(int& width, int& height);
    // Message boxes through the window system instead of the log.
    static void InstallMessageBoxes();
    // An error message box shown at once, also before the video system is started; false when
    // none could be shown.
    static bool ShowErrorBox(const std::string& caption, const std::string& text);
    // Operating-system name and release, and physical memory in kilobytes.
    static std::string OperatingSystem();
    static void MemoryKilobytes(unsigned long long& total, unsigned long long& available);

    // Creates the window and its context; the device is made but not yet created.
    bool Open(const WindowOptions& options, std::string* error);
    void Close();
    bool IsOpen() const;

    // Called whenever the size of the drawable may have changed (mode switches, resizes).
    void SetResizeHandler(std::function<void()> handler);
    // Drawable size in pixels, and where the 800 x 600 picture sits in it.
    void DrawableSize(int& width, int& height) const;
    void Placement(int& x, int& y, float& scale) const;
    void SwapBuffers();
    // Wait for the vertical retrace on swapping: adaptive where the driver offers it, else
    // plain. Returns the interval in force: -1 adaptive, 1, or 0 when neither is offered.
    int EnableVsync();
    void DisableVsync();
    // Refresh rate of the display the window is on in Hz; 0 when unknown.
    int RefreshRate() const;

    bool PollEvent(InputEvent& event);
    // Whether the window system has asked the window to close, looked up without taking any
    // event from the queue (for a long piece of work between two frames).
    bool ClosePending();
    // Waits at most timeoutMs for an event.
    bool WaitEvent(InputEvent& event, int timeoutMs);

    void SetFullScreen(bool fullScreen);
    bool IsFullScreen() const;
    void Show();
    void Raise();
    bool IsMinimized() const;

    void ShowSystemCursor(bool show);
    void SetSystemCursor(SystemCursor cursor);
    // True while the pointer is over the picture area of the window.
    bool PointerInside() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace Platform
