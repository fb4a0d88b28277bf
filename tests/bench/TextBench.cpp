// Text layout cost of the font table, with a back end that draws nothing.
//   BuildText/N:  laying out (and measuring) a text of N glyphs.
//   DrawText/N:   the same text drawn: transforms, layout, staging of the vertices.
#include "NullDevice.h"
#include "core/Services.h"
#include "render/Font.h"
#include "render/RenderDevice.h"
#include "support/ScopedServices.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Both benchmarks share this one table. The static initialiser runs on the first call only, so the
// font is parsed and registered once, however often the library calls a benchmark function; the
// font is selected anew on each call.
Render::FontTable& BenchFonts() {
    static Render::FontTable fonts;
    static bool registered = [] {
        Render::FontDescription description;
        description.name = "bench";
        std::string text = "ascent = 15\ndescent = 5\nheight = 20\nxOffset = 1\nyOffset = 1\nnumChars = 95\n";
        // Codes 32 to 126 make the 95 glyphs that numChars announces, so change both together.
        // Cells lie 16 to a row, 16 apart across and 24 down: 'A' (65) gets x = 16, y = 96, and
        // the last row starts at y = 168, inside the 256 x 256 texture.
        for (int c = 32; c < 127; ++c) {
            text += "char = " + std::to_string(c) +
                    "; A = 1; B = 9; C = 1; x = " + std::to_string((c % 16) * 16) +
                    "; y = " + std::to_string((c / 16) * 24) + ";\n";
        }
        Render::ParseFontDescription(text, 1.0f, description);
        description.texture = std::make_unique<Render::Texture>();
        description.texture->image.width = 256;
        description.texture->image.height = 256;
        fonts.RegisterFont(std::move(description), 2.0f, -100);
        return true;
    }();
    (void)registered;
    fonts.SetFont("bench");
    return fonts;
}

// Repeats A to Z, so 28 glyphs end in "ZAB" and each one is in the bench font.
std::string Text(int glyphs) {
    std::string text;
    for (int i = 0; i < glyphs; ++i) {
        text += char('A' + i % 26);
    }
    return text;
}

void BuildText(benchmark::State& state) {
    Render::FontTable& fonts = BenchFonts();
    const std::string text = Text(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(fonts.BuildText(text));
    }
    // Counts glyphs, not texts, so rates compare across lengths.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuildText)->Arg(10)->Arg(40)->Arg(200);

void DrawText(benchmark::State& state) {
    NullDevice device;
    device.CreateDevice(true);
    // Declared after the device, so it is destroyed first, while the device still exists.
    TestSupport::ScopedServices scoped;
    Core::services().renderDevice = &device;
    Render::FontTable& fonts = BenchFonts();
    const std::string text = Text(int(state.range(0)));
    for (auto _ : state) {
        fonts.DrawText(400, 300, text, 1.5f, Render::kAlignCentre, true);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DrawText)->Arg(10)->Arg(40)->Arg(200);

} // namespace
