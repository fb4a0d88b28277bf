#pragma once

#include "render/Texture.h"
#include "render/VertexBatch.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Render {

// One character of a bitmap font. Text is 8-bit, so a font has 256 of these.
struct Glyph {
    bool present = false;
    int cellWidth = 0; // B + 2 x xOffset: the width of the drawn quad
    int a = 0, b = 0, c = 0;
    int x = 0, y = 0; // position in the texture, as the description gives it
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
};

constexpr int kGlyphCount = 256;
constexpr int kSpace = 32;

// What a font description file and its texture give, before the font is registered.
struct FontDescription {
    std::string name;
    int ascent = 0, descent = 0;
    int height = 0; // cell height of every glyph quad
    int xOffset = 0, yOffset = 0;
    int numChars = 0;
    std::array<Glyph, kGlyphCount> glyphs{};
    std::unique_ptr<Texture> texture; // uploaded, or empty when none could be loaded
    // When set, the texture has its sizes but waits for the first use to be decoded and
    // uploaded from this file.
    std::string textureFile;
};

// Reads a description text ("ascent = %d" ... then numChars glyph lines) and applies the
// scale to the glyph positions, cell widths, height and margins. Lines that do not match
// their format leave their values at 0; glyph lines with a code outside 0..255 are skipped
// and logged. False when something was rejected (the rest is still used).
bool ParseFontDescription(const std::string& text, float scale, FontDescription& out);

// "font\NAME.txt" with its texture "font\NAME.png" (when the PNG setting is on or that file
// exists) or "font\NAME.tga", unpadded with linear filtering. Only the picture's header is
// read here; its pixels are decoded and uploaded when the font is first made current, so
// fonts no screen shows yet cost neither start-up time nor memory. A picture whose header
// cannot be read is decoded at once, so its error is logged where it always was. A missing
// description gives a font without glyphs.
FontDescription LoadFont(const std::string& name, float scale);

// A registered font.
struct Font {
    std::unique_ptr<Texture> texture;
    std::string pendingTexture; // decoded and uploaded on first use (see LoadFont)
    int height = 0;
    int xOffset = 0, yOffset = 0;
    int ascent = 0, descent = 0;
    float track = 2.0f; // extra advance after every glyph and space
    std::array<Glyph, kGlyphCount> glyphs{};
};

// One drawn glyph's extent, for callers that place something per letter.
struct GlyphRect {
    float left = 0, right = 0, bottom = 0, top = 0;
};

enum TextAlignment { kAlignLeft = 0, kAlignRight = 1, kAlignCentre = 2 };

// The fonts by name and the current font; builds and draws the glyph triangles of a text.
class FontTable {
public:
    static constexpr int kNoSpaceSize = -100;

    FontTable();
    FontTable(const FontTable&) = delete;
    FontTable& operator=(const FontTable&) = delete;

    // Fills the texture coordinates, the space width (spaceSize when it is -99 or more, else
    // height / 4) and the track, and adds the font. A name already present keeps its first
    // font; then false.
    bool RegisterFont(FontDescription description, float track, int spaceSize);
    bool Has(const std::string& name) const { return fonts_.count(name) != 0; }
    const Font* Find(const std::string& name) const;
    const Font* Current() const { return current_; }
    void Clear();

    // Make the font current and bind its texture, multiplying glyph colours by the current
    // colour (SetFont) or painting the current colour through the glyphs' alpha
    // (SetMaskFont). An unknown name keeps the current font and binding.
    void SetFont(const std::string& name);
    void SetMaskFont(const std::string& name);

    // Builds the glyph triangles of the current font for the text at the origin (in the
    // current colour) and returns the width in pixels, truncated. Also the way to measure.
    int BuildText(const std::string& text);
    // Makes the named font current and builds the text as BuildText does, returning its
    // width (0 for an unknown font, which changes nothing). Measuring needs only the glyph
    // metrics: a picture still waiting for its first use stays off the device (and unbound)
    // until the font draws, so screens that lay text out at start do not load every font.
    int Measure(const std::string& name, const std::string& text);
    // The triangles of the last BuildText: six vertices per drawn glyph.
    const Vertex* BuiltVertices() const { return batch_->Vertices(); }
    int BuiltVertexCount() const { return batch_->Count(); }

    // Draws the text at (x, y) with the current font and the texture bound last: scaled
    // about (x, y), aligned on x (0 left, 1 right, 2 centre) and, when asked, moved down by
    // half the font height.
    void DrawText(int x, int y, const std::string& text, float scale, int alignment, bool centreVertically);

    // One rectangle per drawn glyph of the text in the named font (advance fixed at 2, no
    // track after spaces). Nothing for an unknown font.
    void GlyphRects(const std::string& text, const std::string& fontName, std::vector<GlyphRect>& out) const;
    std::vector<GlyphRect> GlyphRects(const std::string& text, const std::string& fontName) const;

private:
    void Select(const std::string& name, bool mask);
    static void UploadPending(Font& font);
    void Reserve(int vertices);

    std::map<std::string, std::unique_ptr<Font>> fonts_;
    Font* current_ = nullptr;
    std::unique_ptr<VertexBatch> batch_; // reused; grows only for a longer text than before
};

// The font table in use, or an empty one when none is set.
FontTable& Fonts();

} // namespace Render
