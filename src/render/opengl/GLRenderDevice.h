#pragma once

#include "render/RenderDevice.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Render {

// The render device on OpenGL 2.1 fixed function. It expects a current context whose
// draw target is 800 x 600 pixels. Consecutive quads that share every state are drawn
// together as one triangle list, which rasterises exactly the same triangles.
class GLRenderDevice : public RenderDevice {
public:
    GLRenderDevice();
    ~GLRenderDevice() override;

    // Writes the driver, description and version lines of the adapter to the log.
    void DescribeAdapter() override;

    // Called by EndFrame to show the finished picture (the window's buffer swap).
    void SetPresenter(std::function<void()> presenter) { presenter_ = std::move(presenter); }

    // Reads a rectangle of the draw target as RGBA bytes, top row first; x, y from the
    // top-left corner.
    void ReadPixels(int x, int y, int w, int h, uint8_t* rgba);

    // Draws what is waiting in the quad batch.
    void Flush();

    // A new 800 x 600 texture to draw into, in the layout of a window's pixels (BGRA): a
    // software driver copies between such pictures as plain memory instead of drawing them.
    // The texture bound before stays bound.
    static unsigned CreateScreenTexture();

protected:
    void OnCreate() override;
    void OnRelease() override;
    void OnFixedStates() override;
    void OnClear(uint32_t argb) override;
    void OnPresent() override;
    void OnTransform(int mode, const Matrix& m) override;
    void OnViewport(const Viewport& vp) override;
    void OnBlendEnabled(bool enabled) override;
    void OnBlendMode(int mode) override;
    void OnFog(bool enabled) override;
    void OnDepthTest() override;
    uint32_t OnCreateTexture(const Texture& texture, const uint8_t* pixels) override;
    void OnReleaseTexture(uint32_t handle) override;
    void OnBindTexture(const TextureState& state) override;
    void OnDrawStrip(const Vertex* vertices, int count) override;
    void OnDrawList(const Vertex* vertices, int count) override;
    bool OnKeepScreen() override;
    void OnRestoreScreen() override;
    void OnForgetScreen() override;

private:
    struct GLVertex {
        float x, y, z;
        uint8_t rgba[4];
        float u, v;
        float fog;
    };

    void Stage(const Vertex& in, GLVertex& out) const;
    void ApplyMatrices();
    void DrawNow(const Vertex* vertices, int count, unsigned primitive);
    void Submit(const GLVertex* vertices, int count, unsigned primitive);
    // Copies the whole 800 x 600 picture between the bound draw target and the kept copy.
    void CopyScreen(bool toKept);

    std::function<void()> presenter_;
    std::vector<GLVertex> pending_; // quads waiting, six vertices each
    std::vector<GLVertex> scratch_; // strips and batches drawn at once
    Matrix world_, view_, projection_, texture_;
    Matrix toClip_; // world * view * projection, for fog depth
    bool matricesDirty_ = true;
    Viewport viewport_;
    bool fog_ = false;
    bool blending_ = false;
    int blendMode_ = -1;
    TextureState bound_;
    bool anyBound_ = false;
    unsigned emptyTexture_ = 0;
    bool canKeepScreen_ = false; // framebuffer objects are offered
    unsigned keptFramebuffer_ = 0, keptColor_ = 0;
};

} // namespace Render
