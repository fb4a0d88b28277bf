/*
 * Bakes DejaVu faces into bitmap fonts: a texture of styled glyph cells plus a text table of
 * widths and positions. BakeFont opens a Face, which fixes padding and cell height from the style;
 * RenderGlyph turns FreeType's coverage into a cell through Stylise; the cells are packed,
 * recorded and saved by WriteFont. RenderTextLine uses the same Face and Stylise but styles a
 * whole line at once. The table follows the engine's own advance and height formulas, so padding,
 * outline allowance and kTrack have to stay in step wherever they appear.
 */
#include "Fonts.h"

#include "Geometry.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace AssetGen {

namespace {

// The engine adds this many pixels after every glyph and space (the resource file's track).
constexpr int kTrack = 2;

// Owns one FreeType library and one open face, with the whole-pixel measures shared by the glyphs
// of a style. pad is the margin on each side for the effects, extra the added advance that makes
// room for the outline.
struct Face {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    int ascent = 0, descent = 0, pad = 0, height = 0, extra = 0;

    explicit Face(const FontStyle& style) {
        if (FT_Init_FreeType(&lib))
            throw std::runtime_error("FreeType initialisation failed");
        std::string path = DejaVuFolder() + "/" + style.face;
        if (FT_New_Face(lib, path.c_str(), 0, &face)) {
            // The destructor does not run when a constructor throws, so the library has to be
            // released by hand here.
            FT_Done_FreeType(lib);
            throw std::runtime_error("cannot open font " + path);
        }
        FT_Set_Pixel_Sizes(face, 0, style.pixelSize);
        // FreeType gives these metrics in 1/64 pixel; adding 63 before the shift rounds up, so
        // 1549 (24.2 px) becomes 25. The descender is negative below the baseline, hence the sign
        // change.
        ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
        descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
        // Outline and glow overlap, so the larger one counts, while shadow offset and blur add to
        // it. For Title, 2 + 2 + 1.5 = 5.5 rounds up to 6, and one spare pixel makes the pad 7.
        float reach = std::max(style.outline, style.glow) +
                      std::max(std::abs(style.shadowX), std::abs(style.shadowY)) + style.shadowBlur * 1.5f;
        pad = static_cast<int>(std::ceil(reach)) + 1;
        height = ascent + descent + 2 * pad;
        extra = static_cast<int>(std::lround(style.outline));
    }
    // The face belongs to the library, so it is released first.
    ~Face() {
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
    }
    // A copy would release the same two handles a second time.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
};

// a is the left bearing and b the width of the bare ink, both without padding; the cell is b + 2 ·
// pad wide.
struct Glyph {
    int a = 0, b = 0, advance = 0;
    Image cell;
};

// Alpha of the glyph grown by `radius` pixels with a soft edge: each pixel takes the largest
// coverage around it, weighted down with distance. Only the ink's edge is spread out: a
// fully covered pixel whose eight neighbours are fully covered too reaches no pixel more
// strongly than the neighbour one step nearer to it does, so skipping it leaves every value
// as it is while large glyphs (the icon's letter) cost their outline, not their area.
std::vector<float> Dilate(const std::vector<float>& cov, int w, int h, float radius) {
    // The result has the size of cov, so growth past the edge is cut off; the pad around the ink
    // leaves room for it.
    std::vector<float> out(cov.size(), 0.0f);
    const int r = static_cast<int>(std::ceil(radius));
    const int span = 2 * r + 1;
    // Weights depend on the offset alone and are worked out once. For radius 2, distances 0 and 1
    // get 1, distance 2 gets 0.5 and the corners at 2.83 get 0.
    std::vector<float> weight(static_cast<size_t>(span) * span);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            weight[(dy + r) * span + dx + r] =
                Clamp01(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
    // Places outside the picture count as not full, so a covered pixel on the border still
    // spreads.
    auto full = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && cov[y * w + x] >= 1.0f; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float c = cov[y * w + x];
            if (c <= 0)
                continue;
            bool inner = c >= 1.0f;
            for (int ny = y - 1; inner && ny <= y + 1; ++ny)
                for (int nx = x - 1; inner && nx <= x + 1; ++nx)
                    inner = full(nx, ny);
            if (inner) {
                // Without this write, ink lying deeper than the spread of the edge pixels would be
                // left as a hole.
                out[y * w + x] = std::max(out[y * w + x], c * weight[r * span + r]);
                continue;
            }
            for (int dy = -r; dy <= r; ++dy) {
                const int ty = y + dy;
                if (ty < 0 || ty >= h)
                    continue;
                for (int dx = -r; dx <= r; ++dx) {
                    const int tx = x + dx;
                    if (tx < 0 || tx >= w)
                        continue;
                    float& target = out[ty * w + tx];
                    // Taking the maximum instead of a sum keeps the result within 0..1 and
                    // independent of the visiting order.
                    target = std::max(target, c * weight[(dy + r) * span + dx + r]);
                }
            }
        }
    return out;
}

// Turns glyph coverage into the finished picture: shadow, glow, outline, then the fill
// gradient from the top margin down to the baseline.
Image Stylise(const FontStyle& style, const std::vector<float>& cov, int w, int h, int pad, int ascent) {
    // Layers are painted from back to front, so the order below decides what covers what; the fill
    // comes last to lie over the outline.
    Image cell(w, h);
    std::vector<float> grown = style.outline > 0 ? Dilate(cov, w, h, style.outline) : cov;
    auto layer = [&](const std::vector<float>& alpha, Rgba color, int ox, int oy) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Reading the source at the opposite offset moves the layer by (ox, oy).
                int sx = x - ox, sy = y - oy;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                    continue;
                cell.Blend(x, y, color, alpha[sy * w + sx]);
            }
    };
    // The blur works on an image's alpha, so the coverage passes through a temporary black one.
    // With a boost of 1.6, 0.5 becomes 0.8 and values from 0.625 up are clamped to 1.
    auto blurred = [&](const std::vector<float>& alpha, int radius, float boost) {
        Image tmp(w, h);
        for (int i = 0; i < w * h; ++i)
            tmp.At(i % w, i / w) = {0, 0, 0, alpha[i]};
        Image b = tmp.BlurredAlpha(radius);
        std::vector<float> out(alpha.size());
        for (int i = 0; i < w * h; ++i)
            out[i] = Clamp01(b.At(i % w, i / w).a * boost);
        return out;
    };
    if (style.shadowOpacity > 0)
        layer(blurred(grown, style.shadowBlur, 1.0f), {0, 0, 0, style.shadowOpacity}, style.shadowX,
              style.shadowY);
    // Half the glow radius grows the shape and half blurs it: 4.5 gives a growth of 2.25 and, cut
    // to a whole number, a blur of 2.
    if (style.glow > 0)
        layer(blurred(Dilate(cov, w, h, style.glow * 0.5f), static_cast<int>(style.glow * 0.5f), 1.6f),
              style.glowColor, 0, 0);
    if (style.outline > 0)
        layer(grown, style.outlineColor, 0, 0);
    for (int y = 0; y < h; ++y) {
        // t is 0 down to row pad and 1 from the baseline row pad + ascent on, so descenders keep
        // the bottom colour. The max prevents a division by zero.
        float t = Clamp01(static_cast<float>(y - pad) / std::max(1, ascent));
        Rgba c = Mix(style.top, style.bottom, t);
        for (int x = 0; x < w; ++x)
            cell.Blend(x, y, c, cov[y * w + x]);
    }
    return cell;
}

