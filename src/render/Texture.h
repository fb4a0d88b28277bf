#pragma once

#include "render/ImageDecoder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Render {

// Where a picture sits inside the device texture it is drawn from: coordinate u of the
// picture is u0 + u * du of the device texture (v likewise). A picture packed into a shared
// atlas keeps its own coordinates; the render device maps them at draw time.
struct TextureRegion {
    float u0 = 0, v0 = 0, du = 1, dv = 1;
    bool Whole() const { return u0 == 0 && v0 == 0 && du == 1 && dv == 1; }
};

// A picture on the device. Pixels are decoded into the first decoding buffer and uploaded
// from there; an image may instead carry its own copy (allocated with new[]), which the
// texture frees when asked at upload or when it is destroyed.
struct Texture {
    uint32_t handle = 0; // device texture; 0 = none
    bool smooth = false; // linear filtering, else nearest texel
    int clamp = 0;       // 1 = clamp at the edges, any other value = wrap
    ImageInfo image;
    // A picture in an atlas borrows the atlas's handle (the atlas releases it) and is drawn
    // from its region of it.
    bool sharedHandle = false;
    TextureRegion region;

    Texture() = default;
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void FreePixels();
};

// A picture placed in the bottom-left corner of a power-of-two texture.
struct PaddedTexture : Texture {
    int textureWidth = 0, textureHeight = 0;
    int imageWidth = 0, imageHeight = 0;
    // The decoded picture has no alpha channel: all of it is opaque (the padding is not).
    bool opaque = false;

    // Texture coordinates that reach exactly the picture's top-right corner.
    float MaxU() const { return textureWidth > 0 ? float(imageWidth) / float(textureWidth) : 0.0f; }
    float MaxV() const { return textureHeight > 0 ? float(imageHeight) / float(textureHeight) : 0.0f; }
};

// Creates the device texture from the first decoding buffer; with releasePixels an own
// pixel copy of the image is freed afterwards.
void Upload(Texture& texture, bool releasePixels);
void Bind(Texture& texture);
void Release(Texture& texture);

// Decodes a picture by file name and pads it to powers of two; has alpha is always set.
std::unique_ptr<PaddedTexture> LoadPaddedTexture(const std::string& path);
// Reads only the header: sizes for a picture that is decoded and uploaded later.
std::unique_ptr<PaddedTexture> PreparePaddedTexture(const std::string& path);

} // namespace Render
