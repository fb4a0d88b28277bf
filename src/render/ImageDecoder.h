#pragma once

#include <cstdint>
#include <string>

namespace Render {

// Stand-in until the decoder module is merged (JPEG only).
struct ImageInfo {
    bool ownsPixels = false;
    bool hasAlpha = false;
    uint8_t* pixels = nullptr;
    int width = 0, height = 0, bytesPerPixel = 0;
};

bool LoadImage(const std::string& path, ImageInfo& info);
bool ReadImageInfo(const std::string& path, ImageInfo& info);
bool PadToPowerOfTwo(ImageInfo& info);
int NextPowerOfTwo(int n);

} // namespace Render
