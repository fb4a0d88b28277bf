// Fuzz target: the bitmap font description, registered and used to measure and lay out the
// same bytes as text.
#include "render/Font.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Render::FontTable fonts;
    const float scales[] = {1.0f, 0.5f, 3.0f};
    for (float scale : scales) {
        Render::FontDescription description;
        description.name = std::to_string(scale);
        Render::ParseFontDescription(bytes, scale, description);
        description.texture = std::make_unique<Render::Texture>();
        description.texture->image.width = 256;
        description.texture->image.height = 128;
        fonts.RegisterFont(std::move(description), 2.0f, int(size % 300) - 150);
        fonts.SetFont(std::to_string(scale));

        fonts.BuildText(bytes);
        // Six vertices per drawn glyph, never more glyphs than bytes.
        if (fonts.BuiltVertexCount() % 6 != 0 || size_t(fonts.BuiltVertexCount()) > size * 6) {
            std::abort();
        }
        if (fonts.GlyphRects(bytes, std::to_string(scale)).size() > size) {
            std::abort();
        }
    }
    return 0;
}
