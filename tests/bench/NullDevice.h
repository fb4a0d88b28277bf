#pragma once

#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <benchmark/benchmark.h>

// A device whose back end does nothing, so a benchmark measures the engine's own work.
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
    uint32_t OnCreateTexture(const Render::Texture&, const uint8_t*) override { return 1; }
    void OnReleaseTexture(uint32_t) override {}
    void OnBindTexture(const TextureState&) override {}
    void OnDrawStrip(const Render::Vertex* v, int) override { benchmark::DoNotOptimize(v); }
    void OnDrawList(const Render::Vertex* v, int) override { benchmark::DoNotOptimize(v); }
};
