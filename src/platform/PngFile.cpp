/*
 * Converts between PNG files and packed RGBA pixels of four bytes each using libpng. Writing uses
 * the row-based interface, whose errors arrive as a long jump; reading uses the simplified
 * png_image interface, which returns a status.
 */
#include "platform/PngFile.h"

#include <cstdio>
#include <png.h>
#include <vector>

namespace Platform {

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The rows point into the caller's pixels without copying them. At width 10, row 2 starts
        // at byte 80.
        rows[size_t(y)] = const_cast<png_bytep>(rgba + size_t(y) * size_t(width) * 4);
    }
    bool ok = false;
    // libpng jumps back here on an error, with a non-zero value that skips the block. ok is set
    // after the last write call, so it is still false then.
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose writes out buffered data and can fail, so its result counts too. It comes first so
    // that the file is closed in either case.
    return std::fclose(file) == 0 && ok;
}

bool ReadPng(const std::string& path, int& width, int& height, std::string& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // The size depends on the format set just above: a 10 by 5 picture needs 200 bytes.
    rgba.assign(PNG_IMAGE_SIZE(image), '\0');
    if (!png_image_finish_read(&image, nullptr, &rgba[0], 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = int(image.width);
    height = int(image.height);
    return true;
}

} // namespace Platform
