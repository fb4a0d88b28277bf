#pragma once

#include "render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace Render {

// A large picture kept as a grid of power-of-two chunk textures, drawn as a grid of quads.
class BigTexture {
public:
    struct Chunk {
        std::unique_ptr<Texture> texture;
        int x = 0, y = 0; // offset of the chunk from the picture's bottom-left corner
    };

    // Chunks below this size would make thousands of textures out of one picture; above the
    // largest one a texture is more than old hardware takes.
    static constexpr int kSmallestChunk = 64;
    static constexpr int kLargestChunk = 4096;

    // Sizes above 0 are rounded up to a power of two within the smallest and largest chunk;
    // anything else gives 256.
    BigTexture(int chunkWidth = 0, int chunkHeight = 0);

    static int ChunkSize(int requested);
    // A size above 0 that ChunkSize has to bring within the limits.
    static bool ChunkSizeOutOfRange(int requested) {
        return requested > 0 && (requested < kSmallestChunk || requested > kLargestChunk);
    }

    // Decodes the picture and cuts it into chunks, each with its own pixel copy.
    bool LoadChunks(const std::string& path);
    void UploadChunks();
    void DestroyChunks();
    void Draw(float x, float y);

    int ChunkWidth() const { return chunkWidth_; }
    int ChunkHeight() const { return chunkHeight_; }
    // The picture's own size (without the chunks' padding).
    int PictureWidth() const { return pictureWidth_; }
    int PictureHeight() const { return pictureHeight_; }
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    const std::vector<Chunk>& Chunks() const { return chunks_; }

    // Cuts the picture already in the first decoding buffer (used by LoadChunks).
    bool CutChunks(const ImageInfo& picture);

private:
    int chunkWidth_;
    int chunkHeight_;
    int rows_ = 0;
    int columns_ = 0;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    std::vector<Chunk> chunks_;
};

} // namespace Render
