#pragma once

#include "core/ScreenSize.h"
#include "render/Matrix.h"
#include "render/Texture.h"
#include "render/Vertex.h"
#include "render/VertexBatch.h"

#include <cstdint>
#include <vector>

namespace Render {

// Matrix modes of the transform stacks.
enum MatrixModeId { kWorld = 1, kProjection = 2, kTexture = 3 };

// Blend modes: 0 and 1 normal alpha blending, 2 additive.
enum BlendModeId { kBlendNormal = 0, kBlendNormalToo = 1, kBlendAdditive = 2 };

// What one frame cost the device: draw calls that reached the back end and changes of the
// bound texture state. Binding is lazy: a texture set and then replaced before anything is
// drawn never reaches the back end, and a switch is counted only when a draw finds a texture
// state other than the one bound.
struct FrameCounts {
    int drawCalls = 0;
    int textureSwitches = 0;
};

// The one drawing device of the engine. It keeps the transform stacks, the current colour
// and the bound texture, builds the vertices of every primitive, and hands the result to a
// back end: OpenGL for the screen, a recorder for tests. Drawing space is 800 x 600 units
// with the origin at the bottom-left corner, y upwards.
class RenderDevice {
public:
    static constexpr uint32_t kClearColor = 0xFF3C3C3C;
    static constexpr uint32_t kFogColor = 0xFF012F8D;
    static constexpr int kParticleBatchSize = 1800;
    static constexpr int kFrameBatchSize = 3000;

    RenderDevice();
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Device life. A device is never lost, so CheckDevice always reports it usable.
    void CreateDevice(bool windowed);
    virtual void DescribeAdapter() {}
    void SetDisplayMode(bool windowed);
    bool CheckDevice() { return true; }
    void ReleaseDevice();
    bool IsReady() const { return ready_; }
    bool IsWindowed() const { return windowed_; }

    // Frame.
    void BeginFrame();
    void EndFrame();
    void SetScreenTransforms();
    void RestoreTransforms();
    void BeginViewport(int x, int y, int w, int h);
    void SetScreenSize(int w, int h);
    void ResetViewport();

    // Transform stacks.
    void MatrixMode(int mode);
    void PushMatrix();
    void PopMatrix();
    void LoadIdentity();
    void Translate(float x, float y, float z);
    void Rotate(float axisX, float axisY, float axisZ, float degrees);
    void Scale(float s);
    void Scale(float x, float y, float z);
    const Matrix& Transform(int mode) const;
    int CurrentMatrixMode() const { return matrixMode_; }

    // Colour and states.
    void SetColor(uint32_t argb) { color_ = argb; }
    uint32_t GetColor() const { return color_; }
    void SetBlendMode(int mode);
    void EnableBlending(bool on);
    void EnableFog(bool on);

    // Textures.
    void CreateTexture(Texture& texture);
    void BindTexture(Texture& texture);
    void BindMask(Texture& texture);
    void ReleaseTexture(Texture& texture);
    const Texture* CurrentTexture() const { return currentTexture_; }
    // Textures made and their pixels, since the device was made (a frame's share tells what
    // made it slow).
    long TexturesCreated() const { return texturesCreated_; }
    int64_t PixelsCreated() const { return pixelsCreated_; }

    // Primitives.
    void DrawQuad(float x, float y, float w, float h);
    void DrawQuadUV(float x, float y, float w, float h, float umax, float vmax);
    void DrawQuadRegion(const Rect& rect, float u0, float u1, float v0, float v1, int orientation);
    void DrawQuadOriented(const Rect& rect, int orientation);
    void DrawStripDepth(const Vertex* vertices, int count);

    // The two dynamic batches: particles (1800 vertices) and the frame effect (3000).
    VertexBatch& ParticleBatch() { return particleBatch_; }
    VertexBatch& FrameBatch() { return frameBatch_; }
    void UploadBatch(VertexBatch& batch);
    void DrawBatch(VertexBatch& batch);

    // A copy of the whole draw target kept on the device, for a picture that would be drawn
    // the same again: KeepScreen copies what the frame shows so far and returns a stamp (0
    // when the back end keeps nothing), RestoreScreen with that stamp copies it back over the
    // target and is false when the copy is gone (kept over again, forgotten or the device
    // released). Only with the full viewport. ForgetScreen frees the copy if it is the one
    // of the stamp (0: whichever).
    uint32_t KeepScreen();
    bool RestoreScreen(uint32_t stamp);
    void ForgetScreen(uint32_t stamp = 0);
    // Whether the copy was kept or put back in the frame being drawn (see ScreenCopyHold).
    bool ScreenCopyUsedThisFrame() const { return copyUsedThisFrame_; }
    // Whether an opaque picture drawn now comes out opaque and as it is, whatever lies
    // beneath: an opaque color, no additive blending and no fog.
    bool DrawsOpaqueAsIs() const { return (color_ >> 24) == 0xFF && !fog_ && !(blending_ && additive_); }

