#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small encoders for test pictures. Pixel data is given top row first, as the formats
// store it (TGA excepted: its rows are given in file order).
namespace ImageWriters {

struct PngOptions {
    int colorType = 2; // PNG_COLOR_TYPE_RGB
    int bitDepth = 8;
    bool interlaced = false;
    double gamma = 0;                  // written as a gAMA chunk when not 0
    std::vector<uint8_t> palette;      // RGB triples for colour type 3
    std::vector<uint8_t> transparency; // tRNS entries for colour type 3
};
// `rows` holds the packed rows exactly as PNG stores them (before filtering).
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rows,
                      const PngOptions& options = {});

// components 1 (grey) or 3 (RGB); quality 100.
std::string EncodeJpeg(int width, int height, int components, const std::vector<uint8_t>& pixels);

// An 18-byte header, the identification field, the colour map bytes and the payload.
struct TgaHeaderFields {
    uint8_t colorMapType = 0;
    uint8_t imageType = 2;
    uint16_t colorMapLength = 0;
    uint8_t colorMapEntrySize = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixelDepth = 32;
    uint8_t descriptor = 0;
    std::string identification;
};
std::string EncodeTga(const TgaHeaderFields& header, const std::string& colorMap, const std::string& payload);

} // namespace ImageWriters
