// Drawing throughput of the render device, headless (Mesa llvmpipe).
//   FrameOfQuads/N: one whole frame of N textured, alpha-blended 64 x 64 quads, presented
//                   and finished; "fps" is what such frames allow.
//   QuadOnOpenGL:   CPU time per quad inside the OpenGL device (vertex building, staging,
//                   submission in batches), rasterisation left out as far as possible.
//   QuadFrontEnd:   CPU time per quad of the device's own front end with a back end that
//                   does nothing.
#include "BenchWindow.h"
#include "NullDevice.h"
#include "core/Services.h"
#include "platform/Window.h"
#include "render/DecodeBuffers.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "render/opengl/GLDisplay.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::unique_ptr<Render::Texture> SpriteTexture() {
    auto texture = std::make_unique<Render::Texture>();
    uint8_t* p = Render::Buffers().First();
    for (int i = 0; i < 64 * 64; ++i) {
        p[i * 4 + 0] = uint8_t(i);
        p[i * 4 + 1] = uint8_t(i >> 4);
        p[i * 4 + 2] = 0xC0;
        p[i * 4 + 3] = uint8_t(i % 64 < 32 ? 0xFF : 0x80); // half opaque, half translucent
    }
    texture->image.width = texture->image.height = 64;
    texture->image.bytesPerPixel = 4;
    texture->image.hasAlpha = true;
    Render::Upload(*texture, false);
    return texture;
}

void DrawQuads(Render::RenderDevice& device, Render::Texture& texture, int count) {
    device.BindTexture(texture);
    for (int i = 0; i < count; ++i) {
        device.SetColor(0xFFFFFFFF - uint32_t(i & 0x3F));
        device.DrawQuad(float((i * 37) % 736), float((i * 53) % 536), 64, 64);
    }
}

void FrameOfQuads(benchmark::State& state) {
    Render::GLRenderDevice& device = SharedDisplay().Device();
    auto texture = SpriteTexture();
    int count = int(state.range(0));
    uint8_t pixel[4];
    for (auto _ : state) {
        device.BeginFrame();
        device.SetScreenTransforms();
        device.EnableBlending(true);
        device.SetBlendMode(Render::kBlendNormal);
        DrawQuads(device, *texture, count);
        device.RestoreTransforms();
        device.EndFrame();
        device.ReadPixels(0, 0, 1, 1, pixel); // waits until the frame is really drawn
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["quads"] = count;
}
BENCHMARK(FrameOfQuads)
    ->Arg(0)
    ->Arg(250)
    ->Arg(500)
    ->Arg(600)
    ->Arg(650)
    ->Arg(750)
    ->Arg(1000)
    ->Arg(1500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void QuadOnOpenGL(benchmark::State& state) {
    Render::GLRenderDevice& device = SharedDisplay().Device();
    auto texture = SpriteTexture();
    device.BeginFrame();
    device.SetScreenTransforms();
    device.EnableBlending(true);
    device.BindTexture(*texture);
    // Quads of one pixel, so the cost measured is ours and the driver's, not the fill.
    int i = 0;
    for (auto _ : state) {
        device.SetColor(0xFFFFFFFF - uint32_t(i & 0x3F));
        device.DrawQuad(float(i % 700), float(i % 500), 1, 1);
        ++i;
    }
    device.Flush();
    device.RestoreTransforms();
    device.EndFrame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(QuadOnOpenGL);

void QuadFrontEnd(benchmark::State& state) {
    NullDevice device;
    device.CreateDevice(true);
    int i = 0;
    for (auto _ : state) {
        device.SetColor(0xFFFFFFFF - uint32_t(i & 0x3F));
        device.DrawQuad(float(i % 700), float(i % 500), 64, 64);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(QuadFrontEnd);

} // namespace
