// Particles per frame, headless: N emitters of 300 particles drawn as 16 x 16 sprites, all
// born and respawning, advanced by 1/60 s and drawn each frame.
//   ParticlesCpu/N:   simulation and drawing with a back end that draws nothing: the engine's
//                     own CPU cost. Counters: draw calls and allocations per frame, CPU
//                     microseconds per 1000 particles.
//   ParticlesFrame/N: the same through the OpenGL device (Mesa llvmpipe), a whole frame
//                     presented and finished; "fps" is what such frames allow.
// This file counts every operator new of the benchmark program, to show that a frame of
// particles allocates nothing.
#include "BenchWindow.h"
#include "NullDevice.h"
#include "core/Random.h"
#include "core/Services.h"
#include "effects/EffectList.h"
#include "effects/ParticleLibrary.h"
#include "platform/PngFile.h"
#include "support/ScopedServices.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

// The replacements pair malloc with free themselves; GCC cannot see that through inlining.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long> allocations{0};
}

// For the other benchmarks of this program.
long BenchAllocations() {
    return allocations.load();
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kParticles = 300;
constexpr float kFrame = 1.0f / 60.0f;

// A device that counts its draw calls and draws nothing.
class CountingDevice : public NullDevice {
public:
    long lists = 0;

protected:
    void OnDrawList(const Render::Vertex* v, int count) override {
        ++lists;
        NullDevice::OnDrawList(v, count);
    }
};

// A library with one emitter of 300 particles whose sprite is a 16 x 16 picture on disk,
// uploaded to the device in use.
std::unique_ptr<Effects::ParticleLibrary> MakeLibrary() {
    {
        const std::string sprite =
            (std::filesystem::temp_directory_path() / "zephyra_bench_sprite.png").string();
        std::vector<uint8_t> rgba(16 * 16 * 4);
        for (int i = 0; i < 16 * 16; ++i) {
            const int x = i % 16 - 8, y = i / 16 - 8;
            rgba[size_t(i) * 4 + 0] = rgba[size_t(i) * 4 + 1] = rgba[size_t(i) * 4 + 2] = 0xFF;
            rgba[size_t(i) * 4 + 3] = uint8_t(std::max(0, 255 - (x * x + y * y) * 4));
        }
        Platform::WritePng(sprite, 16, 16, rgba.data());
        auto made = std::make_unique<Effects::ParticleLibrary>();
        made->LoadParticlesText(
            "<P><ParticleSystem name=\"s\" texture=\"" + sprite + "\" numOfParticles=\"" +
                std::to_string(kParticles) +
                "\" lifeInitial=\"1\" lifeVariation=\"0.3\" startTime=\"1\">"
                "<Param name=\"x\" variation=\"4\" dVariation=\"60\"/>"
                "<Param name=\"y\" variation=\"4\" d=\"20\" dVariation=\"60\"/>"
                "<Param name=\"size\"><spline><key initial=\"6\"/><key initial=\"8\"/>"
                "<key initial=\"3\"/></spline></Param>"
                "<Param name=\"angle\" variation=\"180\" dVariation=\"90\"/>"
                "<Param name=\"red\" initial=\"255\"/><Param name=\"green\" initial=\"200\" "
                "variation=\"50\"/><Param name=\"blue\" initial=\"120\" d=\"-60\"/>"
                "<Param name=\"alpha\"><spline><key initial=\"0\"/><key initial=\"255\"/>"
                "<key initial=\"0\"/></spline></Param></ParticleSystem></P>",
            "bench");
        made->LoadEffectsText("<E><Effect name=\"e\"><ParticleSystem name=\"s\"/></Effect></E>", "bench");
        return made;
    }
}

// N running effects of one emitter each, spread over the screen, warmed up for two seconds.
struct Scene {
    std::unique_ptr<Effects::ParticleLibrary> library = MakeLibrary();
    Effects::RunningEffects running;
    Effects::EffectList owner;

    explicit Scene(int emitters) {
        Core::Seed(1);
        for (int i = 0; i < emitters; ++i) {
            Effects::ParticleEffect* effect = library->Create("e", owner, &running);
            effect->posX = 80.0f + float(i % 5) * 160.0f;
            effect->posY = 90.0f + float(i / 5) * 140.0f;
            effect->Reset();
        }
        for (int frame = 0; frame < 120; ++frame) {
            running.Update(kFrame);
        }
    }
    void Frame(Render::RenderDevice& device) {
        running.Update(kFrame);
        owner.Draw(device);
    }
};

void ParticlesCpu(benchmark::State& state) {
    const int emitters = int(state.range(0));
    CountingDevice device;
    device.CreateDevice(true);
    // Made before the scene, so the scene gives its sprite back to this device before the
    // services are put back.
    TestSupport::ScopedServices scoped;
    Core::services().renderDevice = &device;
    Scene scene(emitters);

    // Allocations and draw calls of 100 frames, outside the timing.
    device.lists = 0;
    const long before = allocations.load();
    for (int frame = 0; frame < 100; ++frame) {
        scene.Frame(device);
    }
    const double allocationsPerFrame = double(allocations.load() - before) / 100.0;
    const double drawsPerFrame = double(device.lists) / 100.0;

    for (auto _ : state) {
        scene.Frame(device);
    }
    const double particles = double(emitters) * kParticles;
    state.counters["draws_per_frame"] = drawsPerFrame;
    state.counters["allocs_per_frame"] = allocationsPerFrame;
    state.counters["particles"] = particles;
    state.counters["us_per_1000"] =
        benchmark::Counter(particles / 1000.0 * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ParticlesCpu)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

void ParticlesFrame(benchmark::State& state) {
    Render::GLRenderDevice& device = SharedDisplay().Device();
    Core::services().renderDevice = &device;
    Scene scene(int(state.range(0)));
    uint8_t pixel[4];
    long frameAllocations = 0;
    long frames = 0;
    for (auto _ : state) {
        const long before = allocations.load();
        device.BeginFrame();
        device.SetScreenTransforms();
        scene.Frame(device);
        device.RestoreTransforms();
        device.EndFrame();
        frameAllocations += allocations.load() - before;
        device.ReadPixels(0, 0, 1, 1, pixel); // waits until the frame is really drawn
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = frames > 0 ? double(frameAllocations) / double(frames) : 0.0;
    state.counters["particles"] = double(state.range(0)) * kParticles;
}
BENCHMARK(ParticlesFrame)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
