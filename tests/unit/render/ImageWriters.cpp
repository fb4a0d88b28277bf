/*
 * Encodes pixel rows into complete PNG, JPEG and TGA files held in memory and returns their bytes
 * as strings. PNG goes through libpng, whose output two callbacks collect in a string; JPEG goes
 * through libjpeg, which fills a heap buffer that is copied out; TGA is put together by hand from
 * its header fields. The three encoders share no state. Both library paths depend on call order:
 * destination first, then the picture's description, then header, rows and finish.
 */
#include "ImageWriters.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>

namespace ImageWriters {

namespace {

// libpng delivers the file in pieces. The io pointer is the string that EncodePng registered, so
// the pieces join up there in order.
void AppendPng(png_structp png, png_bytep data, size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A string needs no flushing, but a null function here would make libpng use its stdio default,
// which takes the io pointer for a FILE*.
void FlushPng(png_structp) {}

} // namespace

std::string EncodePng(int width, int height, const std::vector<uint8_t>& rows, const PngOptions& options) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // No error callbacks were given, so libpng reports a failure in the calls below by jumping
    // back here with a nonzero result, which becomes an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png encoding failed");
    }
    png_set_write_fn(png, &out, AppendPng, FlushPng);
    png_set_IHDR(png, info, width, height, options.bitDepth, options.colorType,
                 options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette is counted in bytes, three to an entry: 12 bytes make 4 entries. Palette,
    // transparency and gamma must be set before png_write_info writes the chunks that precede the
    // image data.
    if (!options.palette.empty()) {
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(options.palette.data()),
                     static_cast<int>(options.palette.size() / 3));
    }
    if (!options.transparency.empty()) {
        png_set_tRNS(png, info, options.transparency.data(), static_cast<int>(options.transparency.size()),
                     nullptr);
    }
    if (options.gamma != 0) {
        png_set_gAMA(png, info, options.gamma);
    }
    png_write_info(png, info);
    // Taking the row length from the buffer also covers depths below 8 bits: 4 rows of 10 one-bit
    // pixels are 8 bytes, so 2 a row.
    size_t stride = rows.size() / height;
    std::vector<png_bytep> pointers;
    for (int y = 0; y < height; ++y) {
        pointers.push_back(const_cast<png_bytep>(rows.data() + y * stride));
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string EncodeJpeg(int width, int height, int components, const std::vector<uint8_t>& pixels) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    // Null and 0 make jpeg_mem_dest allocate and grow the buffer itself. The caller owns it, and
    // jpeg_destroy_compress does not free it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set before, and they include a quality, so
    // the wanted one is set after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + size_t(cinfo.next_scanline) * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffer and size are final only once jpeg_finish_compress has written out what was left.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string EncodeTga(const TgaHeaderFields& header, const std::string& colorMap,
                      const std::string& payload) {
    std::string out;
    auto byte = [&](unsigned value) { out.push_back(static_cast<char>(value & 0xFF)); };
    // TGA stores words low byte first: 300 (0x012C) becomes 2C 01.
    auto word = [&](unsigned value) {
        byte(value);
        byte(value >> 8);
    };
    byte(static_cast<unsigned>(header.identification.size()));
    byte(header.colorMapType);
    byte(header.imageType);
    // The index of the first colour map entry is 0, so colorMap has to start with entry 0.
    word(0);
    word(header.colorMapLength);
    byte(header.colorMapEntrySize);
    word(0);
    word(0);
    word(header.width);
    word(header.height);
    byte(header.pixelDepth);
    byte(header.descriptor);
    return out + header.identification + colorMap + payload;
}

} // namespace ImageWriters
