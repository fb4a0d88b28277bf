// Fuzz target: "mults.xml", the story scenes with their layers and objects. Every scene read
// is uploaded, played for a second of stepped time, drawn on a recording device and released.
#include "FuzzQuiet.h"
#include "core/Services.h"
#include "game/screens/scenes/SceneLibrary.h"
#include "support/RecordingRenderDevice.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    Render::RecordingRenderDevice device;
    device.CreateDevice(true);
    Core::services().renderDevice = &device;
    {
        Screens::SceneLibrary library;
        if (library.LoadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml")) {
            for (const auto& entry : library.Scenes()) {
                Screens::Scene& scene = *entry.second;
                scene.UploadResources();
                for (int frame = 0; frame < 25; ++frame) {
                    scene.Advance(0.04f);
                }
                scene.Draw(device);
                scene.RestartEffects();
                scene.ReleaseResources();
            }
        }
    }
    Core::services().renderDevice = nullptr;
    return 0;
}
