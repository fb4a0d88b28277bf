// The travel map's own work per frame on the shipped map, with a back end that draws nothing
// (the engine's CPU cost, not the driver's), for a player half-way round the voyage with the
// pointer resting on a marker (its tooltip shown):
//   MapDraw:    drawing the whole map (sea, markers, plates, flag, texts, tooltip).
//   MapAdvance: one frame of the map's clocks (waves, light path, texts, plate).
// Counter: allocations per frame of both together (operator new counted by ParticleBench).
#include "NullDevice.h"
#include "core/ControllerManager.h"
#include "core/Services.h"
#include "game/screens/map/MapScreen.h"
#include "game/state/GameInfo.h"
#include "render/Font.h"
#include "resources/ResourceManager.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <unistd.h>

long BenchAllocations();

namespace {

struct MapScene {
    NullDevice device;
    Render::FontTable fonts;
    Resources::ResourceManager resources{&fonts};
    Core::ControllerManager controllers;
    Game::GameInfo info;
    std::unique_ptr<Screens::MapScreen> map;

    MapScene() {
        if (::chdir(ZEPHYRA_GAME_DIR) != 0) {
            return;
        }
        UseRenderServices(device, fonts, resources);
        Core::services().gameInfo = &info;
        device.CreateDevice(true);
        resources.LoadResource("resources\\common.xml");
        resources.LoadResource("resources\\map.xml");
        resources.UploadResourceGroup("Map");
        info.LoadLevelMap();
        info.BuildLayoutSummary();
        info.AddNewPlayer("Bench");
        Game::PlayerProfile& p = info.ActiveProfile();
        p.stage = p.maxStage = 4;
        p.level = 6;
        p.maxLevel = 9;
        map = std::make_unique<Screens::MapScreen>("Map", controllers);
        controllers.Commit();
        device.SetScreenTransforms();
        const Game::MapLevel& resting = info.GetLevelMap()[1].levels[3];
        map->MouseMove(Core::Point(resting.x, resting.y));
        for (int i = 0; i < 60; ++i) {
            map->Advance(1.0f / 60.0f, true);
        }
    }
    ~MapScene() {
        map.reset();
        Core::services().gameInfo = nullptr;
        UseRenderServices(device, fonts, resources);
    }
};

MapScene& Scene() {
    static MapScene scene;
    return scene;
}

void MapDraw(benchmark::State& state) {
    MapScene& scene = Scene();
    const long before = BenchAllocations();
    for (int frame = 0; frame < 100; ++frame) {
        scene.map->Advance(1.0f / 60.0f, true);
        scene.map->Draw();
    }
    const double allocationsPerFrame = double(BenchAllocations() - before) / 100.0;
    for (auto _ : state) {
        scene.map->Draw();
    }
    state.counters["allocs_per_frame"] = allocationsPerFrame;
    state.counters["markers"] = double(scene.map->Markers().size());
}
BENCHMARK(MapDraw);

void MapAdvance(benchmark::State& state) {
    MapScene& scene = Scene();
    for (auto _ : state) {
        scene.map->Advance(1.0f / 60.0f, true);
    }
}
BENCHMARK(MapAdvance);

} // namespace
