#pragma once

#include "core/Services.h"
#include "render/Font.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"

#include <benchmark/benchmark.h>

// A device whose back end does nothing, so a benchmark measures the engine's own work. It
// counts its draw calls as a real back end does (the device counts texture switches itself).
class NullDevice : public Render::RenderDevice {
protected:
    void OnCreate() override {}
    void OnRelease() override {}
    void OnFixedStates() override {}
    void OnClear(uint32_t) override {}
    void OnPresent() override {}
    void OnTransform(int, const Render::Matrix&) override {}
    void OnViewport(const Viewport&) override {}
    void OnBlendEnabled(bool) override {}
    void OnBlendMode(int) override {}
    void OnFog(bool) override {}
    void OnDepthTest() override {}
    // Each texture its own handle, so changes of texture count as they would on a driver.
    uint32_t OnCreateTexture(const Render::Texture&, const uint8_t*) override { return ++handles_; }
    void OnReleaseTexture(uint32_t) override {}
    void OnBindTexture(const TextureState&) override {}
    void OnDrawStrip(const Render::Vertex* v, int) override {
        benchmark::DoNotOptimize(v);
        CountDrawCall();
    }
    void OnDrawList(const Render::Vertex* v, int) override {
        benchmark::DoNotOptimize(v);
        CountDrawCall();
    }

private:
    uint32_t handles_ = 0;
};

// Points the drawing services at a scene's own device, fonts and resources. Scenes call it when
// they are made and again when they go, so their pictures are given back to their own device
// whichever scene set the services last (the static scenes go at exit, in reverse order).
inline void UseRenderServices(NullDevice& device, Render::FontTable& fonts,
                              Resources::ResourceManager& resources) {
    Core::services().renderDevice = &device;
    Core::services().fonts = &fonts;
    Core::services().resources = &resources;
}
