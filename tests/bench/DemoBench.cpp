// Demo play, the project's standard performance scene: the play field plays a level of the
// shipped data by itself (its cursor, swaps, falls, particle effects), one frame being the
// controllers' update and the drawing of the whole field, on a back end that records what it
// is asked to do and draws nothing (the engine's CPU cost, not the driver's).
//   DemoFrame/<stage>: 600 frames of 1/60 s per iteration, after ten seconds of warm-up.
// Counters: frames per second and CPU milliseconds per frame (process time), draw calls,
// texture switches and allocations per frame, squares on the field.
#include "NullDevice.h"
#include "core/ControllerManager.h"
#include "core/Services.h"
#include "effects/EffectObserver.h"
#include "effects/ParticleLibrary.h"
#include "game/field/GameField.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"
#include "render/Font.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <unistd.h>

long BenchAllocations();

namespace {

struct DemoScene {
    NullDevice device;
    long draws = 0; // summed over the frames drawn, as the device counts them
    long switches = 0;
    Render::FontTable fonts;
    Resources::ResourceManager resources{&fonts};
    Effects::ParticleLibrary particles;
    Effects::RunningEffects running;
    Core::ControllerManager controllers;
    Game::GameInfo info;
    std::unique_ptr<Field::GameField> field;

    explicit DemoScene(int stage) {
        if (::chdir(ZEPHYRA_GAME_DIR) != 0) {
            return;
        }
        UseRenderServices(device, fonts, resources);
        Core::services().particles = &particles;
        Core::services().runningEffects = &running;
        Core::services().gameInfo = &info;
        Core::services().controllers = &controllers;
        device.CreateDevice(true);
        resources.LoadResource("resources\\common.xml");
        resources.UploadResourceGroup("Common");
        resources.UploadResourceGroup("Game");
        particles.LoadParticles("Particles.xml");
        particles.LoadEffects("Effects.xml");
        controllers.AddController(std::make_unique<Effects::EffectObserver>(running));
        info.LoadLevelMap();
        info.AddNewPlayer("Bench");
        field = std::make_unique<Field::GameField>("pole1", controllers);
        field->AcceptMessage(Gui::Message("RunDemo", stage));
        controllers.Commit();
        device.SetScreenTransforms();
        for (int i = 0; i < 600; ++i) {
            Frame();
        }
    }
    ~DemoScene() {
        field.reset();
        controllers.Clear();
        Core::services().controllers = nullptr;
        Core::services().gameInfo = nullptr;
        Core::services().particles = nullptr;
        Core::services().runningEffects = nullptr;
        UseRenderServices(device, fonts, resources);
    }
    void Frame() {
        controllers.Commit();
        controllers.Update(1.0f / 60.0f);
        controllers.Commit();
        device.BeginFrame();
        field->DrawTree();
        device.EndFrame();
        draws += device.LastFrameCounts().drawCalls;
        switches += device.LastFrameCounts().textureSwitches;
    }
};

void DemoFrame(benchmark::State& state) {
    DemoScene scene(int(state.range(0)));
    constexpr int kFrames = 600;
    long frames = 0, draws = 0, switches = 0, allocations = 0;
    double cpu = 0;
    for (auto _ : state) {
        const long d0 = scene.draws, s0 = scene.switches, a0 = BenchAllocations();
        const std::clock_t c0 = std::clock();
        for (int i = 0; i < kFrames; ++i) {
            scene.Frame();
        }
        cpu += double(std::clock() - c0) / CLOCKS_PER_SEC;
        draws += scene.draws - d0;
        switches += scene.switches - s0;
        allocations += BenchAllocations() - a0;
        frames += kFrames;
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_frame"] = 1000.0 * cpu / double(frames);
    state.counters["draws_per_frame"] = double(draws) / double(frames);
    state.counters["tex_switches_per_frame"] = double(switches) / double(frames);
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["squares"] = double(scene.field->Model().Squares().size());
    state.counters["moves"] = double(scene.field->Model().GetScoring().moveCounter);
}
BENCHMARK(DemoFrame)->Arg(1)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);

} // namespace
