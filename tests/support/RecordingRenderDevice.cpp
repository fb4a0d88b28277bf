/*
 * Turns drawing calls into records that tests can inspect. The overridden hooks keep the latest
 * viewport, texture, blend, fog and depth settings, and each strip or list copies them, with its
 * vertices and matrices, into a new entry of draws.
 */
#include "support/RecordingRenderDevice.h"

#include "render/Texture.h"

namespace Render {

RecordingRenderDevice::RecordingRenderDevice() = default;

void RecordingRenderDevice::Draw::Placed(int i, float& x, float& y) const {
    const Vertex& v = vertices[size_t(i)];
    float clip[4];
    (world * projection).TransformPoint(v.x, v.y, v.z, clip);
    float w = clip[3] != 0 ? clip[3] : 1.0f;
    // Back through the projection's scale to units, then the half-unit shift undone.
    float unitsW = projection.m[0][0] != 0 ? 2.0f / projection.m[0][0] : float(viewportW);
    // A scale of 2/600 gives back 600 units, so a clip y of 0 lands at 300.5. A zero scale falls
    // back to the viewport's size.
    float unitsH = projection.m[1][1] != 0 ? 2.0f / projection.m[1][1] : float(viewportH);
    x = (clip[0] / w + 1.0f) * unitsW / 2.0f + 0.5f;
    y = (clip[1] / w + 1.0f) * unitsH / 2.0f + 0.5f;
}

void RecordingRenderDevice::ClearRecords() {
    draws.clear();
    // Texture handles are not restarted, so one made after this does not repeat an earlier one.
    frames = clears = 0;
    createdTextures.clear();
    releasedTextures.clear();
    uploadedPixels.clear();
}

void RecordingRenderDevice::OnFixedStates() {
    blending_ = false;
    blendMode_ = kBlendNormal;
    fog_ = false;
    depthTest_ = true;
}

void RecordingRenderDevice::OnClear(uint32_t argb) {
    ++clears;
    lastClearColor = argb;
}

uint32_t RecordingRenderDevice::OnCreateTexture(const Texture& texture, const uint8_t* pixels) {
    const ImageInfo& image = texture.image;
    // The caller's buffer must hold this many bytes: 4 by 2 pixels of 3 bytes are 24.
    size_t bytes = size_t(image.width) * size_t(image.height) * size_t(image.bytesPerPixel);
    uploadedPixels.emplace_back(pixels, pixels + bytes);
    createdTextures.push_back(nextHandle_);
    return nextHandle_++;
}

void RecordingRenderDevice::Record(const Vertex* vertices, int count, bool list) {
    CountDrawCall();
    Draw d;
    d.list = list;
    d.vertices.assign(vertices, vertices + count);
    // Copied now, since the matrices may change before a test looks at the draw.
    d.world = Transform(kWorld) * View();
    d.projection = Transform(kProjection);
    d.texture = Transform(kTexture);
    d.textureHandle = bound_.handle;
    d.mask = bound_.mask;
    d.clamp = bound_.clamp;
    d.smooth = bound_.smooth;
    d.blending = blending_;
    d.blendMode = blendMode_;
    d.fog = fog_;
    d.depthTest = depthTest_;
    d.viewportX = viewport_.x;
    d.viewportY = viewport_.y;
    d.viewportW = viewport_.w;
    d.viewportH = viewport_.h;
    draws.push_back(std::move(d));
}

} // namespace Render