// f must have been opened for this same style, since its pad and height shape the cell.
Glyph RenderGlyph(const FontStyle& style, Face& f, int code) {
    Glyph g;
    if (FT_Load_Char(f.face, static_cast<FT_ULong>(code), FT_LOAD_RENDER))
        throw std::runtime_error("glyph missing in " + style.face);
    // The slot belongs to the face and the next load overwrites it, so its bitmap and metrics are
    // used up before returning.
    FT_GlyphSlot slot = f.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.a = slot->bitmap_left;
    g.b = static_cast<int>(bm.width);
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    int w = g.b + 2 * f.pad, h = f.height;
    std::vector<float> cov(static_cast<size_t>(w) * h, 0.0f);
    // bitmap_top counts from the baseline up to the top ink row: with pad 7, ascent 25 and
    // bitmap_top 19 the ink starts at row 13.
    int top = f.pad + f.ascent - slot->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row)
        for (unsigned col = 0; col < bm.width; ++col) {
            int x = f.pad + static_cast<int>(col), y = top + static_cast<int>(row);
            if (y < 0 || y >= h)
                continue; // the cell clips what reaches past ascent or descent
            cov[y * w + x] = bm.buffer[row * bm.pitch + col] / 255.0f;
        }

    g.cell = Stylise(style, cov, w, h, f.pad, f.ascent);
    return g;
}