    // Counts of the frame being drawn (since BeginFrame) and of the last ended frame.
    const FrameCounts& CurrentCounts() const { return counts_; }
    const FrameCounts& LastFrameCounts() const { return lastCounts_; }

protected:
    struct Viewport {
        int x = 0, y = 0, w = Core::kScreenWidth, h = Core::kScreenHeight; // y from the top edge
    };
    struct TextureState {
        uint32_t handle = 0;
        bool clamp = false;
        bool smooth = false;
        bool mask = false;
        bool operator==(const TextureState& o) const {
            return handle == o.handle && clamp == o.clamp && smooth == o.smooth && mask == o.mask;
        }
    };

    // Back-end operations. Vertices reach the back end in drawing space with the current
    // colour already filled in; the transforms reach it through OnTransform.
    virtual void OnCreate() = 0;
    virtual void OnRelease() = 0;
    virtual void OnFixedStates() = 0;
    virtual void OnClear(uint32_t argb) = 0;
    virtual void OnPresent() = 0;
    virtual void OnTransform(int mode, const Matrix& m) = 0; // mode 1..3, or 0 for the view
    virtual void OnViewport(const Viewport& vp) = 0;
    virtual void OnBlendEnabled(bool enabled) = 0;
    virtual void OnBlendMode(int mode) = 0; // kBlendNormal or kBlendAdditive
    virtual void OnFog(bool enabled) = 0;
    virtual void OnDepthTest() = 0;
    virtual uint32_t OnCreateTexture(const Texture& texture, const uint8_t* pixels) = 0;
    virtual void OnReleaseTexture(uint32_t handle) = 0;
    virtual void OnBindTexture(const TextureState& state) = 0;
    virtual void OnDrawStrip(const Vertex* vertices, int count) = 0;
    virtual void OnDrawList(const Vertex* vertices, int count) = 0;
    // The kept screen copy; back ends without one keep the defaults.
    virtual bool OnKeepScreen() { return false; }
    virtual void OnRestoreScreen() {}
    virtual void OnForgetScreen() {}

    const Matrix& View() const { return view_; }
    // Back ends call this once for every draw they hand to the driver.
    void CountDrawCall() { ++counts_.drawCalls; }

private:
    void SetTransform(int mode, const Matrix& m);
    void ApplyFixedStates();
    void Bind(Texture& texture, bool mask);
    void ApplyTexture();
    void EmitQuad(const float pos[4][2], const float uv[4][2]);
    // The vertices with their texture coordinates moved into the bound region (in scratch_).
    const Vertex* MapToRegion(const Vertex* vertices, int count);

    bool ready_ = false;
    bool windowed_ = true;
    int matrixMode_ = kWorld;
    Matrix transforms_[4]; // view, world, projection, texture
    Matrix view_;
    std::vector<Matrix> stacks_[4];
    uint32_t color_ = 0xFFFFFFFF;
    Texture* currentTexture_ = nullptr;
    long texturesCreated_ = 0;
    int64_t pixelsCreated_ = 0;
    VertexBatch particleBatch_;
    VertexBatch frameBatch_;
    TextureState boundState_;       // what the back end has bound
    TextureState requestedState_;   // what the next draw is to use
    TextureRegion requestedRegion_; // where in it the requested picture lies
    std::vector<Vertex> scratch_;
    bool anyBound_ = false;
    bool anyRequested_ = false;
    FrameCounts counts_;
    FrameCounts lastCounts_;
    bool fullViewport_ = true;
    uint32_t keptStamp_ = 0; // of the kept screen copy; 0 = none
    uint32_t nextStamp_ = 1;
    bool copyUsedThisFrame_ = false;
    // The blending and fog states last set (the fixed states: blending and fog off).
    bool blending_ = false, additive_ = false, fog_ = false;
};

// The device in use (none in tests that draw nothing).
RenderDevice* Device();

// One picture's hold on the device's kept screen copy: put back while the picture would be
// drawn the same, kept again after it is drawn, let go with the holder.
class ScreenCopyHold {
public:
    ScreenCopyHold() = default;
    ~ScreenCopyHold();
    ScreenCopyHold(const ScreenCopyHold&) = delete;
    ScreenCopyHold& operator=(const ScreenCopyHold&) = delete;

    // Copies the picture back while the copy is still this holder's.
    bool Restore(RenderDevice& device) { return stamp_ != 0 && device.RestoreScreen(stamp_); }
    // With `wanted`, keeps what the frame shows so far, unless another picture kept or put
    // back the copy this frame: the copy then stays theirs rather than both copying every
    // frame. True when kept.
    bool Keep(RenderDevice& device, bool wanted);

private:
    uint32_t stamp_ = 0;
};

} // namespace Render
