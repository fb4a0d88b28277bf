#pragma once

#include <cstdint>
#include <string>

namespace Render {

// A decoded image. Decoders leave the pixels in Buffers().First() (4 bytes per pixel,
// blue, green, red, alpha, bottom row first); `pixels` is only for an image's own copy.
struct ImageInfo {
    bool ownsPixels = false;
    bool hasAlpha = false;
    uint8_t* pixels = nullptr;
    int width = 0, height = 0, bytesPerPixel = 0;
};

// The largest side of a power-of-two texture.
constexpr int kMaxTextureSide = 4096;

// Decodes the image file into Buffers().First(), choosing the decoder by the last three
// letters of the path ("tga", "png", "jpg", "msk" in lower or upper case), with the
// PNG-textures and parent-folder JPEG-pair settings applied first. A missing file is
// skipped silently; anything else that fails is logged. On failure the image is empty
// (width = height = 0). `pixels` and `ownsPixels` are left alone.
bool LoadImage(const std::string& path, ImageInfo& info);

// The same dispatch, reading only the headers: width, height, bytes per pixel, has alpha.
bool ReadImageInfo(const std::string& path, ImageInfo& info);

// Moves the decoded picture in Buffers().First() into the bottom-left corner of a zeroed
// power-of-two area; width and height become the power-of-two sizes. False (logged) when
// that area would exceed the buffer or a side of kMaxTextureSide; false without a record
// for an empty image.
bool PadToPowerOfTwo(ImageInfo& info);

// The smallest power of two not less than n (1 for n <= 1); 0 when it does not fit an int.
int NextPowerOfTwo(int n);

} // namespace Render