// Smallest power of two not below v: 300 gives 512, 256 stays 256, and 1 or less gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

} // namespace

std::string DejaVuFolder() {
    return "/usr/share/fonts/truetype/dejavu";
}

// Gives 95 + 64 = 159 codes; BakeFont pairs them with their glyphs by index.
std::vector<int> FontCharacterSet() {
    std::vector<int> codes;
    for (int c = 32; c <= 126; ++c)
        codes.push_back(c);
    for (int c = 192; c <= 255; ++c)
        codes.push_back(c);
    return codes;
}

// Built on the first call and kept for the rest of the run, so references to the styles stay
// valid.
const std::vector<FontStyle>& GameFonts() {
    static const std::vector<FontStyle> fonts = [] {
        std::vector<FontStyle> v;
        // Entries fill FontStyle by position, so a field added or moved there shifts the values
        // here. Where glow is 0, the {} after it is a colour that Stylise does not use.
        auto add = [&](FontStyle s) { v.push_back(std::move(s)); };
        const Rgba ink{0.10f, 0.06f, 0.02f, 0.9f};
        // Level title and text-with-effects: warm white serif with a dark rim and shadow.
        add({"Title",
             "DejaVuSerif-Bold.ttf",
             26,
             {1, 1, 1, 1},
             {1.0f, 0.90f, 0.70f, 1},
             2.0f,
             ink,
             0,
             {},
             2,
             2,
             1,
             0.55f});
        // Glowing variant for captions that light up.
        add({"TitleLight",
             "DejaVuSerif-Bold.ttf",
             26,
             {1, 1, 1, 1},
             {1.0f, 0.96f, 0.82f, 1},
             1.0f,
             {0.45f, 0.25f, 0.02f, 0.6f},
             4.0f,
             {1.0f, 0.85f, 0.45f, 0.75f},
             0,
             0,
             0,
             0});
        add({"BigScores",
             "DejaVuSans-Bold.ttf",
             30,
             {1, 1, 1, 1},
             {0.95f, 0.92f, 0.85f, 1},
             2.5f,
             ink,
             0,
             {},
             2,
             2,
             1,
             0.5f});
        // Points rising from a match: bright gold in a firm dark rim, so they read on any chip.
        add({"scores",
             "DejaVuSans-Bold.ttf",
             25,
             {1.0f, 0.98f, 0.66f, 1},
             {1.0f, 0.70f, 0.12f, 1},
             2.5f,
             {0.12f, 0.05f, 0.0f, 0.95f},
             0,
             {},
             2,
             2,
             1,
             0.55f});
        add({"bonus",
             "DejaVuSans-Bold.ttf",
             15,
             {1, 1, 1, 1},
             {0.95f, 0.95f, 0.95f, 1},
             1.5f,
             ink,
             0,
             {},
             1,
             1,
             0,
             0.4f});
        add({"text",
             "DejaVuSans.ttf",
             14,
             {1, 1, 1, 1},
             {1, 1, 1, 1},
             1.0f,
             {0, 0, 0, 0.55f},
             0,
             {},
             1,
             1,
             0,
             0.35f});
        add({"Letter",
             "DejaVuSerif-Bold.ttf",
             40,
             {1, 1, 1, 1},
             {0.96f, 0.90f, 0.78f, 1},
             3.0f,
             ink,
             0,
             {},
             3,
             3,
             2,
             0.5f});
        add({"Caption",
             "DejaVuSerif-Bold.ttf",
             22,
             {1, 1, 1, 1},
             {0.98f, 0.92f, 0.80f, 1},
             2.0f,
             ink,
             0,
             {},
             1,
             1,
             1,
             0.45f});
        // Button labels: parchment gold at rest, white-gold with a wide glow under the pointer,
        // deep amber when pressed, grey when disabled.
        add({"ButtonNormal",
             "DejaVuSans-Bold.ttf",
             18,
             FromHex(0xF4E2B8),
             FromHex(0xD9B46A),
             1.5f,
             ink,
             0,
             {},
             1,
             1,
             0,
             0.4f});
        // The four button styles share face, size and outline, so a label keeps its width from
        // state to state. The glow raises the pad to 7, against 4 for ButtonNormal, but the C
        // width cancels that.
        add({"ButtonActive",
             "DejaVuSans-Bold.ttf",
             18,
             FromHex(0xFFFFFF),
             FromHex(0xFFF0B8),
             1.5f,
             ink,
             4.5f,
             {1.0f, 0.88f, 0.45f, 0.85f},
             1,
             1,
             0,
             0.4f});
        // A shadowOpacity of 0 makes Stylise leave the shadow out.
        add({"ButtonPress",
             "DejaVuSans-Bold.ttf",
             18,
             FromHex(0xC89A50),
             FromHex(0x8A5A1C),
             1.5f,
             ink,
             0,
             {},
             0,
             0,
             0,
             0});
        add({"ButtonNormalBW",
             "DejaVuSans-Bold.ttf",
             18,
             FromHex(0xB4B4B4),
             FromHex(0x8C8C8C),
             1.5f,
             {0.08f, 0.08f, 0.08f, 0.8f},
             0,
             {},
             1,
             1,
             0,
             0.35f});
        return v;
    }();
    return fonts;
}

