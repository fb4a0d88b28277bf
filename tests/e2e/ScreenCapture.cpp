// Kept apart from the tests: Xlib's macros clash with the test framework's names.
#include "e2e/ScreenCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace E2E {

// Copies a window's pixels over a connection opened just for the call. The size comes from the
// window's attributes, and the pixels are stored row by row from the top. False means no display,
// attributes or image, and the output is then left untouched.
bool Capture(const std::string& display, unsigned long window, Picture& out) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) {
        return false;
    }
    XWindowAttributes attributes;
    XImage* image = nullptr;
    if (XGetWindowAttributes(x, window, &attributes)) {
        image = XGetImage(x, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                          ZPixmap);
    }
    if (image) {
        out.width = image->width;
        out.height = image->height;
        out.pixels.resize(size_t(out.width) * size_t(out.height));
        for (int y = 0; y < out.height; ++y) {
            for (int xx = 0; xx < out.width; ++xx) {
                const unsigned long p = XGetPixel(image, xx, y);
                // Red is taken from bits 16 to 23, so 0x3C80FF gives 60, 128, 255.
                out.pixels[size_t(y) * size_t(out.width) + size_t(xx)] = {
                    int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(x);
    return image != nullptr;
}

} // namespace E2E
