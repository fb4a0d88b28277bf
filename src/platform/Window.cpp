/*
 * Wraps SDL's window, OpenGL context and event queue in the game's own terms: a fixed 800 x 600
 * picture, Windows key codes and Latin-1 characters. StartVideo comes first, then Open. SDL events
 * pass through Impl::Translate, which fills one InputEvent, queues characters, or does both;
 * PollEvent and WaitEvent hand out queued characters before they read the next SDL event.
 * Impl::Placement holds the letterbox geometry for callers and for mouse mapping alike. While no
 * window is open, the drawable size falls back to the picture's, and swapping, showing or raising
 * does nothing.
 */
#include "platform/Window.h"

#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/ScreenSize.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

namespace Platform {

namespace {

constexpr int kWidth = Core::kScreenWidth;
constexpr int kHeight = Core::kScreenHeight;

// Windows virtual-key codes of the keys that have no letter or digit.
int VirtualKey(SDL_Keycode key) {
    // SDL's letter keycodes are the lower-case ASCII codes, while Windows uses the upper-case
    // ones, so only the distance from the first letter carries over: SDLK_c is 2 past SDLK_a and
    // gives 'A' + 2 = 0x43.
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + (key - SDLK_0);
    }
    // The range ends at F12 because SDL numbers F13 and up in a separate block; F5 gives 0x70 + 4
    // = 0x74.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return 0x70 + (key - SDLK_F1);
    }
    // SDL places keypad 0 after keypad 9, so it can't share this arithmetic and has its own case
    // below. Keypad 7 gives 0x61 + 6 = 0x67.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return 0x61 + (key - SDLK_KP_1);
    }
    switch (key) {
    case SDLK_BACKSPACE:
        return 0x08;
    case SDLK_TAB:
        return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 0x0D;
    // Left and right Shift share one code, as do the Ctrl and Alt pairs below, so the game can't
    // tell the sides apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 0x11;
    case SDLK_LALT:
    case SDLK_RALT:
        return 0x12;
    case SDLK_PAUSE:
        return 0x13;
    case SDLK_CAPSLOCK:
        return 0x14;
    case SDLK_ESCAPE:
        return 0x1B;
    case SDLK_SPACE:
        return 0x20;
    case SDLK_PAGEUP:
        return 0x21;
    case SDLK_PAGEDOWN:
        return 0x22;
    case SDLK_END:
        return 0x23;
    case SDLK_HOME:
        return 0x24;
    case SDLK_LEFT:
        return 0x25;
    case SDLK_UP:
        return 0x26;
    case SDLK_RIGHT:
        return 0x27;
    case SDLK_DOWN:
        return 0x28;
    case SDLK_PRINTSCREEN:
        return 0x2C;
    case SDLK_INSERT:
        return 0x2D;
    case SDLK_DELETE:
        return 0x2E;
    case SDLK_LGUI:
        return 0x5B;
    case SDLK_RGUI:
        return 0x5C;
    case SDLK_APPLICATION:
        return 0x5D;
    case SDLK_KP_0:
        return 0x60;
    case SDLK_KP_MULTIPLY:
        return 0x6A;
    case SDLK_KP_PLUS:
        return 0x6B;
    case SDLK_KP_MINUS:
        return 0x6D;
    case SDLK_KP_PERIOD:
        return 0x6E;
    case SDLK_KP_DIVIDE:
        return 0x6F;
    case SDLK_NUMLOCKCLEAR:
        return 0x90;
    case SDLK_SCROLLLOCK:
        return 0x91;
    case SDLK_SEMICOLON:
        return 0xBA;
    case SDLK_EQUALS:
        return 0xBB;
    case SDLK_COMMA:
        return 0xBC;
    case SDLK_MINUS:
        return 0xBD;
    case SDLK_PERIOD:
        return 0xBE;
    case SDLK_SLASH:
        return 0xBF;
    case SDLK_BACKQUOTE:
        return 0xC0;
    case SDLK_LEFTBRACKET:
        return 0xDB;
    case SDLK_BACKSLASH:
        return 0xDC;
    case SDLK_RIGHTBRACKET:
        return 0xDD;
    case SDLK_QUOTE:
        return 0xDE;
    default:
        // 0 means the key has no code here; Translate then reports no key event for it.
        return 0;
    }
}

