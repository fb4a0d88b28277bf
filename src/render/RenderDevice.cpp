/*
 * Turns drawing calls into vertices and state changes for a back end reached through the On...
 * virtuals, while keeping the transforms, colour and texture requests itself. Binding a texture
 * only records a request; the draw methods pass it on just before their vertices, so a bind has to
 * come before the draw it is for. Coordinates are mapped into the requested texture region on the
 * way. A stamp identifies the one kept screen copy, and ScreenCopyHold uses it to tell whether the
 * copy is still its own.
 */
#include "render/RenderDevice.h"

#include "core/Log.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "render/DecodeBuffers.h"
#include "render/Texture.h"
#include "render/UnloadedTextures.h"

#include <algorithm>

namespace Render {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kStackReserve = 8;

// One hook for all devices; while it is null, a texture without a handle is bound with handle 0.
UnloadedTextureHook unloadedTextureHook = nullptr;

} // namespace

void SetUnloadedTextureHook(UnloadedTextureHook hook) {
    unloadedTextureHook = hook;
}

// The scratch buffer is sized for the larger batch, so MapToRegion never allocates while drawing.
RenderDevice::RenderDevice() : particleBatch_(kParticleBatchSize), frameBatch_(kFrameBatchSize) {
    scratch_.resize(size_t(std::max(kParticleBatchSize, kFrameBatchSize)));
    for (int i = 0; i < 4; ++i) {
        transforms_[i] = Matrix::Identity();
        stacks_[i].reserve(kStackReserve);
    }
    view_ = Matrix::Identity();
}

// Releases nothing on the device: the derived back end is already destroyed here and OnRelease can
// no longer reach it, so ReleaseDevice has to run earlier.
RenderDevice::~RenderDevice() = default;

void RenderDevice::CreateDevice(bool windowed) {
    windowed_ = windowed;
    anyBound_ = false;
    anyRequested_ = false;
    OnCreate();
    ApplyFixedStates();
    ready_ = true;
}

void RenderDevice::SetDisplayMode(bool windowed) {
    windowed_ = windowed;
    ApplyFixedStates();
    SetTransform(kWorld, Matrix::Identity());
    SetTransform(kProjection, Matrix::Identity());
    SetTransform(kTexture, Matrix::Identity());
}

void RenderDevice::ReleaseDevice() {
    if (!ready_) {
        return;
    }
    // Comes before OnRelease and while ready_ is still set, so the back end frees the copy while
    // it still has its device.
    ForgetScreen();
    OnRelease();
    ready_ = false;
    currentTexture_ = nullptr;
    anyBound_ = false;
    anyRequested_ = false;
}

void RenderDevice::ApplyFixedStates() {
    OnFixedStates();
    // These mirror what the back end was just told; left stale, they would make DrawsOpaqueAsIs
    // answer for states no longer set.
    blending_ = additive_ = fog_ = false;
}

void RenderDevice::BeginFrame() {
    OnClear(kClearColor);
    counts_ = FrameCounts{};
    copyUsedThisFrame_ = false;
}

void RenderDevice::EndFrame() {
    OnPresent();
    // Taken after OnPresent, so draws the back end counts while presenting belong to the ended
    // frame.
    lastCounts_ = counts_;
}

// Pushes straight onto both stacks, whatever the matrix mode. Each call needs one
// RestoreTransforms, which pops the same pair and leaves the mode at kWorld.
void RenderDevice::SetScreenTransforms() {
    stacks_[kProjection].push_back(transforms_[kProjection]);
    stacks_[kWorld].push_back(transforms_[kWorld]);
    SetScreenSize(Core::kScreenWidth, Core::kScreenHeight);
}

void RenderDevice::RestoreTransforms() {
    matrixMode_ = kWorld;
    PopMatrix();
    matrixMode_ = kProjection;
    PopMatrix();
    matrixMode_ = kWorld;
}

// Saves the same two matrices as SetScreenTransforms, so it too is paired with RestoreTransforms.
// The viewport itself is not on a stack; ResetViewport puts that back.
void RenderDevice::BeginViewport(int x, int y, int w, int h) {
    fullViewport_ = x == 0 && y == 0 && w == Core::kScreenWidth && h == Core::kScreenHeight;
    OnViewport(Viewport{x, y, w, h});
    stacks_[kProjection].push_back(transforms_[kProjection]);
    stacks_[kWorld].push_back(transforms_[kWorld]);
    SetScreenSize(w, h);
}

