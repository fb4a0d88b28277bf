#pragma once

#include <string>

namespace Render {

class DecodeSource;
struct ImageInfo;

// Decodes a TGA image (true colour, plain or run-length encoded, 24 or 32 bits) into
// Buffers().First(). Unsupported forms show the "TGA" message boxes; damaged data is
// logged under `path`. On failure the image is empty.
bool DecodeTga(DecodeSource& source, const std::string& path, ImageInfo& info);

// Width and height from the header only (4 bytes per pixel, has alpha).
bool ReadTgaInfo(DecodeSource& source, const std::string& path, ImageInfo& info);

} // namespace Render