// Characters the text input does not report but the game reads as characters.
int ControlCharacter(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_ESCAPE:
        return 27;
    default:
        return 0;
    }
}

// Decodes one UTF-8 sequence; returns the code point or -1 and advances the pointer.
long NextCodePoint(const unsigned char*& p) {
    unsigned char c = *p++;
    if (c < 0x80) {
        return c;
    }
    // The lead byte's high bits give the number of continuation bytes. A stray continuation byte
    // or an invalid lead gives -1, with only that byte consumed.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) {
        return -1;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9, an e with an acute accent.
    long code = c & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // This also stops a sequence cut short by the end of the string: the terminating zero is
        // no continuation byte, so the pointer never moves past it.
        if ((*p & 0xC0) != 0x80) {
            return -1;
        }
        code = (code << 6) | (*p++ & 0x3F);
    }
    return code;
}

} // namespace

// Keeps the SDL types out of Window.h. A non-null window is what marks the whole object as open;
// Open fills the window, context and cursors, and Close frees them.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The mode last asked for through Open or SetFullScreen, not one read back from SDL.
    bool fullScreen = false;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    std::function<void()> resized;
    // Characters from the text input come one at a time.
    std::vector<int> pendingChars;
    // Index of the next character to hand out; the list is emptied only once this has reached its
    // end.
    size_t pendingRead = 0;

    // Where the 800 x 600 picture sits in the window: offset and scale.
    void Placement(int& x, int& y, float& scale) const {
        int w = kWidth, h = kHeight;
        if (window) {
            SDL_GL_GetDrawableSize(window, &w, &h);
        }
        // The smaller ratio lets the whole picture fit, and the rest is split evenly as bars. A
        // 1920 x 1080 drawable gives min(2.4, 1.8) = 1.8, so the picture is 1440 wide with x =
        // (1920 - 1440) / 2 = 240 and y = 0.
        scale = std::min(float(w) / kWidth, float(h) / kHeight);
        // A drawable with no width or height would give scale 0, and MapMouse divides by the
        // scale.
        if (scale <= 0) {
            scale = 1;
        }
        x = int((float(w) - kWidth * scale) / 2);
        y = int((float(h) - kHeight * scale) / 2);
    }

    void NotifyResized() {
        if (resized) {
            resized();
        }
    }

    // Returns true when `out` holds an event to deliver. False means there is none, yet characters
    // may have been queued, so callers follow up with TakePendingChar. `out` is reset either way.
    bool Translate(const SDL_Event& e, InputEvent& out) {
        out = InputEvent();
        switch (e.type) {
        case SDL_QUIT:
            out.type = InputEvent::kClose;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                out.type = InputEvent::kClose;
                return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                out.type = InputEvent::kFocusGained;
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                out.type = InputEvent::kFocusLost;
                return true;
            case SDL_WINDOWEVENT_MINIMIZED:
                out.type = InputEvent::kMinimized;
                return true;
            case SDL_WINDOWEVENT_EXPOSED:
                out.type = InputEvent::kPaint;
                return true;
            // SDL sends this for size changes made by the program as well as by the user. It is
            // handled entirely by the callback and never reaches the game as an event.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                NotifyResized();
                return false;
            default:
                return false;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = VirtualKey(e.key.keysym.sym);
            if (e.type == SDL_KEYDOWN) {
                // The character is queued behind the key event that this same call returns: Return
                // arrives as kKeyDown with 0x0D, then as kChar with 13. Key repeats queue it
                // again; a release doesn't.
                if (int c = ControlCharacter(e.key.keysym.sym)) {
                    pendingChars.push_back(c);
                }
            }
            if (!code) {
                return false;
            }
            out.type = e.type == SDL_KEYDOWN ? InputEvent::kKeyDown : InputEvent::kKeyUp;
            out.code = code;
            return true;
        }
        // One text event can carry several characters, so they are all queued and none is returned
        // directly. Codes below 32 are dropped here, as control characters come from the key
        // events.
        case SDL_TEXTINPUT: {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(e.text.text);
            while (*p) {
                long code = NextCodePoint(p);
                if (code >= 32 && code <= 255) {
                    pendingChars.push_back(int(code));
                } else if (code > 255) {
                    // A character beyond Latin-1, such as the euro sign U+20AC, still produces an
                    // event, so the text box learns that something was typed.
                    pendingChars.push_back(InputEvent::kCharWithoutCode);
                } else if (code < 0) {
                    // Leaves only the decoding loop: malformed UTF-8 drops the rest of this text,
                    // while characters already queued from it stay.
                    break;
                }
            }
            return false;
        }
        case SDL_MOUSEMOTION:
            MapMouse(e.motion.x, e.motion.y, out);
            out.type = InputEvent::kMouseMove;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MapMouse(e.button.x, e.button.y, out);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                // SDL keeps counting quick presses, so odd counts are plain presses and even ones
                // double clicks: four fast presses give down, double, down, double. Each release
                // is still reported as kLeftUp.
                if (down) {
                    // The second press of a double click arrives as the double click itself.
                    out.type =
                        e.button.clicks % 2 == 0 ? InputEvent::kLeftDoubleClick : InputEvent::kLeftDown;
                } else {
                    out.type = InputEvent::kLeftUp;
                }
                return true;
            }
            if (e.button.button == SDL_BUTTON_RIGHT) {
                out.type = down ? InputEvent::kRightDown : InputEvent::kRightUp;
                return true;
            }
            return false;
        }
        default:
            return false;
        }
    }

    // Turns a position in window points into one in the picture, by undoing first the pixel
    // density and then Placement's offset and scale. Without a window the position is only
    // clamped.
    void MapMouse(int wx, int wy, InputEvent& out) const {
        int x = wx, y = wy;
        if (window) {
            int ww = kWidth, wh = kHeight, dw = kWidth, dh = kHeight;
            SDL_GetWindowSize(window, &ww, &wh);
            // Window size and drawable size can differ on high-density displays, and Placement
            // works in drawable pixels, so the mouse position has to be converted to those first.
            SDL_GL_GetDrawableSize(window, &dw, &dh);
            // Window points to drawable pixels, then the letterbox undone.
            float px = ww > 0 ? float(wx) * float(dw) / float(ww) : float(wx);
            float py = wh > 0 ? float(wy) * float(dh) / float(wh) : float(wy);
            int ox, oy;
            float scale;
            Placement(ox, oy, scale);
            // With a 1920 x 1080 window and drawable, the point (960, 540) becomes (960 - 240) /
            // 1.8 = 400 and 540 / 1.8 = 300, the middle of the picture.
            x = int((px - float(ox)) / scale);
            y = int((py - float(oy)) / scale);
        }
        // A pointer over the bars lands on the nearest picture edge: wx = 100 in the example above
        // gives -77 and becomes 0. The game therefore never sees a position outside 0 to 799 and 0
        // to 599.
        out.x = std::clamp(x, 0, kWidth - 1);
        out.y = std::clamp(y, 0, kHeight - 1);
    }

    // Hands out one queued character per call, in typing order. The call that finds nothing left
    // clears the list and rewinds the index.
    bool TakePendingChar(InputEvent& out) {
        if (pendingRead >= pendingChars.size()) {
            pendingChars.clear();
            pendingRead = 0;
            return false;
        }
        out = InputEvent();
        out.type = InputEvent::kChar;
        out.code = pendingChars[pendingRead++];
        return true;
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    Close();
}

