/*
 * Turns quads into triangles in the device's shared frame batch and draws them in as few calls as
 * the batch's capacity allows. Add and AddBand compute four corners and pass them to Emit, which
 * appends six vertices and calls Flush when there is no room. The texture is not recorded here, so
 * Flush has to be called before another one is bound.
 */
#include "game/field/QuadBatch.h"

#include "render/RenderDevice.h"
#include "render/VertexBatch.h"

#include <cmath>

namespace Field {

QuadBatch::QuadBatch(Render::RenderDevice& device) : device_(device), batch_(device.FrameBatch()) {
    batch_.Clear();
}

QuadBatch::~QuadBatch() {
    Flush();
}

void QuadBatch::Emit(const float c[4][2], float u0, float u1, float v0, float v1, uint32_t argb) {
    // With room for 20 vertices, three quads take 18 and the fourth, needing 24, triggers a draw.
    // The write position below must be computed after this, as Flush sets quads_ back to 0.
    if ((quads_ + 1) * 6 > batch_.Capacity()) {
        Flush();
    }
    // Corners: bottom left, bottom right, top left, top right.
    Render::Vertex* v = batch_.Vertices() + size_t(quads_) * 6;
    v[0] = Render::Vertex{c[0][0], c[0][1], 0.0f, argb, u0, v0};
    v[1] = Render::Vertex{c[1][0], c[1][1], 0.0f, argb, u1, v0};
    v[2] = Render::Vertex{c[2][0], c[2][1], 0.0f, argb, u0, v1};
    // The second triangle reuses the top left and bottom right corners, the shared diagonal, in an
    // order that gives both triangles the same winding.
    v[3] = v[2];
    v[4] = v[1];
    v[5] = Render::Vertex{c[3][0], c[3][1], 0.0f, argb, u1, v1};
    ++quads_;
}

void QuadBatch::Add(float cx, float cy, float hw, float hh, float radians, float u0, float u1, float v0,
                    float v1, uint32_t argb) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Each corner (a, b) relative to the centre becomes (a cos - b sin, a sin + b cos), a
    // counterclockwise turn with y upwards.
    const float corners[4][2] = {{cx - hw * c + hh * s, cy - hw * s - hh * c},
                                 {cx + hw * c + hh * s, cy + hw * s - hh * c},
                                 {cx - hw * c - hh * s, cy - hw * s + hh * c},
                                 {cx + hw * c - hh * s, cy + hw * s + hh * c}};
    Emit(corners, u0, u1, v0, v1, argb);
}

void QuadBatch::AddBand(float x1, float y1, float x2, float y2, float hw, float u0, float u1, float v0,
                        float v1, uint32_t argb) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Two equal points have no direction, and the normal below would divide by zero.
    if (length <= 0) {
        return;
    }
    // The normal to the line, hw long.
    const float nx = -dy / length * hw;
    const float ny = dx / length * hw;
    // From (0, 0) to (10, 0) with hw = 2 the normal is (0, 2), so the band spans y from -2 to 2.
    const float corners[4][2] = {
        {x1 - nx, y1 - ny}, {x2 - nx, y2 - ny}, {x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}};
    Emit(corners, u0, u1, v0, v1, argb);
}

void QuadBatch::Flush() {
    if (quads_ == 0) {
        return;
    }
    batch_.SetCount(quads_ * 6);
    device_.UploadBatch(batch_);
    device_.DrawBatch(batch_);
    ++drawn_;
    quads_ = 0;
    batch_.Clear();
}

} // namespace Field
