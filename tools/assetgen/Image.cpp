/*
 * Implements the float picture, its compositing and blur, and the PNG, JPEG and TGA encoders.
 * Pixels are held premultiplied while Blend and Add take straight colours, so each drawing method
 * converts on the way in and ToRgba8 divides the alpha out again. The colour writers go through
 * ToRgba8, then pack its rows as their format wants. Writers create the parent folders before
 * opening the file, and the File guard closes it however they leave.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>

namespace AssetGen {

namespace {
// Clamps first, as casting a value beyond 255 would wrap; 0.5 becomes 127.5 and rounds to 128.
uint8_t Quantise(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

// `f` is null when opening fails, so callers test it before use. The destructor also closes the
// file when a writer throws.
struct File {
    FILE* f;
    explicit File(const std::string& path, const char* mode) : f(std::fopen(path.c_str(), mode)) {}
    ~File() {
        if (f)
            std::fclose(f);
    }
};
} // namespace

Rgba Mix(const Rgba& x, const Rgba& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Rgba Scale(const Rgba& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Rgba FromHex(uint32_t rgb, float a) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// The fill is given as a straight colour and multiplied by its alpha here, to match how pixels are
// stored.
Image::Image(int width, int height, Rgba fill) : w_(width), h_(height) {
    px_.assign(static_cast<size_t>(w_) * h_, Rgba{fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a});
}

void Image::Clear(Rgba fill) {
    std::fill(px_.begin(), px_.end(), Rgba{fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a});
}

void Image::Blend(int x, int y, const Rgba& c, float cover) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return;
    // Alpha and coverage multiply into one weight. Red 1 with alpha 0.5 and cover 0.5 weighs 0.25,
    // so over an opaque pixel of red 0.4 it gives 0.25 + 0.4 * 0.75 = 0.55.
    float a = std::clamp(c.a * cover, 0.0f, 1.0f);
    if (a <= 0.0f)
        return;
    Rgba& d = At(x, y);
    float k = 1.0f - a;
    d.r = c.r * a + d.r * k;
    d.g = c.g * a + d.g * k;
    d.b = c.b * a + d.b * k;
    d.a = a + d.a * k;
}

void Image::Add(int x, int y, const Rgba& c, float amount) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || amount <= 0.0f)
        return;
    Rgba& d = At(x, y);
    d.r += c.r * amount;
    d.g += c.g * amount;
    d.b += c.b * amount;
    d.a = std::min(1.0f, d.a + c.a * amount);
    // A premultiplied channel may not exceed its alpha, or ToRgba8 would divide it to more than 1
    // and clip it. Light added with zero alpha to an empty pixel therefore leaves nothing.
    d.r = std::min(d.r, d.a);
    d.g = std::min(d.g, d.a);
    d.b = std::min(d.b, d.a);
}

void Image::Draw(const Image& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) {
            int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_)
                continue;
            const Rgba& s = src.At(x, y);
            Rgba& d = At(tx, ty);
            // The source is already premultiplied, so its colour is scaled by opacity alone and
            // not by its alpha again.
            float k = 1.0f - s.a * opacity;
            d.r = s.r * opacity + d.r * k;
            d.g = s.g * opacity + d.g * k;
            d.b = s.b * opacity + d.b * k;
            d.a = s.a * opacity + d.a * k;
        }
}

void Image::DrawAdditive(const Image& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) {
            const Rgba& s = src.At(x, y);
            // Add expects straight colour, so the alpha is divided out first; empty pixels are
            // skipped because they have none to divide by.
            if (s.a > 0.0f)
                Add(x + dx, y + dy, {s.r / s.a, s.g / s.a, s.b / s.a, s.a}, opacity);
        }
}

std::vector<uint8_t> Image::ToRgba8() const {
    std::vector<uint8_t> out(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba& p = px_[i];
        uint8_t a = Quantise(p.a);
        // Colour is divided by the float alpha, not the rounded byte, to keep precision. An alpha
        // of 0.001 rounds to byte 0, and then the colour is written as zero too.
        float inv = p.a > 0.0f ? 1.0f / p.a : 0.0f;
        out[i * 4 + 0] = a ? Quantise(p.r * inv) : 0;
        out[i * 4 + 1] = a ? Quantise(p.g * inv) : 0;
        out[i * 4 + 2] = a ? Quantise(p.b * inv) : 0;
        out[i * 4 + 3] = a;
    }
    return out;
}

// The rectangle may hang over the edges; whatever falls outside the picture stays transparent.
Image Image::Crop(int x, int y, int width, int height) const {
    Image out(width, height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < w_ && y + j < h_)
                out.At(i, j) = At(x + i, y + j);
    return out;
}

Image Image::BlurredAlpha(int radius) const {
    std::vector<float> a(px_.size()), t(px_.size());
    for (size_t i = 0; i < px_.size(); ++i)
        a[i] = px_[i].a;
    // Runs one box average along rows or columns, reading `src` and writing `dst`, which must be
    // different buffers because later samples still need the unblurred values.
    auto pass = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
        int n = horizontal ? w_ : h_, lines = horizontal ? h_ : w_;
        for (int l = 0; l < lines; ++l)
            for (int i = 0; i < n; ++i) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int j = i + k;
                    if (j < 0 || j >= n)
                        continue;
                    sum += horizontal ? src[static_cast<size_t>(l) * w_ + j]
                                      : src[static_cast<size_t>(j) * w_ + l];
                }
                // Samples beyond the edge are skipped but still counted in the divisor, so the
                // outside acts as transparent. In a fully opaque row with radius 1, the end pixel
                // becomes 2/3.
                float v = sum / (2 * radius + 1);
                if (horizontal)
                    dst[static_cast<size_t>(l) * w_ + i] = v;
                else
                    dst[static_cast<size_t>(i) * w_ + l] = v;
            }
    };
    // Each round goes from `a` to `t` and back, so the result always ends in `a`. Radius 0 skips
    // the rounds and copies the alpha unchanged.
    for (int r = 0; r < 3 && radius > 0; ++r) {
        pass(a, t, true);
        pass(t, a, false);
    }
    Image out(w_, h_);
    for (size_t i = 0; i < px_.size(); ++i)
        out.px_[i] = {0, 0, 0, a[i]};
    return out;
}

void MakeParentFolders(const std::string& path) {
    std::filesystem::path p(path);
    // A bare file name has no parent, and there is then no folder to create.
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path());
}

static void WritePngRows(const std::string& path, int w, int h, int colorType, int channels,
                         const uint8_t* data) {
    MakeParentFolders(path);
    File file(path, "wb");
    if (!file.f)
        throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so its structures are released before the
    // exception leaves.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoding failed for " + path);
    }
    png_init_io(png, file.f);
    png_set_IHDR(png, info, w, h, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are tightly packed: row y starts at y * w * channels, with no padding.
    for (int y = 0; y < h; ++y)
        png_write_row(png, const_cast<png_bytep>(data + static_cast<size_t>(y) * w * channels));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

void WritePng(const Image& img, const std::string& path) {
    std::vector<uint8_t> rgba = img.ToRgba8();
    WritePngRows(path, img.Width(), img.Height(), PNG_COLOR_TYPE_RGB_ALPHA, 4, rgba.data());
}

// `gray` must hold at least w * h bytes, since its size is not checked here.
void WritePngGray(const std::vector<uint8_t>& gray, int w, int h, const std::string& path) {
    WritePngRows(path, w, h, PNG_COLOR_TYPE_GRAY, 1, gray.data());
}

void WriteJpeg(const Image& img, const std::string& path, int quality) {
    MakeParentFolders(path);
    File file(path, "wb");
    if (!file.f)
        throw std::runtime_error("cannot write " + path);
    std::vector<uint8_t> rgba = img.ToRgba8();
    std::vector<uint8_t> row(static_cast<size_t>(img.Width()) * 3);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file.f);
    cinfo.image_width = img.Width();
    cinfo.image_height = img.Height();
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality follows because
    // the defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which moves this loop on.
    while (cinfo.next_scanline < cinfo.image_height) {
        size_t base = static_cast<size_t>(cinfo.next_scanline) * img.Width() * 4;
        for (int x = 0; x < img.Width(); ++x) {
            // Transparent parts become black: JPEGs here are opaque or drawn additively.
            float a = rgba[base + x * 4 + 3] / 255.0f;
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = static_cast<uint8_t>(std::lround(rgba[base + x * 4 + c] * a));
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
}

void WriteTga(const Image& img, const std::string& path) {
    MakeParentFolders(path);
    File file(path, "wb");
    if (!file.f)
        throw std::runtime_error("cannot write " + path);
    uint8_t header[18] = {};
    header[2] = 2; // uncompressed true colour
    // Sizes are stored low byte first: a width of 300 becomes 44, then 1.
    header[12] = img.Width() & 255;
    header[13] = (img.Width() >> 8) & 255;
    header[14] = img.Height() & 255;
    header[15] = (img.Height() >> 8) & 255;
    header[16] = 32;
    header[17] = 8; // 8 alpha bits, bottom-left origin
    std::fwrite(header, 1, sizeof header, file.f);
    std::vector<uint8_t> rgba = img.ToRgba8();
    std::vector<uint8_t> row(static_cast<size_t>(img.Width()) * 4);
    // Rows go out from the last to the first to match the bottom-left origin in the header.
    for (int y = img.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < img.Width(); ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * img.Width() + x) * 4];
            // TGA stores blue, green, red, alpha, so red and blue change places.
            row[x * 4 + 0] = p[2];
            row[x * 4 + 1] = p[1];
            row[x * 4 + 2] = p[0];
            row[x * 4 + 3] = p[3];
        }
        std::fwrite(row.data(), 1, row.size(), file.f);
    }
}

// On failure returns false and leaves `w` and `h` untouched, though `rgba` may already have been
// resized.
bool ReadPng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // The format must be chosen before PNG_IMAGE_SIZE, which works out the buffer size from it;
    // other PNG kinds are converted to RGBA on reading.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return true;
}

} // namespace AssetGen