// The driver choice counts only if it is made before SDL's video starts. Once video is running,
// later calls return true and leave its driver as it is, whatever `headless` says.
bool Window::StartVideo(bool headless, std::string* error) {
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // An environment variable outranks a hint of normal priority, so the variable is
        // overwritten too. The audio driver has to be set before audio is started.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Core::Fail(error, SDL_GetError());
    }
    return true;
}

bool Window::HasDisplay() {
    // SDL gives null here until video has been started, which counts as no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// Creating the context also makes it current, so `check` can call OpenGL at once. The earlier
// context isn't made current again afterwards, so a caller that already has one must do that
// itself.
bool Window::WithProbeContext(const std::function<bool(std::string*)>& check, std::string* error) {
    // Attributes persist between window creations; the reset keeps earlier settings from deciding
    // whether the probe succeeds.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) {
        return Core::Fail(error, SDL_GetError());
    }
    SDL_GLContext context = SDL_GL_CreateContext(probe);
    bool ok = false;
    if (!context) {
        Core::Fail(error, SDL_GetError());
    } else {
        ok = check(error);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return ok;
}

// Asks for the first display only. If SDL can't answer, the picture's own size is reported, which
// Open and SetFullScreen then treat as a desktop of exactly that width.
void Window::DesktopSize(int& width, int& height) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    } else {
        width = kWidth;
        height = kHeight;
    }
}

