// Fuzz target: the travel map on a level map and level texts of any shape. The bytes are a
// level map, optionally followed by a NUL and a "levelTexts.xml"; the player's place comes from
// the first bytes. The map is built, clicked on markers spread over it, sent every message, run
// through its animations and drawn.
//
// Speed: every pointer event looks through all markers, so clicking each of them made an input
// cost the square of its markers; a dozen spread over the map (the first and the last among
// them) reach the same code. In the editor each release saves the map and flushes it to disk,
// so there only one marker is dragged, and the private folder is on a memory file system
// where there is one. A third of the frames are drawn.
#include "core/ControllerManager.h"
#include "core/Services.h"
#include "game/screens/map/MapScreen.h"
#include "game/state/GameInfo.h"
#include "game/state/LevelMap.h"
#include "render/Font.h"
#include "support/RecordingRenderDevice.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kClickedMarkers = 12;

std::filesystem::path PrivateFolderBase() {
    std::error_code error;
    const std::filesystem::path memory("/dev/shm");
    if (std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0) {
        return memory;
    }
    return std::filesystem::temp_directory_path();
}

// The editor writes "levelMap.xml" into the current folder: a private one.
struct Scene {
    Render::RecordingRenderDevice device;
    Render::FontTable fonts;
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path folder = PrivateFolderBase() / ("zephyra_fuzz_map_" + std::to_string(::getpid()));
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
        const size_t count = map.Markers().size();
        // In the editor the current level's marker is the one dragged: the flag standing on it
        // then has a way to go when it is sent on.
        const int current = map.MarkerIndex(p.stage - 1, p.level - 1);
        const size_t dragged = current >= 0 ? size_t(current) : 0;
        std::vector<size_t> picked;
        for (size_t i = 0; i < count; i += std::max<size_t>(1, count / kClickedMarkers)) {
            picked.push_back(i);
        }
        for (size_t last : {count - 1, dragged}) {
            if (count > 0 && std::find(picked.begin(), picked.end(), last) == picked.end()) {
                picked.push_back(last);
            }
        }
        for (size_t i : picked) {
            // A release in the editor builds the markers again: take a copy.
            const Screens::MapScreen::Marker m = map.Markers()[i];
            const int index = map.MarkerIndex(m.stage, m.level);
            const Core::Point at = map.MarkerPosition(index);
            map.MouseMove(at);
            if (!map.Editor() || i == dragged) {
                map.MouseDown(at);
                // Farther than the flag snaps, so a dragged current marker leaves it a way to go.
                map.MouseMove(Core::Point(at.x + 30, at.y - 20));
                map.MouseUp(at);
            }
            (void)map.LevelTooltip(index, at);
        }
        for (const char* message :
             {"InitAboutText", "ShowArtefactTip", "MoveFlag", "DestroyCountryProgress", "Zephyra",
              "PauseLightPath", "EnableFlagMover", "InitFlagPos", "HideArtefactTip"}) {
            map.AcceptMessage(Gui::Message(message));
            for (int frame = 0; frame < 12; ++frame) {
                controllers.Commit();
                controllers.Update(frame == 6 ? 3.0f : 0.05f);
                // Drawn on a third of the frames, the one after the long frame among them.
                if (frame % 3 == 0) {
                    map.Draw();
                    scene.device.ClearRecords();
                }
            }
        }
        controllers.Clear();
    }
    Core::services().gameInfo = nullptr;
    Core::services().fonts = nullptr;
    Core::services().renderDevice = nullptr;
    return 0;
}
