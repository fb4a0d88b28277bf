#pragma once

#include <string>

namespace Render {

class DecodeSource;
struct ImageInfo;

// Decodes a JPEG image into Buffers().First(), bottom row first: colour (and grey) as
// blue, green, red, alpha FF; other component counts (CMYK) copied unchanged.
// Failures are logged under `path`; the image is then empty.
bool DecodeJpeg(DecodeSource& source, const std::string& path, ImageInfo& info);

// A colour JPEG with its transparency in a grey JPEG of the same size.
bool DecodeJpegPair(DecodeSource& base, const std::string& basePath, DecodeSource& alpha,
                    const std::string& alphaPath, ImageInfo& info);

// Width, height and component count (as bytes per pixel) from the header only.
bool ReadJpegInfo(DecodeSource& source, const std::string& path, ImageInfo& info);

} // namespace Render