bool Window::ShowErrorBox(const std::string& caption, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) == 0;
}

void Window::InstallMessageBoxes() {
    Core::SetMessageBoxPresenter([](const std::string& text, const std::string& caption) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0) {
            // When no box can be shown, the text still reaches standard error.
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        }
    });
}

std::string Window::OperatingSystem() {
    struct utsname name;
    if (::uname(&name) != 0) {
        return "unknown";
    }
    return std::string(name.sysname) + " " + name.release;
}

// Both values stay 0 if the system call fails. The second is the kernel's free memory, which
// leaves out what its caches could give back.
void Window::MemoryKilobytes(unsigned long long& total, unsigned long long& available) {
    struct sysinfo info;
    total = available = 0;
    if (::sysinfo(&info) == 0) {
        // The kernel counts in blocks of mem_unit bytes. Widening before the multiplication avoids
        // overflow where its counters are 32 bits wide; 4194304 blocks of 4096 bytes give 16777216
        // kilobytes.
        total = (static_cast<unsigned long long>(info.totalram) * info.mem_unit) >> 10;
        available = (static_cast<unsigned long long>(info.freeram) * info.mem_unit) >> 10;
    }
}

// Expects no window to be open, as the stored pointers are overwritten: call Close before opening
// again. The new context is current on return.
bool Window::Open(const WindowOptions& options, std::string* error) {
    Impl& d = *impl_;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both. The reset drops whatever a probe left behind.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    if (options.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    int desktopW, desktopH;
    DesktopSize(desktopW, desktopH);
    // On a desktop exactly as wide as the picture the window starts at the left edge.
    int x = desktopW == kWidth ? 0 : int(SDL_WINDOWPOS_CENTERED);
    int y = desktopW == kWidth ? 0 : int(SDL_WINDOWPOS_CENTERED);
    d.window = SDL_CreateWindow(options.title.c_str(), x, y, kWidth, kHeight, flags);
    if (!d.window) {
        return Core::Fail(error, SDL_GetError());
    }
    d.context = SDL_GL_CreateContext(d.window);
    if (!d.context) {
        Core::Fail(error, SDL_GetError());
        // Undoing the window keeps IsOpen false after a failure, so Open can simply be tried
        // again.
        SDL_DestroyWindow(d.window);
        d.window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(d.window, d.context);
    // No wait for the vertical retrace until the kernel asks for it (EnableVsync).
    SDL_GL_SetSwapInterval(0);
    d.fullScreen = options.fullScreen;
    // A missing cursor isn't an error: the pointer stays null, and both Close and SetSystemCursor
    // check for that.
    d.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    d.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (options.visible) {
        SDL_RaiseWindow(d.window);
    }
    return true;
}

// May be called repeatedly, and the destructor relies on that. The context goes before the window
// it was made for. The resize handler is kept for a later Open.
void Window::Close() {
    Impl& d = *impl_;
    if (!d.window) {
        return;
    }
    if (d.arrow) {
        SDL_FreeCursor(d.arrow);
    }
    if (d.hand) {
        SDL_FreeCursor(d.hand);
    }
    d.arrow = d.hand = nullptr;
    SDL_GL_DeleteContext(d.context);
    SDL_DestroyWindow(d.window);
    d.context = nullptr;
    d.window = nullptr;
}

bool Window::IsOpen() const {
    return impl_->window != nullptr;
}

void Window::SetResizeHandler(std::function<void()> handler) {
    impl_->resized = std::move(handler);
}

void Window::DrawableSize(int& width, int& height) const {
    width = kWidth;
    height = kHeight;
    if (impl_->window) {
        SDL_GL_GetDrawableSize(impl_->window, &width, &height);
    }
}

void Window::Placement(int& x, int& y, float& scale) const {
    impl_->Placement(x, y, scale);
}

void Window::SwapBuffers() {
    if (impl_->window) {
        SDL_GL_SwapWindow(impl_->window);
    }
}

// The interval belongs to the current context, so the window's context must be current. SDL
// refuses -1 where adaptive sync isn't supported, and only then is the plain interval tried.
int Window::EnableVsync() {
    if (!impl_->window) {
        return 0;
    }
    if (SDL_GL_SetSwapInterval(-1) == 0) {
        return -1;
    }
    if (SDL_GL_SetSwapInterval(1) == 0) {
        return 1;
    }
    return 0;
}

void Window::DisableVsync() {
    if (impl_->window) {
        SDL_GL_SetSwapInterval(0);
    }
}

int Window::RefreshRate() const {
    if (!impl_->window) {
        return 0;
    }
    SDL_DisplayMode mode;
    // Looked up on each call, so the answer follows the window when it moves to another display.
    int display = SDL_GetWindowDisplayIndex(impl_->window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

// Skips SDL events that mean nothing to the game until one yields an event or a character, or the
// queue is empty. `event` is meaningful only when the result is true.
bool Window::PollEvent(InputEvent& event) {
    if (impl_->TakePendingChar(event)) {
        return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (impl_->Translate(e, event)) {
            return true;
        }
        if (impl_->TakePendingChar(event)) {
            return true;
        }
    }
    return false;
}

bool Window::ClosePending() {
    // Peeking sees only what is already in SDL's queue, so pending system events are gathered
    // first.
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) {
        return true;
    }
    SDL_Event events[64];
    // Looks at up to 64 queued window events and leaves them in place for PollEvent. A negative
    // count on failure just skips the loop.
    const int count = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i) {
        if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) {
            return true;
        }
    }
    return false;
}

bool Window::WaitEvent(InputEvent& event, int timeoutMs) {
    if (impl_->TakePendingChar(event)) {
        return true;
    }
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, timeoutMs)) {
        return false;
    }
    if (impl_->Translate(e, event)) {
        return true;
    }
    // If the awaited event meant nothing to the game, what else is queued is tried without waiting
    // again, so false can come back before the timeout is over.
    return impl_->TakePendingChar(event) || PollEvent(event);
}

