#pragma once

#include <string>

namespace Render {

class DecodeSource;
struct ImageInfo;

// Decodes a PNG image into Buffers().First() as blue, green, red, alpha, bottom row first.
// Failures are logged under `path`; the image is then empty.
bool DecodePng(DecodeSource& source, const std::string& path, ImageInfo& info);

// Width and height from the header (4 bytes per pixel, has alpha).
bool ReadPngInfo(DecodeSource& source, const std::string& path, ImageInfo& info);

} // namespace Render
