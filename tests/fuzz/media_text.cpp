// Fuzz target: the media text file ("mediaText.xml"), played through a whole pass and drawn
// letter by letter in a font that has some of its characters.
#include "FuzzQuiet.h"
#include "core/Services.h"
#include "game/screens/splash/MediaText.h"
#include "render/Font.h"
#include "support/RecordingRenderDevice.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// The device and the font table are built on the first input and reused, while the text is new
// each time. A rejected file does not end the run: its empty text is still drawn and advanced.
// Each pass checks the letters' opacity before drawing them, then moves time on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceMessageBoxes();
    static Render::RecordingRenderDevice* device = [] {
        auto* d = new Render::RecordingRenderDevice();
        d->CreateDevice(true);
        return d;
    }();
    static Render::FontTable* fonts = [] {
        auto* table = new Render::FontTable();
        Render::FontDescription d;
        Render::ParseFontDescription("ascent = 16\ndescent = 4\nheight = 20\nxOffset = 0\nyOffset = 0\n"
                                     "numChars = 2\nchar = 97; A = 0; B = 8; C = 0; x = 0; y = 0;\n"
                                     "char = 98; A = 0; B = 8; C = 0; x = 8; y = 0;\n",
                                     1.0f, d);
        d.name = "F";
        // The description is moved from here, so its name has to be set before this call.
        table->RegisterFont(std::move(d), 2.0f, -100);
        return table;
    }();
    Core::services().renderDevice = device;
    Core::services().fonts = fonts;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Screens::MediaText text;
    if (!text.LoadText(bytes, "fuzz.xml") && !text.Empty()) {
        std::abort(); // a rejected file leaves no text
    }
    // Six steps of 0.9 check the letters at 0, 0.9 and so on up to 4.5; the state after the last
    // step is not checked.
    for (int frame = 0; frame < 6; ++frame) {
        for (int i = 0; i < text.LetterCount(); ++i) {
            const int alpha = text.LetterAlpha(i);
            if (alpha < 0 || alpha > 255) {
                std::abort();
            }
        }
        text.Draw(*device, *fonts);
        text.Advance(0.9f);
    }
    // The device is shared between inputs, so the records of all six draws are dropped before the
    // next one.
    device->ClearRecords();
    Core::services().renderDevice = nullptr;
    Core::services().fonts = nullptr;
    return 0;
}
