// Fuzz target: the travel map on a level map and level texts of any shape. The bytes are a
// level map, optionally followed by a NUL and a "levelTexts.xml"; the player's place comes from
// the first bytes. The map is built, clicked on every marker, sent every message, run through
// its animations and drawn.
#include "core/ControllerManager.h"
#include "core/Services.h"
#include "game/screens/MapScreen.h"
#include "game/state/GameInfo.h"
#include "game/state/LevelMap.h"
#include "render/Font.h"
#include "support/RecordingRenderDevice.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The editor writes "levelMap.xml" into the current folder: a private one.
struct Scene {
    Render::RecordingRenderDevice device;
    Render::FontTable fonts;
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zephyra_fuzz_map_" + std::to_string(::getpid()));
    Scene() {
        device.CreateDevice(true);
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
    }
    ~Scene() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scene scene;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    const std::string mapText = bytes.substr(0, split);
    const std::string textsText = split == std::string::npos ? std::string() : bytes.substr(split + 1);

    Game::GameInfo info;
    if (!Game::ParseLevelMap(mapText, info.GetLevelMap())) {
        return 0;
    }
    info.AddNewPlayer("Fuzz");
    Game::PlayerProfile& p = info.ActiveProfile();
    auto byte = [&](size_t i) { return i < size ? int(data[i] % 20) - 2 : 1; };
    p.maxStage = byte(0);
    p.maxLevel = byte(1);
    p.stage = byte(2);
    p.level = byte(3);
    p.cycle = byte(4) > 8 ? 2 : 1;
    p.needShowArtefactTip = true;

    Core::services().renderDevice = &scene.device;
    Core::services().fonts = &scene.fonts;
    Core::services().gameInfo = &info;
    {
        Core::ControllerManager controllers;
        Screens::MapScreen map("Map", controllers, byte(5) > 12);
        Screens::LevelTexts texts;
        texts.LoadText(textsText, info.GetLevelMap(), "fuzz");
        for (const Screens::MapScreen::Marker& m : map.Markers()) {
            const int index = map.MarkerIndex(m.stage, m.level);
            const Core::Point at = map.MarkerPosition(index);
            map.MouseMove(at);
            map.MouseDown(at);
            map.MouseMove(Core::Point(at.x + 3, at.y - 2));
            map.MouseUp(at);
            (void)map.LevelTooltip(index, at);
        }
        for (const char* message :
             {"InitAboutText", "ShowArtefactTip", "MoveFlag", "DestroyCountryProgress", "Zephyra",
              "PauseLightPath", "EnableFlagMover", "InitFlagPos", "HideArtefactTip"}) {
            map.AcceptMessage(Gui::Message(message));
            for (int frame = 0; frame < 12; ++frame) {
                controllers.Commit();
                controllers.Update(frame == 6 ? 3.0f : 0.05f);
                map.Draw();
                scene.device.ClearRecords();
            }
        }
        controllers.Clear();
    }
    Core::services().gameInfo = nullptr;
    Core::services().fonts = nullptr;
    Core::services().renderDevice = nullptr;
    return 0;
}
