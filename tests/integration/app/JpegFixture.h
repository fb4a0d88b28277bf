/*
 * Gives tests a JPEG on disk whose pixels are computed by a callback, compressed one row at a time
 * through a single reused buffer.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <jpeglib.h>
#include <string>
#include <vector>

// Writes a colour JPEG whose pixel (x, y) (y from the top) comes from `color` as 0xRRGGBB.
inline bool WriteJpeg(const std::string& path, int width, int height,
                      const std::function<uint32_t(int, int)>& color) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error handler must be in place before the compressor is created, which can already
    // report errors. The standard handler ends the process on a fatal error, so false covers only
    // opening and closing the file.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults are derived from the input colour space, so it has to be set first.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t c = color(x, y);
            row[size_t(x) * 3 + 0] = uint8_t(c >> 16);
            row[size_t(x) * 3 + 1] = uint8_t(c >> 8);
            row[size_t(x) * 3 + 2] = uint8_t(c);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Closing writes out what is still buffered, so a full disk can show up only here.
    return std::fclose(file) == 0;
}