void RenderDevice::SetScreenSize(int w, int h) {
    SetTransform(kProjection, Matrix::OrthoLH(float(w), float(h), -100.0f, 100.0f));
    // The projection is centred on 0, so the world matrix moves the origin to the lower left
    // corner, with half a unit more: a width of 800 gives -400.5.
    SetTransform(kWorld, Matrix::Translation(-float(w + 1) / 2.0f, -float(h + 1) / 2.0f, 0.0f));
    view_ = Matrix::Identity();
    OnTransform(0, view_);
}

void RenderDevice::ResetViewport() {
    fullViewport_ = true;
    OnViewport(Viewport{});
}

uint32_t RenderDevice::KeepScreen() {
    // Cleared before the checks, so a failed attempt also makes earlier stamps invalid.
    keptStamp_ = 0;
    if (!ready_ || !fullViewport_ || !OnKeepScreen()) {
        return 0;
    }
    keptStamp_ = nextStamp_++;
    // On wrapping round, 0 is skipped because it means no copy.
    if (nextStamp_ == 0) {
        nextStamp_ = 1;
    }
    copyUsedThisFrame_ = true;
    return keptStamp_;
}

bool RenderDevice::RestoreScreen(uint32_t stamp) {
    if (!ready_ || stamp == 0 || stamp != keptStamp_ || !fullViewport_) {
        return false;
    }
    OnRestoreScreen();
    CountDrawCall();
    copyUsedThisFrame_ = true;
    return true;
}

// A stale stamp does nothing, so a holder whose copy was replaced cannot free the newer one.
void RenderDevice::ForgetScreen(uint32_t stamp) {
    if (keptStamp_ != 0 && (stamp == 0 || stamp == keptStamp_)) {
        keptStamp_ = 0;
        OnForgetScreen();
    }
}

// The mode indexes the array unchecked; MatrixMode keeps matrixMode_ within 1..3 for the callers
// that pass it.
void RenderDevice::SetTransform(int mode, const Matrix& m) {
    transforms_[mode] = m;
    OnTransform(mode, m);
}

const Matrix& RenderDevice::Transform(int mode) const {
    return mode >= kWorld && mode <= kTexture ? transforms_[mode] : view_;
}

void RenderDevice::MatrixMode(int mode) {
    if (mode >= kWorld && mode <= kTexture) {
        matrixMode_ = mode;
    }
}

void RenderDevice::PushMatrix() {
    stacks_[matrixMode_].push_back(transforms_[matrixMode_]);
}

// Popping an empty stack leaves the current matrix as it is. Otherwise the saved one goes through
// SetTransform, because the back end must receive it again.
void RenderDevice::PopMatrix() {
    std::vector<Matrix>& stack = stacks_[matrixMode_];
    if (stack.empty()) {
        return;
    }
    Matrix top = stack.back();
    stack.pop_back();
    SetTransform(matrixMode_, top);
}

void RenderDevice::LoadIdentity() {
    SetTransform(matrixMode_, Matrix::Identity());
}

// With row vectors the new matrix goes on the left and acts before the earlier ones: after
// Scale(2), Translate(10, 0, 0) takes x = 1 to (1 + 10) * 2 = 22. In texture mode it replaces the
// whole matrix, dropping any scale set before.
void RenderDevice::Translate(float x, float y, float z) {
    if (matrixMode_ == kTexture) {
        // Two-component texture coordinates are moved by the third row.
        Matrix m = Matrix::Identity();
        m.m[2][0] = x;
        m.m[2][1] = y;
        SetTransform(kTexture, m);
        return;
    }
    SetTransform(matrixMode_, Matrix::Translation(x, y, z) * transforms_[matrixMode_]);
}

void RenderDevice::Rotate(float axisX, float axisY, float axisZ, float degrees) {
    Matrix r = Matrix::RotationAxis(axisX, axisY, axisZ, degrees * kDegreesToRadians);
    SetTransform(matrixMode_, r * transforms_[matrixMode_]);
}

