// Fuzz target: the artefact shield's three files. The bytes are "ShieldData.xml", then after a
// NUL "RayGem.xml", then after another NUL "artTexts.xml"; a part left out is a missing file.
// The shield is built on them, accepts an artefact, is pointed at on every slot, runs its gem
// lights and light paths through long and short frames, and is drawn every few frames.
#include "FuzzScreen.h"
#include "game/screens/shield/Shield.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

void WritePart(const char* path, const std::string& bytes, bool present) {
    if (!present) {
        std::remove(path);
        return;
    }
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// A point inside slot n's hit area: the mean of its corners.
Core::Point InsideSlot(int n) {
    static const Core::Point kInside[Screens::Shield::kSlots] = {
        {676, 387}, {645, 334}, {601, 263}, {514, 322}, {452, 369}, {496, 433}, {603, 441}};
    return kInside[n];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzScreen* scene =
        new FuzzScreen("shield_files", {"ShieldGemLight", "flash", "Pergament", "GoldGem", "SkyGem", "SunGem",
                                        "WaterGem", "WeaponGem", "GrassGem", "FireGem"});
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string parts[3];
    bool present[3] = {true, false, false};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? bytes.find('\0', start) : std::string::npos;
        parts[i] = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
        present[i + 1] = true;
    }
    WritePart(Screens::Shield::kDataFile, parts[0], present[0]);
    WritePart(Screens::Shield::kRayGemFile, parts[1], present[1]);
    WritePart(Screens::Shield::kTextsFile, parts[2], present[2]);

    Game::GameInfo info;
    info.AddNewPlayer("Fuzz");
    // The second journey: every slot is placed and the last artefact brings the full glow.
    info.ActiveProfile().maxStage = 7;
    info.ActiveProfile().cycle = 2;
    scene->Install();
    Core::services().gameInfo = &info;
    {
        Screens::Shield shield("Shield", scene->controllers);
        shield.AcceptMessage(Gui::Message("Reset"));
        shield.AcceptMessage(Gui::Message("FadeIn"));
        Gui::Message accept("AcceptArtefact");
        accept.Variables().SetInt("ArtNumber", Screens::Shield::kSlots - 1);
        shield.AcceptMessage(accept);
        for (int frame = 0; frame < 72; ++frame) {
            if (frame % 10 == 5) {
                shield.MouseMove(InsideSlot(frame / 10));
            }
            if (frame == 40) {
                shield.AcceptMessage(Gui::Message("SetTakedArtefact", 2));
                shield.MouseDown(InsideSlot(2));
            }
            // The light paths wait long between their runs; a run steps along its points.
            scene->Frame(frame % 18 == 0 ? 400.0f : 0.1f);
            if (frame % 6 == 0) {
                shield.Draw();
                scene->device.ClearRecords();
            }
        }
        shield.AcceptMessage(Gui::Message("Test"));
        scene->Frame(1.0f);
    }
    Core::services().gameInfo = nullptr;
    scene->Uninstall();
    return 0;
}