// The match is exact, including case, and an unknown name gives null. The pointer leads into the
// list GameFonts keeps, so the caller must not delete it.
const FontStyle* FindFontStyle(const std::string& name) {
    for (const FontStyle& s : GameFonts())
        if (s.name == name)
            return &s;
    return nullptr;
}

Image RenderGlyphCell(const FontStyle& style, int code) {
    Face f(style);
    return RenderGlyph(style, f, code).cell;
}

BakedFont BakeFont(const FontStyle& style) {
    // Stays open to the end, because the space is measured after the atlas is drawn.
    Face f(style);
    BakedFont font;
    font.name = style.name;
    font.ascent = f.ascent;
    font.descent = f.descent;
    font.height = f.height;
    font.xOffset = font.yOffset = f.pad;

    std::vector<int> codes = FontCharacterSet();
    std::vector<Glyph> glyphs;
    for (int code : codes)
        glyphs.push_back(RenderGlyph(style, f, code));

    // Shelf packing with a one-pixel gap, so linear filtering never reaches a neighbour.
    auto layout = [&](int width, std::vector<GlyphRecord>* out) {
        // Runs with null to measure and once more with a list to record, so the chosen size and
        // the stored positions come from the same steps. Returns the height used.
        int x = 0, top = 0;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            int w = glyphs[i].cell.Width();
            if (x + w > width) {
                x = 0;
                top += f.height + 1;
            }
            if (out) {
                // With advance 15, extra 2, pad 7, A 1 and B 13, C becomes 8; the engine then
                // moves on by 1 − 7 + 13 + 8 + 2 = 17, which is advance plus extra.
                GlyphRecord r;
                r.code = codes[i];
                r.a = glyphs[i].a;
                r.b = glyphs[i].b;
                // The engine advances by A − xOffset + B + C + track; C makes that the face's
                // own advance plus room for the outline.
                r.c = glyphs[i].advance + f.extra - r.a - r.b + f.pad - kTrack;
                r.cellX = x;
                r.cellTop = top;
                // The engine finds the cell top at descent + y + 2·yOffset − height.
                r.x = x;
                // With height 45, descent 6, pad 7 and top 46, y is 71, and the engine gets back 6
                // + 71 + 14 − 45 = 46.
                r.y = top + f.height - f.descent - 2 * f.pad;
                out->push_back(r);
            }
            x += w + 1;
        }
        return top + f.height;
    };
    // The power-of-two texture of least area (the squarer one on ties).
    int width = 0;
    long best = 0, bestSkew = 0;
    for (int w = 128; w <= 2048; w *= 2) {
        int h = NextPow2(layout(w, nullptr));
        long area = static_cast<long>(w) * h, skew = std::max(w, h) / std::min(w, h);
        // At equal area 512 × 512 beats 256 × 1024, its skew being 1 instead of 4. The strict
        // comparisons keep the narrower texture when 256 × 512 and 512 × 256 tie.
        if (h <= 2048 && (width == 0 || area < best || (area == best && skew < bestSkew))) {
            width = w;
            best = area;
            bestSkew = skew;
        }
    }
    // This run fills font.glyphs, which the drawing loop below indexes in step with glyphs.
    int height = NextPow2(layout(width, &font.glyphs));
    font.atlas = Image(width, height);
    for (size_t i = 0; i < glyphs.size(); ++i)
        font.atlas.Draw(glyphs[i].cell, font.glyphs[i].cellX, font.glyphs[i].cellTop);

    FT_Load_Char(f.face, ' ', FT_LOAD_DEFAULT);
    int spaceAdvance = static_cast<int>((f.face->glyph->advance.x + 32) >> 6);
    // The engine adds the track after a space too, so it is taken off here: advance 5 and extra 1
    // give 4.
    font.spaceSize = std::max(1, spaceAdvance + f.extra - kTrack);
    return font;
}