// In texture mode this replaces the scale but keeps the offset unscaled, so it has to follow
// Translate: offset 0.1 and scale 2 take u = 0.5 to 1.1.
void RenderDevice::Scale(float s) {
    if (matrixMode_ == kTexture) {
        const Matrix& current = transforms_[kTexture];
        Matrix m = Matrix::Scaling(s, s, s);
        m.m[2][0] = current.m[2][0];
        m.m[2][1] = current.m[2][1];
        SetTransform(kTexture, m);
        return;
    }
    Scale(s, s, s);
}

void RenderDevice::Scale(float x, float y, float z) {
    SetTransform(matrixMode_, Matrix::Scaling(x, y, z) * transforms_[matrixMode_]);
}

void RenderDevice::SetBlendMode(int mode) {
    additive_ = mode == kBlendAdditive;
    OnBlendMode(additive_ ? kBlendAdditive : kBlendNormal);
}

void RenderDevice::EnableBlending(bool on) {
    blending_ = on;
    OnBlendEnabled(on);
}

void RenderDevice::EnableFog(bool on) {
    fog_ = on;
    OnFog(on);
}

// The pixels come from the first shared decoding buffer, not from the texture, so this must run
// before another image is decoded there.
void RenderDevice::CreateTexture(Texture& texture) {
    if (texture.handle != 0) {
        ReleaseTexture(texture);
    }
    const ImageInfo& image = texture.image;
    if (image.width <= 0 || image.height <= 0) {
        return; // an empty image draws nothing
    }
    size_t bytes = size_t(image.width) * size_t(image.height) * size_t(image.bytesPerPixel);
    bool knownLayout = image.bytesPerPixel == 1 || image.bytesPerPixel == 3 || image.bytesPerPixel == 4;
    if (!knownLayout || bytes > DecodeBuffers::kSize) {
        Core::log().WriteError("Texture " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                               " does not fit the decoding buffer.");
        return;
    }
    texture.handle = OnCreateTexture(texture, Buffers().First());
    ++texturesCreated_;
    pixelsCreated_ += int64_t(image.width) * image.height;
}

void RenderDevice::BindTexture(Texture& texture) {
    Bind(texture, false);
}

void RenderDevice::BindMask(Texture& texture) {
    Bind(texture, true);
}

void RenderDevice::Bind(Texture& texture, bool mask) {
    // Runs before the state and region are copied below, so whatever the hook fills in is what
    // gets requested.
    if (texture.handle == 0 && unloadedTextureHook) {
        unloadedTextureHook(texture);
    }
    currentTexture_ = &texture;
    requestedState_ = TextureState{texture.handle, texture.clamp == 1, texture.smooth, mask};
    requestedRegion_ = texture.region;
    anyRequested_ = true;
}

void RenderDevice::ApplyTexture() {
    // With anyBound_ false, even an equal state is sent again, since the back end's binding is
    // then unknown.
    if (!anyRequested_ || (anyBound_ && requestedState_ == boundState_)) {
        return;
    }
    ++counts_.textureSwitches;
    boundState_ = requestedState_;
    anyBound_ = true;
    OnBindTexture(requestedState_);
}

void RenderDevice::ReleaseTexture(Texture& texture) {
    if (currentTexture_ == &texture) {
        currentTexture_ = nullptr;
    }
    if (texture.sharedHandle) {
        texture.handle = 0; // the atlas owns the device texture
        return;
    }
    if (texture.handle != 0) {
        if (texture.handle == boundState_.handle) {
            // Without this, a new texture given the same handle number could compare equal and
            // never be bound.
            anyBound_ = false; // the back end forgets a deleted binding too
        }
        if (anyRequested_ && texture.handle == requestedState_.handle) {
            requestedState_ = TextureState{}; // a deleted texture draws as no texture
            requestedRegion_ = TextureRegion{};
        }
        if (ready_) {
            OnReleaseTexture(texture.handle);
        }
        texture.handle = 0;
    }
}

// Corners come in strip order: lower left, lower right, upper left, upper right.
void RenderDevice::EmitQuad(const float pos[4][2], const float uv[4][2]) {
    Vertex v[4];
    const TextureRegion& r = requestedRegion_;
    for (int i = 0; i < 4; ++i) {
        v[i].x = pos[i][0];
        v[i].y = pos[i][1];
        v[i].z = 0;
        v[i].color = color_;
        v[i].u = r.u0 + uv[i][0] * r.du;
        v[i].v = r.v0 + uv[i][1] * r.dv;
    }
    ApplyTexture();
    OnDrawStrip(v, 4);
}

