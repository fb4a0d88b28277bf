/*
 * Chooses the image file and decoder for a texture path and can enlarge a decoded picture to
 * power-of-two sides. Loading and header reading both go through the same classification, so they
 * agree on the file, with the colour half standing for a JPEG pair when just the header is read.
 * The padding works on the shared decode buffers, so it has to follow a load before another image
 * is decoded.
 */
#include "render/ImageDecoder.h"

#include "core/Log.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "render/DecodeBuffers.h"
#include "render/DecodeSource.h"
#include "render/JpegDecoder.h"
#include "render/PngDecoder.h"
#include "render/TgaDecoder.h"

#include <cstring>

namespace Render {

namespace {

enum class ImageForm { None, Jpeg, JpegBase, JpegPair, Tga, Png };

// What a path asks for after the settings are applied: the form and the file (for a
// pair, the base name that "_base.jpg" and "_alpha.jpg" complete).
struct ImageRequest {
    ImageForm form = ImageForm::None;
    std::string file;
};

bool IsExtension(const std::string& extension, const char* lower, const char* upper) {
    // Only the all-lower and all-upper spellings match; "Jpg" is not recognised.
    return extension == lower || extension == upper;
}

// The data writes parent-folder paths with a backslash; a slash names the same file here.
bool InParentFolder(const std::string& path) {
    return path.compare(0, 3, "..\\") == 0 || path.compare(0, 3, "../") == 0;
}

ImageRequest Classify(const std::string& path) {
    ImageRequest request;
    // A shorter path cannot hold a dot and three letters, and the subtractions below would wrap
    // around.
    if (path.size() < 4) {
        return request;
    }
    std::string extension = path.substr(path.size() - 3);
    const Core::Settings& settings = Core::settings();
    std::string stem = path.substr(0, path.size() - 4);
    // This branch decides alone: the PNG setting is not applied and other extensions give no
    // image. "..\a.tga" asks for "..\a_base.jpg" with "..\a_alpha.jpg", while "..\a.jpg" asks for
    // "..\a_base.jpg" only.
    if (settings.parentFolderJpegPairs && InParentFolder(path)) {
        if (IsExtension(extension, "tga", "TGA") || IsExtension(extension, "png", "PNG")) {
            request = {ImageForm::JpegPair, stem};
        } else if (IsExtension(extension, "jpg", "JPG")) {
            request = {ImageForm::JpegBase, stem + "_base.jpg"};
        }
        return request;
    }
    std::string file = path;
    // The last three characters are replaced whatever they are, so "a.tga" and "a.msk" both become
    // "a.png" and the pair form below is not reached.
    if (settings.pngTextures) {
        file.replace(file.size() - 3, 3, "png");
        extension = "png";
    }
    if (IsExtension(extension, "jpg", "JPG")) {
        request = {ImageForm::Jpeg, file};
    } else if (IsExtension(extension, "tga", "TGA")) {
        request = {ImageForm::Tga, file};
    } else if (IsExtension(extension, "png", "PNG")) {
        request = {ImageForm::Png, file};
    } else if (IsExtension(extension, "msk", "MSK")) {
        request = {ImageForm::JpegPair, stem};
    }
    return request;
}

bool LoadJpegPair(const std::string& stem, ImageInfo& info) {
    std::string basePath = stem + "_base.jpg";
    std::string alphaPath = stem + "_alpha.jpg";
    FileSource base(basePath);
    FileSource alpha(alphaPath);
    // Both files must open before either is decoded, so a missing alpha file fails the pair
    // instead of giving an opaque picture.
    if (!base.IsOpen() || !alpha.IsOpen()) {
        return false;
    }
    return DecodeJpegPair(base, basePath, alpha, alphaPath, info);
}

} // namespace

bool LoadImage(const std::string& path, ImageInfo& info) {
    // Reset first, so that a path without a known form or a file that does not open leaves a size
    // of 0 x 0.
    info.width = info.height = 0;
    info.bytesPerPixel = 0;
    info.hasAlpha = false;
    ImageRequest request = Classify(path);
    if (request.form == ImageForm::None) {
        return false;
    }
    // Handled before the source is opened, because for a pair the request holds a stem and not a
    // file name.
    if (request.form == ImageForm::JpegPair) {
        return LoadJpegPair(request.file, info);
    }
    FileSource source(request.file);
    if (!source.IsOpen()) {
        return false;
    }
    switch (request.form) {
    case ImageForm::Jpeg:
    case ImageForm::JpegBase:
        return DecodeJpeg(source, request.file, info);
    case ImageForm::Tga:
        info.hasAlpha = true;
        return DecodeTga(source, request.file, info);
    case ImageForm::Png:
        return DecodePng(source, request.file, info);
    default:
        return false;
    }
}

bool ReadImageInfo(const std::string& path, ImageInfo& info) {
    info.width = info.height = 0;
    info.bytesPerPixel = 0;
    info.hasAlpha = false;
    ImageRequest request = Classify(path);
    if (request.form == ImageForm::None) {
        return false;
    }
    // Only the colour file is looked at; a missing or mismatched alpha file shows up first in
    // LoadImage.
    std::string file = request.form == ImageForm::JpegPair ? request.file + "_base.jpg" : request.file;
    FileSource source(file);
    if (!source.IsOpen()) {
        return false;
    }
    switch (request.form) {
    case ImageForm::Jpeg:
    case ImageForm::JpegBase:
        return ReadJpegInfo(source, file, info);
    case ImageForm::JpegPair:
        if (!ReadJpegInfo(source, file, info)) {
            return false;
        }
        // The header gives the components of the colour file alone, but the decoded pair has four
        // bytes per pixel with alpha.
        info.bytesPerPixel = 4;
        info.hasAlpha = true;
        return true;
    case ImageForm::Tga:
        return ReadTgaInfo(source, file, info);
    case ImageForm::Png:
        return ReadPngInfo(source, file, info);
    default:
        return false;
    }
}

int NextPowerOfTwo(int n) {
    int power = 1;
    while (power < n) {
        // The largest result is 2^30. A larger n returns 0, since another shift would leave the
        // range of int. Otherwise 100 gives 128, 128 stays 128, and anything up to 1 gives 1.
        if (power > (1 << 29)) {
            return 0;
        }
        power <<= 1;
    }
    return power;
}

bool PadToPowerOfTwo(ImageInfo& info) {
    if (info.width <= 0 || info.height <= 0) {
        return false;
    }
    int textureWidth = NextPowerOfTwo(info.width);
    int textureHeight = NextPowerOfTwo(info.height);
    int bytesPerPixel = info.bytesPerPixel;
    // The padded size, not the picture's own, must fit, and this is settled before a buffer is
    // touched.
    if (bytesPerPixel < 1 || bytesPerPixel > 4 || textureWidth == 0 || textureHeight == 0 ||
        textureWidth > kMaxTextureSide || textureHeight > kMaxTextureSide ||
        !FitsDecodeBuffer(textureWidth, textureHeight, bytesPerPixel)) {
        Core::log().WriteError("Image load error", "An image of " + std::to_string(info.width) + " x " +
                                                       std::to_string(info.height) +
                                                       " pixels does not fit a power-of-two texture.");
        return false;
    }
    if (textureWidth == info.width && textureHeight == info.height) {
        return true;
    }

    // Rows grow in place, so writing row 0 with its padding would overwrite row 1; the picture
    // therefore goes through the second buffer, whose contents are lost. A 100 x 60 picture of 4
    // bytes becomes 128 x 64: row 1 moves from byte 400 to byte 512, and the added columns and
    // rows are zero.
    uint8_t* first = Buffers().First();
    uint8_t* second = Buffers().Second();
    size_t rowBytes = size_t(info.width) * bytesPerPixel;
    size_t textureRowBytes = size_t(textureWidth) * bytesPerPixel;
    std::memcpy(second, first, rowBytes * info.height);
    std::memset(first, 0, textureRowBytes * textureHeight);
    for (int y = 0; y < info.height; ++y) {
        std::memcpy(first + y * textureRowBytes, second + y * rowBytes, rowBytes);
    }
    // The picture's own size is gone after this; a caller that needs it for texture coordinates
    // must save it before the call.
    info.width = textureWidth;
    info.height = textureHeight;
    return true;
}

} // namespace Render
