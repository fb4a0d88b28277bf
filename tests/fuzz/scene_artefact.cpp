// Fuzz target: "Artefact.xml" as the scenes read it: the artefact object of a scene chooses
// each country in turn, takes that country's folder and pieces from the file, and its pieces
// fly together and are drawn. One folder the seeds name holds a picture; the others fall back
// to the shared relic.
#include "FuzzScreen.h"
#include "game/screens/scenes/SceneObjects.h"
#include "platform/PngFile.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace {

// The object reads the file by this name from the working folder.
const char kFile[] = "Artefact.xml";

void WriteFile(const char* path, const uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzScreen* scene = [] {
        auto* made = new FuzzScreen("scene_artefact", {"SceneRelic", "PhoeniciaBG", "TroyBG"});
        std::filesystem::create_directories("scene_artefact");
        uint8_t pixels[32 * 32 * 4] = {};
        Platform::WritePng("scene_artefact/full.png", 32, 32, pixels);
        return made;
    }();
    WriteFile(kFile, data, size);
    scene->Install();
    {
        Screens::ArtefactObject artefact("Artefact");
        artefact.Do("3"); // chosen before the scene's pictures are taken
        artefact.UploadResources("fuzz");
        for (const char* command : {"0", "1", "1", "2", "4", "5", "6", "7", "-1", "x", "", "3"}) {
            artefact.Do(command);
            for (int frame = 0; frame < 4; ++frame) {
                artefact.Advance(frame == 3 ? 2.0f : 0.3f);
                artefact.Draw(scene->device);
                scene->device.ClearRecords();
            }
        }
        artefact.ReleaseResources();
        artefact.Do("0");
        artefact.Draw(scene->device);
    }
    scene->Uninstall();
    return 0;
}
