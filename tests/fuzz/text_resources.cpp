// Fuzz target: a text-resource file ("text\*.xml"), its variables and its blocks laid out.
#include "FuzzQuiet.h"
#include "core/Services.h"
#include "gui/TextResources.h"
#include "support/RecordingRenderDevice.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    // The device is made for the first input and deliberately never deleted, so all later inputs
    // share it.
    static Render::RecordingRenderDevice* device = [] {
        auto* d = new Render::RecordingRenderDevice();
        d->CreateDevice(true);
        return d;
    }();
    Core::services().renderDevice = device;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Gui::TextResources texts;
    texts.LoadText(bytes, "fuzz.xml");
    texts.SetVariable("MaxCountry", "3");
    // An empty variable name is set on purpose, as an edge case for the substitutions below.
    texts.SetVariable("", "empty");
    for (const auto& [id, text] : texts.Strings()) {
        texts.Substitute(text);
    }
    for (const auto& [id, block] : texts.Blocks()) {
        Gui::TextBlock substituted;
        // The result goes into a separate block; the stored one is const here and is drawn as it
        // was loaded.
        texts.SubstituteBlock(block, substituted);
        block.Draw(Core::Point(10, 500), Core::Color());
    }
    // A file only adds: loading it twice changes nothing.
    size_t strings = texts.Strings().size();
    size_t blocks = texts.Blocks().size();
    texts.LoadText(bytes, "fuzz.xml");
    // Only the counts are compared, so changed contents under the same ids would go unnoticed.
    if (texts.Strings().size() != strings || texts.Blocks().size() != blocks) {
        std::abort();
    }
    // The device outlives this call, so its records would otherwise pile up from input to input.
    device->ClearRecords();
    Core::services().renderDevice = nullptr;
    return 0;
}