void RenderDevice::DrawQuad(float x, float y, float w, float h) {
    DrawQuadUV(x, y, w, h, 1, 1);
}

void RenderDevice::DrawQuadUV(float x, float y, float w, float h, float umax, float vmax) {
    const float pos[4][2] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
    const float uv[4][2] = {{0, 0}, {umax, 0}, {0, vmax}, {umax, vmax}};
    EmitQuad(pos, uv);
}

// Orientation counts quarter turns clockwise. For 1 and 3 the sides swap, so a 40 x 10 rectangle
// covers 10 across and 40 up from the same lower left corner.
void RenderDevice::DrawQuadRegion(const Rect& r, float u0, float u1, float v0, float v1, int orientation) {
    float x = r.x, y = r.y, w = r.w, h = r.h;
    switch (orientation) {
    case 1: {
        const float pos[4][2] = {{x, y}, {x + h, y}, {x, y + w}, {x + h, y + w}};
        const float uv[4][2] = {{u1, v0}, {u1, v1}, {u0, v0}, {u0, v1}};
        EmitQuad(pos, uv);
        break;
    }
    case 2: {
        const float pos[4][2] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
        const float uv[4][2] = {{u1, v1}, {u0, v1}, {u1, v0}, {u0, v0}};
        EmitQuad(pos, uv);
        break;
    }
    case 3: {
        const float pos[4][2] = {{x, y}, {x + h, y}, {x, y + w}, {x + h, y + w}};
        const float uv[4][2] = {{u0, v1}, {u0, v0}, {u1, v1}, {u1, v0}};
        EmitQuad(pos, uv);
        break;
    }
    default: {
        const float pos[4][2] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
        const float uv[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
        EmitQuad(pos, uv);
        break;
    }
    }
}

void RenderDevice::DrawQuadOriented(const Rect& rect, int orientation) {
    DrawQuadRegion(rect, 0, 1, 0, 1, orientation);
}

void RenderDevice::DrawStripDepth(const Vertex* vertices, int count) {
    OnDepthTest();
    if (vertices && count >= 3) {
        ApplyTexture();
        OnDrawStrip(MapToRegion(vertices, count), count);
    }
}

// Drawing uses this snapshot, so later changes to the batch stay invisible until it is uploaded
// again.
void RenderDevice::UploadBatch(VertexBatch& batch) {
    std::copy(batch.vertices_.begin(), batch.vertices_.begin() + batch.count_, batch.uploaded_.begin());
    batch.uploadedCount_ = batch.count_;
}

void RenderDevice::DrawBatch(VertexBatch& batch) {
    // Drops an incomplete last triangle: 8 vertices draw as 6.
    int count = batch.uploadedCount_ / 3 * 3;
    if (count > 0) {
        ApplyTexture();
        OnDrawList(MapToRegion(batch.uploaded_.data(), count), count);
    }
}

// Squeezes coordinates into the region: with u0 = 0.5 and du = 0.25, u = 1 becomes 0.75. The
// result may point into scratch_, so it holds only until the next call.
const Vertex* RenderDevice::MapToRegion(const Vertex* vertices, int count) {
    const TextureRegion& r = requestedRegion_;
    if (r.Whole() || count > int(scratch_.size())) {
        return vertices;
    }
    for (int i = 0; i < count; ++i) {
        scratch_[size_t(i)] = vertices[i];
        scratch_[size_t(i)].u = r.u0 + vertices[i].u * r.du;
        scratch_[size_t(i)].v = r.v0 + vertices[i].v * r.dv;
    }
    return scratch_.data();
}

ScreenCopyHold::~ScreenCopyHold() {
    // The device may already be gone when a holder is destroyed.
    if (RenderDevice* device = Device(); device && stamp_ != 0) {
        device->ForgetScreen(stamp_);
    }
}

bool ScreenCopyHold::Keep(RenderDevice& device, bool wanted) {
    // Unless a new copy is made the stamp becomes 0, so the next Restore fails at once and the
    // picture has to be drawn.
    stamp_ = wanted && !device.ScreenCopyUsedThisFrame() ? device.KeepScreen() : 0;
    return stamp_ != 0;
}

RenderDevice* Device() {
    return Core::services().renderDevice;
}

} // namespace Render