void Window::SetFullScreen(bool fullScreen) {
    Impl& d = *impl_;
    if (!d.window || fullScreen == d.fullScreen) {
        return;
    }
    d.fullScreen = fullScreen;
    SDL_SetWindowFullscreen(d.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) {
        // Leaving full screen restores the picture's size and the same placement rule that Open
        // uses.
        SDL_SetWindowSize(d.window, kWidth, kHeight);
        int desktopW, desktopH;
        DesktopSize(desktopW, desktopH);
        if (desktopW == kWidth) {
            SDL_SetWindowPosition(d.window, 0, 0);
        } else {
            SDL_SetWindowPosition(d.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    // Called directly so that the handler runs before this returns. The size event SDL queues may
    // call it once more, so the handler has to bear repeated calls.
    d.NotifyResized();
    SDL_RaiseWindow(d.window);
}

bool Window::IsFullScreen() const {
    return impl_->fullScreen;
}

void Window::Show() {
    if (impl_->window) {
        SDL_ShowWindow(impl_->window);
    }
}

void Window::Raise() {
    if (impl_->window) {
        // SDL ignores a raise on a hidden window, so it is shown first, then brought back if
        // minimized, and only then raised.
        SDL_ShowWindow(impl_->window);
        SDL_RestoreWindow(impl_->window);
        SDL_RaiseWindow(impl_->window);
    }
}

bool Window::IsMinimized() const {
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED);
}

void Window::ShowSystemCursor(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void Window::SetSystemCursor(SystemCursor cursor) {
    SDL_Cursor* c = cursor == SystemCursor::kHand ? impl_->hand : impl_->arrow;
    // Skips the call when the cursor is already set, so this can be called every frame. Before
    // Open both cursors are null and nothing happens.
    if (c && SDL_GetCursor() != c) {
        SDL_SetCursor(c);
    }
}

bool Window::PointerInside() const {
    return impl_->window && SDL_GetMouseFocus() == impl_->window;
}

} // namespace Platform
