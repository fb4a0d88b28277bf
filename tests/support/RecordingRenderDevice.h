#pragma once

#include "core/ScreenSize.h"
#include "render/RenderDevice.h"

#include <cstdint>
#include <vector>

namespace Render {

// A device that draws nothing and remembers what it was asked to draw, with the states
// in force for each draw, so drawing rules can be checked without pixels.
class RecordingRenderDevice : public RenderDevice {
public:
    struct Draw {
        bool list = false; // triangle list (a batch) rather than a strip
        std::vector<Vertex> vertices;
        Matrix world, projection, texture;
        uint32_t textureHandle = 0;
        bool mask = false, clamp = false, smooth = false;
        bool blending = false;
        int blendMode = kBlendNormal;
        bool fog = false;
        bool depthTest = false;
        int viewportX = 0, viewportY = 0, viewportW = Core::kScreenWidth, viewportH = Core::kScreenHeight;

        // Where vertex i lands in the units of the current screen space (bottom-left
        // origin), after the world and projection transforms, the half-unit shift undone.
        void Placed(int i, float& x, float& y) const;
    };

    RecordingRenderDevice();

    std::vector<Draw> draws;
    int frames = 0; // presented frames
    int clears = 0;
    uint32_t lastClearColor = 0;
    std::vector<uint32_t> createdTextures;
    std::vector<uint32_t> releasedTextures;
    std::vector<std::vector<uint8_t>> uploadedPixels; // bytes of each created texture
    // Whether the device offers a kept screen copy (off by default, as before it existed),
    // and how often one was kept and put back.
    bool keepsScreen = false;
    int screensKept = 0;
    int screensRestored = 0;

    void ClearRecords();

protected:
    void OnCreate() override {}
    void OnRelease() override {}
    void OnFixedStates() override;
    void OnClear(uint32_t argb) override;
    void OnPresent() override { ++frames; }
    void OnTransform(int, const Matrix&) override {}
    void OnViewport(const Viewport& vp) override { viewport_ = vp; }
    void OnBlendEnabled(bool enabled) override { blending_ = enabled; }
    void OnBlendMode(int mode) override { blendMode_ = mode; }
    void OnFog(bool enabled) override { fog_ = enabled; }
    void OnDepthTest() override { depthTest_ = true; }
    uint32_t OnCreateTexture(const Texture& texture, const uint8_t* pixels) override;
    void OnReleaseTexture(uint32_t handle) override { releasedTextures.push_back(handle); }
    void OnBindTexture(const TextureState& state) override { bound_ = state; }
    void OnDrawStrip(const Vertex* vertices, int count) override { Record(vertices, count, false); }
    void OnDrawList(const Vertex* vertices, int count) override { Record(vertices, count, true); }
    bool OnKeepScreen() override {
        screensKept += keepsScreen ? 1 : 0;
        return keepsScreen;
    }
    void OnRestoreScreen() override { ++screensRestored; }

private:
    void Record(const Vertex* vertices, int count, bool list);

    Viewport viewport_;
    TextureState bound_;
    bool blending_ = false;
    int blendMode_ = kBlendNormal;
    bool fog_ = false;
    bool depthTest_ = false;
    uint32_t nextHandle_ = 1;
};

} // namespace Render
