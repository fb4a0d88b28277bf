/*
 * Splits a picture too large for one texture into a grid of equal chunks and draws them side by
 * side. LoadChunks decodes into the shared first buffer, CutChunks pads the picture there and
 * gives each chunk its own copy, and UploadChunks passes those copies back through the same buffer
 * one at a time. Nothing else may use the buffers between decoding and cutting.
 */
#include "render/BigTexture.h"

#include "core/Log.h"
#include "core/Services.h"
#include "render/DecodeBuffers.h"
#include "render/RenderDevice.h"

#include <cstring>

namespace Render {

namespace {

constexpr int kDefaultChunk = 256;

} // namespace

BigTexture::BigTexture(int chunkWidth, int chunkHeight)
    : chunkWidth_(ChunkSize(chunkWidth)), chunkHeight_(ChunkSize(chunkHeight)) {}

// Doubles from 64 until the request is covered or 4096 is reached: 300 gives 512, 10 gives 64 and
// 5000 gives 4096.
int BigTexture::ChunkSize(int requested) {
    if (requested <= 0) {
        return kDefaultChunk;
    }
    int size = kSmallestChunk;
    while (size < requested && size < kLargestChunk) {
        size <<= 1;
    }
    return size;
}

bool BigTexture::LoadChunks(const std::string& path) {
    DestroyChunks();
    ImageInfo picture;
    if (!LoadImage(path, picture)) {
        return false;
    }
    return CutChunks(picture);
}

// Expects the pixels at the start of the first buffer, in rows without gaps. The old chunks go
// first, so a false return leaves the object empty with all sizes 0.
bool BigTexture::CutChunks(const ImageInfo& picture) {
    DestroyChunks();
    if (picture.width <= 0 || picture.height <= 0 || picture.bytesPerPixel <= 0) {
        return false;
    }
    const size_t bpp = size_t(picture.bytesPerPixel);
    // Rounds up so that a partial chunk still counts. With 256 x 256 chunks an 800 x 600 picture
    // needs 4 columns and 3 rows, padded to 1024 x 768; at 4 bytes per pixel that is 3145728
    // bytes, which fits.
    int columns = picture.width / chunkWidth_ + (picture.width % chunkWidth_ ? 1 : 0);
    int rows = picture.height / chunkHeight_ + (picture.height % chunkHeight_ ? 1 : 0);
    size_t paddedWidth = size_t(columns) * size_t(chunkWidth_);
    size_t paddedHeight = size_t(rows) * size_t(chunkHeight_);
    // The padded picture has to fit the decoding buffer as well as the picture itself.
    if (paddedWidth * paddedHeight * bpp > DecodeBuffers::kSize) {
        Core::log().WriteError("Big texture " + std::to_string(picture.width) + "x" +
                               std::to_string(picture.height) + " does not fit the decoding buffer.");
        return false;
    }

    uint8_t* first = Buffers().First();
    if (paddedWidth != size_t(picture.width) || paddedHeight != size_t(picture.height)) {
        // Padding moves the rows further apart within the same buffer, so they are saved in the
        // second one first. Clearing leaves zeros to the right of each row and after the last.
        uint8_t* second = Buffers().Second();
        size_t rowBytes = size_t(picture.width) * bpp;
        std::memcpy(second, first, rowBytes * size_t(picture.height));
        std::memset(first, 0, paddedWidth * paddedHeight * bpp);
        for (int y = 0; y < picture.height; ++y) {
            std::memcpy(first + size_t(y) * paddedWidth * bpp, second + size_t(y) * rowBytes, rowBytes);
        }
    }

    rows_ = rows;
    columns_ = columns;
    pictureWidth_ = picture.width;
    pictureHeight_ = picture.height;
    const size_t chunkRowBytes = size_t(chunkWidth_) * bpp;
    chunks_.reserve(size_t(rows) * size_t(columns));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Chunk chunk;
            chunk.texture = std::make_unique<Texture>();
            ImageInfo& image = chunk.texture->image;
            image.width = chunkWidth_;
            image.height = chunkHeight_;
            image.bytesPerPixel = picture.bytesPerPixel;
            image.hasAlpha = picture.hasAlpha;
            // Each chunk needs its own memory because the shared buffer is overwritten by the next
            // decode or upload.
            image.pixels = new uint8_t[chunkRowBytes * size_t(chunkHeight_)];
            image.ownsPixels = true;
            chunk.x = column * chunkWidth_;
            chunk.y = row * chunkHeight_;
            chunks_.push_back(std::move(chunk));
        }
    }

    // The padded picture is read straight through: each of its lines is dealt out across all
    // columns before the next line begins, so the source pointer never jumps.
    const uint8_t* source = first;
    for (int row = 0; row < rows; ++row) {
        for (int line = 0; line < chunkHeight_; ++line) {
            for (int column = 0; column < columns; ++column) {
                ImageInfo& image = chunks_[size_t(row * columns + column)].texture->image;
                std::memcpy(image.pixels + size_t(line) * chunkRowBytes, source, chunkRowBytes);
                source += chunkRowBytes;
            }
        }
    }
    return true;
}

void BigTexture::UploadChunks() {
    for (Chunk& chunk : chunks_) {
        ImageInfo& image = chunk.texture->image;
        if (!image.pixels) {
            continue; // already uploaded: its copy is gone
        }
        size_t bytes = size_t(image.width) * size_t(image.height) * size_t(image.bytesPerPixel);
        // Overwrites the first buffer, so no other decoded picture may be waiting there. One chunk
        // always fits, being part of a padded picture that did.
        std::memcpy(Buffers().First(), image.pixels, bytes);
        Upload(*chunk.texture, true);
    }
}

// Textures are released before their chunks are dropped. Calling it on an empty object is
// harmless.
void BigTexture::DestroyChunks() {
    for (Chunk& chunk : chunks_) {
        Release(*chunk.texture);
    }
    chunks_.clear();
    rows_ = columns_ = 0;
    pictureWidth_ = pictureHeight_ = 0;
}

void BigTexture::Draw(float x, float y) {
    RenderDevice* device = Device();
    if (!device) {
        return;
    }
    for (Chunk& chunk : chunks_) {
        device->BindTexture(*chunk.texture);
        // Quads have the full chunk size, so the padding is drawn too: the 800 x 600 example
        // covers 1024 x 768.
        device->DrawQuad(x + float(chunk.x), y + float(chunk.y), float(chunkWidth_), float(chunkHeight_));
    }
}

} // namespace Render
