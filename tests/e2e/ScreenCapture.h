#pragma once
// The real window's pixels, read straight from the X server.
#include <string>
#include <vector>

namespace E2E {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The window's picture as the X server holds it, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // The mean colour of a (2r+1)² square.
    Rgb Mean(int cx, int cy, int r) const {
        Rgb sum;
        int n = 0;
        for (int y = cy - r; y <= cy + r; ++y) {
            for (int x = cx - r; x <= cx + r; ++x) {
                const Rgb p = At(x, y);
                sum.r += p.r;
                sum.g += p.g;
                sum.b += p.b;
                ++n;
            }
        }
        return {sum.r / n, sum.g / n, sum.b / n};
    }
};

// False when the display or the window cannot be read.
bool Capture(const std::string& display, unsigned long window, Picture& out);

} // namespace E2E
