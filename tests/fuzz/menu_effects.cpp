// Fuzz target: "MenuEffects.xml", the main menu's seaweed, fish tracks and country gems. The
// menu is built on the file, played through its gem effects, the high-score panel and a few
// fish track switches, and drawn every few frames.
#include "FuzzScreen.h"
#include "game/screens/menu/MenuEffect.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"

#include <cstdint>
#include <cstdio>

namespace {

// The menu reads its file by this name from the working folder.
const char kFile[] = "MenuEffects.xml";

void WriteFile(const char* path, const uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzScreen* scene =
        new FuzzScreen("menu_effects", {"MENU_MASK", "COLONADA", "VODOR", "HISCORE_PANEL"});
    WriteFile(kFile, data, size);
    Game::GameInfo info;
    info.AddNewPlayer("Fuzz");
    info.ActiveProfile().maxStage = 5;
    info.ActiveProfile().menuParam1 = 2;
    scene->Install();
    Core::services().gameInfo = &info;
    {
        Screens::MenuEffect menu("MenuEffect", scene->controllers);
        const char* messages[] = {"SyncGems", "EndSyncGems", "GemEffect", "EndGemEffects"};
        for (int frame = 0; frame < 60; ++frame) {
            if (frame % 15 == 0) {
                menu.AcceptMessage(Gui::Message(messages[frame / 15]));
            }
            if (frame == 5) {
                menu.AcceptMessage(Gui::Message("HiscoreTick", 1));
            }
            // Long frames carry the high-score panel and the fish tracks through their changes.
            scene->Frame(frame % 10 == 9 ? 12.0f : 0.05f);
            if (frame % 6 == 0) {
                menu.Draw();
                scene->device.ClearRecords();
            }
        }
    }
    Core::services().gameInfo = nullptr;
    scene->Uninstall();
    return 0;
}