// Measures first, then draws; both loops must step by the same rounded advance plus extra, or the
// line no longer fits its canvas. Empty text gives a blank picture 2 · pad wide.
Image RenderTextLine(const FontStyle& style, const std::string& text) {
    Face f(style);
    int width = 2 * f.pad;
    // unsigned char keeps codes 128..255 positive, so they reach FreeType as Latin-1 code points.
    for (unsigned char ch : text) {
        FT_Load_Char(f.face, ch, FT_LOAD_DEFAULT);
        width += static_cast<int>((f.face->glyph->advance.x + 32) >> 6) + f.extra;
    }
    // Coverage of the whole line is gathered before styling, so one letter's outline or shadow
    // does not fall over its neighbour's fill.
    std::vector<float> cov(static_cast<size_t>(width) * f.height, 0.0f);
    int pen = f.pad;
    for (unsigned char ch : text) {
        FT_Load_Char(f.face, ch, FT_LOAD_RENDER);
        FT_GlyphSlot slot = f.face->glyph;
        for (unsigned row = 0; row < slot->bitmap.rows; ++row)
            for (unsigned col = 0; col < slot->bitmap.width; ++col) {
                // Unlike in a glyph cell, the bearing counts here, and ink may overlap the
                // previous letter; the maximum below merges the two.
                int x = pen + slot->bitmap_left + static_cast<int>(col);
                int y = f.pad + f.ascent - slot->bitmap_top + static_cast<int>(row);
                if (x >= 0 && y >= 0 && x < width && y < f.height)
                    cov[y * width + x] = std::max(
                        cov[y * width + x], slot->bitmap.buffer[row * slot->bitmap.pitch + col] / 255.0f);
            }
        pen += static_cast<int>((slot->advance.x + 32) >> 6) + f.extra;
    }
    return Stylise(style, cov, width, f.height, f.pad, f.ascent);
}

std::string BakedFont::Description() const {
    std::string s;
    // Both formats fit even with 11-character numbers: at most 131 characters for the header and
    // 105 for a glyph line.
    char line[160];
    std::snprintf(line, sizeof line,
                  "ascent = %d\ndescent = %d\nheight = %d\nxOffset = %d\nyOffset = %d\nnumChars = %d\n",
                  ascent, descent, height, xOffset, yOffset, static_cast<int>(glyphs.size()));
    s += line;
    // cellX, cellTop and spaceSize are not written; they serve callers that hold the BakedFont.
    for (const GlyphRecord& g : glyphs) {
        std::snprintf(line, sizeof line, "char = %d; A = %d; B = %d; C = %d; x = %d; y = %d;\n", g.code, g.a,
                      g.b, g.c, g.x, g.y);
        s += line;
    }
    return s;
}

void WriteFont(const BakedFont& font, const std::string& gameDir) {
    std::string txt = gameDir + "/font/" + font.name + ".txt";
    MakeParentFolders(txt);
    // Binary mode keeps the bare line feeds on every platform, and an existing file is replaced.
    FILE* f = std::fopen(txt.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + txt);
    std::string d = font.Description();
    std::fwrite(d.data(), 1, d.size(), f);
    std::fclose(f);
    WritePng(font.atlas, gameDir + "/font/" + font.name + ".png");
}

} // namespace AssetGen
