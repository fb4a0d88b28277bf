#pragma once

#include <cstdint>

namespace Render {
class RenderDevice;
class VertexBatch;
} // namespace Render

namespace Field {

// Collects turned, coloured quads of one bound texture into the device's frame batch and draws
// them with one call; a full batch is drawn and refilled. Whatever is left is drawn by Flush or
// at the end of the batch's life.
class QuadBatch {
public:
    explicit QuadBatch(Render::RenderDevice& device);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // A quad of half sizes (hw, hh) centred on (cx, cy), turned by `radians` about its centre,
    // with the texture rectangle u0..u1, v0..v1 (v upwards) and an ARGB colour.
    void Add(float cx, float cy, float hw, float hh, float radians, float u0, float u1, float v0, float v1,
             uint32_t argb);
    // A quad between two points: a band of half width hw along the line from (x1, y1) to
    // (x2, y2); u runs along the line, v across it.
    void AddBand(float x1, float y1, float x2, float y2, float hw, float u0, float u1, float v0, float v1,
                 uint32_t argb);
    void Flush();
    int Drawn() const { return drawn_; }

private:
    void Emit(const float corners[4][2], float u0, float u1, float v0, float v1, uint32_t argb);

    Render::RenderDevice& device_;
    Render::VertexBatch& batch_;
    int quads_ = 0;
    int drawn_ = 0; // draw calls made
};

} // namespace Field
