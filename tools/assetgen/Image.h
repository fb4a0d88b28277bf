#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AssetGen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba MakeRgb(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}
Rgba Mix(const Rgba& x, const Rgba& y, float t);
Rgba Scale(const Rgba& c, float k); // colour times k, alpha kept
Rgba FromHex(uint32_t rgb, float a = 1.0f);

// A picture in premultiplied float RGBA, row 0 at the top. Everything is drawn in float
// and quantised once when written, so gradients stay smooth.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    int Width() const { return w_; }
    int Height() const { return h_; }
    // Premultiplied pixel.
    Rgba& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Rgba& At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    // Composites straight colour `c` with extra coverage `cover` over the pixel.
    void Blend(int x, int y, const Rgba& c, float cover = 1.0f);
    // Adds straight colour `c` times `amount` (light, additive).
    void Add(int x, int y, const Rgba& c, float amount);
    // Composites another premultiplied image at (dx, dy).
    void Draw(const Image& src, int dx, int dy, float opacity = 1.0f);
    void DrawAdditive(const Image& src, int dx, int dy, float opacity = 1.0f);

    // Straight RGBA bytes, rows top first.
    std::vector<uint8_t> ToRgba8() const;
    float AlphaAt(int x, int y) const { return At(x, y).a; }

    Image Crop(int x, int y, int width, int height) const;
    // Alpha blurred with a box filter of the given radius, repeated three times (near Gaussian).
    Image BlurredAlpha(int radius) const;
    void Clear(Rgba fill = {});

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

// Fills every pixel whose signed distance (pixels, negative inside) is below 0, with one
// pixel of anti-aliasing. `shade(x, y, d)` returns the straight colour at a pixel centre.
template <class Dist, class Shade>
void FillShape(Image& img, Dist dist, Shade shade, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0)
        x1 = img.Width();
    if (y1 < 0)
        y1 = img.Height();
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = dist(px, py);
            float cover = d <= -0.5f ? 1.0f : (d >= 0.5f ? 0.0f : 0.5f - d);
            if (cover > 0.0f)
                img.Blend(x, y, shade(px, py, d), cover);
        }
}

// File writers. PNG carries no time chunk; JPEG is baseline; TGA is type 2, 32 bit,
// bottom-left origin. They create missing folders and throw std::runtime_error on failure.
void WritePng(const Image& img, const std::string& path);
void WritePngGray(const std::vector<uint8_t>& gray, int w, int h, const std::string& path);
void WriteJpeg(const Image& img, const std::string& path, int quality = 90);
void WriteTga(const Image& img, const std::string& path);

// Reads a PNG back (straight RGBA8, rows top first); for tests and checks.
bool ReadPng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba);

void MakeParentFolders(const std::string& path);

} // namespace AssetGen
