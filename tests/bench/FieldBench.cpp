// The play field's own work per frame on the shipped first level, with a back end that draws
// nothing (so the figures are the engine's CPU cost, not the driver's):
//   FieldDraw:   drawing the whole screen of the field (backdrop, cells, rim, chips, sun,
//                interface).
//   FieldUpdate: one frame of the field's controllers (observer, chip animations).
#include "NullDevice.h"
#include "core/ControllerManager.h"
#include "core/Services.h"
#include "game/field/FieldGrids.h"
#include "game/field/GameField.h"
#include "render/Font.h"
#include "resources/ResourceManager.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <unistd.h>

namespace {

struct FieldScene {
    NullDevice device;
    Render::FontTable fonts;
    Resources::ResourceManager resources{&fonts};
    Core::ControllerManager controllers;
    std::unique_ptr<Field::GameField> field;

    FieldScene() {
        if (::chdir(ZEPHYRA_GAME_DIR) != 0) {
            return;
        }
        UseRenderServices(device, fonts, resources);
        device.CreateDevice(true);
        resources.LoadResource("resources\\common.xml");
        resources.UploadResourceGroup("Game");
        field = std::make_unique<Field::GameField>("pole1", controllers);
        field->Model().Context().levelName = "Phoenicia_1";
        field->Model().Context().stage = 1;
        field->LoadCurrentLevel("level.xml");
        field->Model().LightAllCells();
        field->Model().StartObserver();
        controllers.Commit();
        device.SetScreenTransforms();
    }
    ~FieldScene() { UseRenderServices(device, fonts, resources); }
};

FieldScene& Scene() {
    static FieldScene scene;
    return scene;
}

void FieldDraw(benchmark::State& state) {
    FieldScene& scene = Scene();
    for (auto _ : state) {
        scene.field->Draw();
    }
    state.counters["squares"] = double(scene.field->Model().Squares().size());
}
BENCHMARK(FieldDraw);

void FieldUpdate(benchmark::State& state) {
    FieldScene& scene = Scene();
    for (auto _ : state) {
        scene.controllers.Update(1.0f / 60.0f);
    }
}
BENCHMARK(FieldUpdate);

} // namespace
