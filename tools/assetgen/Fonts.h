#pragma once

#include "Image.h"

#include <string>
#include <vector>

namespace AssetGen {

// How one bitmap font looks: a face from the DejaVu family, a fill gradient and the effects
// baked around each glyph (outline, glow, drop shadow) so text reads over busy pictures.
struct FontStyle {
    std::string name;
    std::string face; // file name in the DejaVu folder
    int pixelSize = 16;
    Rgba top{1, 1, 1, 1}, bottom{1, 1, 1, 1};
    float outline = 0; // pixels
    Rgba outlineColor{0, 0, 0, 0.85f};
    float glow = 0; // soft halo radius, pixels
    Rgba glowColor{1, 1, 1, 0.6f};
    int shadowX = 0, shadowY = 0, shadowBlur = 0;
    float shadowOpacity = 0;
};

struct GlyphRecord {
    int code = 0;
    int a = 0, b = 0, c = 0;    // ABC widths as written
    int x = 0, y = 0;           // as written (y in the description's own convention)
    int cellX = 0, cellTop = 0; // where the cell really is in the image (top-left)
};

struct BakedFont {
    std::string name;
    int ascent = 0, descent = 0, height = 0, xOffset = 0, yOffset = 0;
    int spaceSize = 0;
    std::vector<GlyphRecord> glyphs;
    Image atlas;
    std::string Description() const; // the text of "font\NAME.txt"
};

// Codes 32..126 and 192..255 (code c drawn as the Unicode code point c).
std::vector<int> FontCharacterSet();
const std::vector<FontStyle>& GameFonts();
const FontStyle* FindFontStyle(const std::string& name);

// Renders one glyph cell (B + 2·xOffset wide, `height` high) exactly as the atlas holds it.
Image RenderGlyphCell(const FontStyle& style, int code);
// One line of Latin-1 text in the style, on a tight transparent canvas.
Image RenderTextLine(const FontStyle& style, const std::string& text);
BakedFont BakeFont(const FontStyle& style);
// Writes "font/NAME.txt" and "font/NAME.png" under the game folder.
void WriteFont(const BakedFont& font, const std::string& gameDir);

std::string DejaVuFolder();

} // namespace AssetGen
