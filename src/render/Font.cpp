/*
 * Reads bitmap font descriptions, keeps the registered fonts by name and turns texts into textured
 * triangles. LoadFont parses the description and, when the picture's header is readable, takes
 * just its size; RegisterFont needs that size to work out the texture coordinates. The pixels wait
 * under the font's pending file name until a device exists and the font is selected or drawn.
 * Measuring, building and drawing share one current font and one vertex batch, so each build
 * replaces the triangles of the one before.
 */
#include "render/Font.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Path.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "core/Timer.h"
#include "render/ImageDecoder.h"
#include "render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Render {

namespace {

constexpr int kHeaderLines = 6;
// Longer texts are still measured in full, but only this many glyphs are drawn: a runaway
// text must not make the vertex buffer grow without limit.
constexpr int kMaxDrawnGlyphs = 8192;
constexpr int kVerticesPerGlyph = 6;
constexpr int kInitialGlyphs = 256;

// Multiplies and truncates towards zero.
int Scaled(int value, float scale) {
    // The product is rounded the same way on both sides of zero: 7 at scale 0.5 gives 3, and -7
    // gives -3.
    return Core::SaturatingInt(std::trunc(double(value) * double(scale)));
}

// The next line of the text (without its line feed); false at the end.
bool NextLine(const std::string& text, size_t& pos, std::string& line) {
    // A line feed at the very end gives no extra empty line: after "a\n" the position is 2, the
    // size of the text.
    if (pos >= text.size()) {
        return false;
    }
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) {
        end = text.size();
    }
    line.assign(text, pos, end - pos);
    // Without a final line feed this puts the position one past the size, which is why the test
    // above uses >= and not ==.
    pos = end + 1;
    return true;
}

Vertex MakeVertex(float x, float y, float u, float v, uint32_t color) {
    Vertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.z = 0;
    vertex.color = color;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

} // namespace

bool ParseFontDescription(const std::string& text, float scale, FontDescription& out) {
    static const char* const kHeaderFormats[kHeaderLines] = {"ascent = %d",  "descent = %d", "height = %d",
                                                             "xOffset = %d", "yOffset = %d", "numChars = %d"};
    // The targets run in the order of the formats above, so the two arrays must change together.
    // numChars has to stay last: a header that breaks off early then leaves the count untouched.
    int* const header[kHeaderLines] = {&out.ascent,  &out.descent, &out.height,
                                       &out.xOffset, &out.yOffset, &out.numChars};
    bool clean = true;
    size_t pos = 0;
    std::string line;
    const std::string title = "Font " + out.name;
    const std::string file = "font\\" + out.name + ".txt: ";
    for (int i = 0; i < kHeaderLines; ++i) {
        if (!NextLine(text, pos, line)) {
            // The character count is the last header line, so no character is read.
            Core::log().WriteError(title, file + "the description ends after " + std::to_string(i) +
                                              " of its " + std::to_string(kHeaderLines) +
                                              " header lines; text in this font is not drawn");
            clean = false;
            break;
        }
        // Header lines are matched by position, not looked up by name. A mismatch still uses up
        // its line, so one missing line makes the following ones miss their formats too.
        if (std::sscanf(line.c_str(), kHeaderFormats[i], header[i]) != 1) {
            Core::log().WriteError(
                title, file + "header line " + std::to_string(i + 1) + " \"" + line.substr(0, 40) +
                           "\" is not \"" +
                           std::string(kHeaderFormats[i], 0, std::string(kHeaderFormats[i]).find('%')) +
                           "number\"; the value is 0");
            clean = false;
        }
    }

    // Lines beyond the declared count are not read.
    int unread = 0;
    int glyphLines = 0;
    // The count is tested before NextLine, so a count of zero or less reads nothing.
    for (int i = 0; i < out.numChars && NextLine(text, pos, line); ++i) {
        ++glyphLines;
        int code = 0, a = 0, b = 0, c = 0, x = 0, y = 0;
        int fields = std::sscanf(line.c_str(), "char = %d; A = %d; B = %d; C = %d; x = %d; y = %d;", &code,
                                 &a, &b, &c, &x, &y);
        // An empty line gives EOF (-1) and foreign text gives 0; both still use up one of the
        // declared lines. A line with only a readable code is accepted, and the fields after the
        // first mismatch stay 0.
        if (fields < 1) {
            ++unread;
            continue;
        }
        if (code < 0 || code >= kGlyphCount) {
            Core::log().WriteError("Font " + out.name,
                                   "character code " + std::to_string(code) + " is outside 0..255");
            clean = false;
            continue;
        }
        // A code that occurs twice keeps the values of its later line.
        Glyph& glyph = out.glyphs[size_t(code)];
        glyph.present = true;
        glyph.a = a;
        glyph.b = b;
        glyph.c = c;
        glyph.x = x;
        glyph.y = y;
        // Computed in double so that large values cannot overflow int on the way. With B = 10 and
        // xOffset = 2 the cell is 14 wide, a margin of 2 on each side.
        glyph.cellWidth = Core::SaturatingInt(double(b) + 2.0 * double(out.xOffset));
    }
    // Skipped and rejected lines count as read here. A declared count of 300 is not reported once
    // 256 lines were found.
    if (glyphLines < out.numChars && glyphLines < kGlyphCount) {
        Core::log().WriteError(title, file + "the description ends after " + std::to_string(glyphLines) +
                                          " of its " + std::to_string(out.numChars) +
                                          " characters; the others are not drawn");
        clean = false;
    }
    if (unread > 0) {
        Core::log().WriteError(title, file + std::to_string(unread) +
                                          " character line(s) are not \"char = <code>; A = ...\"; those "
                                          "characters are not drawn");
        clean = false;
    }

    // This runs after the glyph lines because cellWidth was built from the unscaled xOffset and is
    // scaled as a whole. A, B, C, ascent and descent keep the values of the description.
    if (scale != 1.0f) {
        for (Glyph& glyph : out.glyphs) {
            glyph.x = Scaled(glyph.x, scale);
            glyph.y = Scaled(glyph.y, scale);
            glyph.cellWidth = Scaled(glyph.cellWidth, scale);
        }
        out.height = Scaled(out.height, scale);
        out.xOffset = Scaled(out.xOffset, scale);
        out.yOffset = Scaled(out.yOffset, scale);
    }
    return clean;
}

FontDescription LoadFont(const std::string& name, float scale) {
    FontDescription description;
    description.name = name;
    const std::string stem = "font\\" + name;
    std::string text;
    if (Core::ReadWholeFile(stem + ".txt", text)) {
        // The result can be ignored: rejected lines are already logged, and what could be read is
        // used anyway.
        ParseFontDescription(text, scale, description);
    } else {
        Core::log().WriteError("Font " + name,
                               stem + ".txt cannot be opened; text in this font is not drawn");
    }

    const std::string png = stem + ".png";
    const std::string file = Core::settings().pngTextures || Core::FileExists(png) ? png : stem + ".tga";
    description.texture = std::make_unique<Texture>();
    description.texture->smooth = true;
    ImageInfo& image = description.texture->image;
    // A usable header leaves the file name as the mark for a later upload. Otherwise textureFile
    // stays empty, and after a failed LoadImage the picture is not tried again.
    if (ReadImageInfo(file, image) && image.width > 0 && image.height > 0) {
        description.textureFile = file;
    } else if (LoadImage(file, image)) {
        Upload(*description.texture, true);
    }
    return description;
}

// Room for 256 glyphs, 1536 vertices. Reserve grows by doubling, so a starting capacity of zero
// would keep its loop from ending.
FontTable::FontTable() : batch_(std::make_unique<VertexBatch>(kInitialGlyphs * kVerticesPerGlyph)) {}

bool FontTable::RegisterFont(FontDescription description, float track, int spaceSize) {
    // Tested before anything is moved out. The description was passed by value, so a refused one
    // is destroyed here together with its texture.
    if (fonts_.count(description.name)) {
        return false;
    }
    auto font = std::make_unique<Font>();
    // A font always owns a texture object, if only an empty one, because Select and DrawText
    // dereference it without a test.
    font->texture = description.texture ? std::move(description.texture) : std::make_unique<Texture>();
    font->pendingTexture = std::move(description.textureFile);
    font->height = description.height;
    font->xOffset = description.xOffset;
    font->yOffset = description.yOffset;
    font->ascent = description.ascent;
    font->descent = description.descent;
    font->glyphs = description.glyphs;

    // A texture that could not be loaded has no size: its glyphs get empty coordinates.
    const double width = font->texture->image.width;
    const double height = font->texture->image.height;
    for (Glyph& glyph : font->glyphs) {
        if (!glyph.present || width <= 0 || height <= 0) {
            continue;
        }
        // Worked for a 256 x 128 texture: x = 32 and cellWidth = 16 give u 0.125 to 0.1875. The
        // description counts y from the top while v grows upwards, hence the subtraction from 1:
        // descent 4, y 26 and yOffset 1 make 32, so v0 is 0.75, and a height of 16 puts v1 at
        // 0.875. BuildText pairs v0 with the lower edge of the quad.
        glyph.u0 = float(glyph.x / width);
        glyph.u1 = glyph.u0 + float(glyph.cellWidth / width);
        glyph.v0 = float(1.0 - (double(description.descent) + glyph.y + 2.0 * description.yOffset) / height);
        glyph.v1 = glyph.v0 + float(font->height / height);
    }

    // Set after the loop, so it replaces whatever the description gave for code 32. The present
    // flag does not matter here, since the layout loops test for the space first.
    Glyph& space = font->glyphs[kSpace];
    // Negative sizes down to -99 are taken as given and pull the next glyph back; -100 selects the
    // default, for example 7 for a height of 30.
    space.b = spaceSize >= kNoSpaceSize + 1 ? spaceSize : font->height / 4;
    space.a = 0;
    space.c = 0;
    space.cellWidth = space.b;

    font->track = track;
    // Only texture and textureFile were moved from, so the name is still intact. The font keeps
    // its heap address, which lets current_ and pointers from Find stay valid until Clear.
    fonts_.emplace(description.name, std::move(font));
    return true;
}

const Font* FontTable::Find(const std::string& name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second.get();
}

void FontTable::Clear() {
    // current_ points into the map, so it must not outlive the fonts; BuildText treats null as no
    // font.
    current_ = nullptr;
    fonts_.clear();
}

void FontTable::SetFont(const std::string& name) {
    Select(name, false);
}

void FontTable::SetMaskFont(const std::string& name) {
    Select(name, true);
}

void FontTable::Select(const std::string& name, bool mask) {
    auto it = fonts_.find(name);
    if (it == fonts_.end()) {
        return;
    }
    // The font becomes current even without a device, so texts can be measured then; its picture
    // simply stays pending.
    current_ = it->second.get();
    if (RenderDevice* device = Device()) {
        if (!current_->pendingTexture.empty()) {
            UploadPending(*current_);
        }
        if (mask) {
            device->BindMask(*current_->texture);
        } else {
            device->BindTexture(*current_->texture);
        }
    }
}

int FontTable::Measure(const std::string& name, const std::string& text) {
    auto it = fonts_.find(name);
    if (it == fonts_.end()) {
        return 0;
    }
    // An uploaded font is selected in full, which also binds its texture the SetFont way. A
    // pending one only becomes current, and DrawText later uploads and binds it. Either way the
    // measured font stays current after the call.
    if (it->second->pendingTexture.empty()) {
        Select(name, false);
    } else {
        current_ = it->second.get();
    }
    return BuildText(text);
}

void FontTable::UploadPending(Font& font) {
    // Loading work: it does not count towards the game's next time step.
    Core::ExcludedTime excluded(Core::KernelTimer());
    ImageInfo& image = font.texture->image;
    // LoadImage overwrites the size, so the one RegisterFont computed the texture coordinates with
    // is saved first.
    const int width = image.width, height = image.height;
    if (LoadImage(font.pendingTexture, image) && image.width == width && image.height == height) {
        Upload(*font.texture, true);
    } else {
        // The file changed under the game: its glyph coordinates no longer fit, so the font
        // stays without a picture, as a font whose picture could not be read.
        image.width = width;
        image.height = height;
    }
    // Cleared after a failure too, so a broken file is tried once and not again with each draw.
    font.pendingTexture.clear();
}

// Replaces the batch instead of enlarging it, so it must run before vertices are written, and
// pointers from BuiltVertices become invalid. From 1536, a request for 6000 goes over 3072 to
// 6144.
void FontTable::Reserve(int vertices) {
    if (vertices <= batch_->Capacity()) {
        return;
    }
    int capacity = batch_->Capacity();
    while (capacity < vertices) {
        capacity *= 2;
    }
    batch_ = std::make_unique<VertexBatch>(capacity);
}

int FontTable::BuildText(const std::string& text) {
    // Cleared before the font test, so that a call without a font does not leave the previous text
    // to be drawn.
    batch_->Clear();
    if (!current_) {
        return 0;
    }
    const Font& font = *current_;
    // The length is capped before the conversion to int, which bounds the request at 8192 x 6 =
    // 49152 vertices. Spaces are counted as well, so the room may exceed the need.
    Reserve(int(std::min(text.size(), size_t(kMaxDrawnGlyphs))) * kVerticesPerGlyph);
    // The colour is stored in the vertices, so a later change of the device colour needs a new
    // build.
    const uint32_t color = Device() ? Device()->GetColor() : 0xFFFFFFFFu;
    const float top = float(font.height);
    const Glyph& space = font.glyphs[kSpace];
    // Reserve made room for every glyph that may be drawn.
    Vertex* out = batch_->Vertices();
    int drawn = 0;
    float pen = 0;
    for (unsigned char c : text) {
        if (c == kSpace) {
            pen += float(space.b) + font.track;
            continue;
        }
        const Glyph& glyph = font.glyphs[c];
        if (!glyph.present) {
            continue;
        }
        // With A = 1, B = 10, C = 1, xOffset = 2, a cell of 14 and track 2, the first quad runs
        // from -1 to 13 and the pen moves to -1 + 10 + 1 + 2 = 12.
        const float left = pen + float(glyph.a) - float(font.xOffset);
        const float right = left + float(glyph.cellWidth);
        if (drawn < kMaxDrawnGlyphs) {
            Vertex* v = out + size_t(drawn) * kVerticesPerGlyph;
            // Two triangles sharing the diagonal from lower right to upper left: v[0] to v[2]
            // cover the lower left half, v[3] to v[5] the upper right.
            v[0] = MakeVertex(left, 0, glyph.u0, glyph.v0, color);
            v[1] = MakeVertex(right, 0, glyph.u1, glyph.v0, color);
            v[2] = MakeVertex(left, top, glyph.u0, glyph.v1, color);
            v[3] = v[2];
            v[4] = v[1];
            v[5] = MakeVertex(right, top, glyph.u1, glyph.v1, color);
            ++drawn;
        }
        pen = left + float(glyph.b) + float(glyph.c) + font.track;
    }
    // The vertices were written straight through the pointer, so the batch has to be told how many
    // are valid.
    batch_->SetCount(drawn * kVerticesPerGlyph);
    // The width includes the track after the last glyph or space.
    return Core::SaturatingInt(std::trunc(double(pen)));
}

void FontTable::DrawText(int x, int y, const std::string& text, float scale, int alignment,
                         bool centreVertically) {
    RenderDevice* device = Device();
    if (!device) {
        return;
    }
    if (current_ && !current_->pendingTexture.empty()) {
        // Made current by a measurement only: its picture comes now, with the first draw.
        UploadPending(*current_);
        device->BindTexture(*current_->texture);
    }
    // The caller's matrix mode is kept and put back at the end; the pop must come while kWorld is
    // still selected, or it would hit another stack.
    const int mode = device->CurrentMatrixMode();
    device->MatrixMode(kWorld);
    device->PushMatrix();
    device->Translate(float(x), float(y), 0);
    if (centreVertically && current_) {
        device->Translate(0, float(-(current_->height / 2)), 0);
    }
    // Built before the alignment because that needs the width. The width is unscaled, so the
    // alignment shift is issued after Scale, while the vertical shift above uses the plain font
    // height.
    const int width = BuildText(text);
    device->Scale(scale, scale, 1.0f);
    if (alignment == kAlignRight) {
        device->Translate(float(-width), 0, 0);
    } else if (alignment == kAlignCentre) {
        device->Translate(float(-(width / 2)), 0, 0);
    }
    // An empty text or a missing font skips only the drawing; the pop and the mode below must
    // still run.
    if (batch_->Count() > 0) {
        device->UploadBatch(*batch_);
        device->DrawBatch(*batch_);
    }
    device->PopMatrix();
    device->MatrixMode(mode);
}

void FontTable::GlyphRects(const std::string& text, const std::string& fontName,
                           std::vector<GlyphRect>& out) const {
    out.clear();
    const Font* font = Find(fontName);
    if (!font) {
        return;
    }
    // Repeats the layout of BuildText without touching the batch or the current font, so a change
    // to the pen arithmetic there belongs here too. There is no limit on the number of rectangles.
    float pen = 0;
    for (unsigned char c : text) {
        const Glyph& glyph = font->glyphs[c];
        if (c == kSpace) {
            pen += float(glyph.b);
            continue;
        }
        if (!glyph.present) {
            continue;
        }
        GlyphRect rect;
        rect.left = pen + float(glyph.a) - float(font->xOffset);
        rect.right = rect.left + float(glyph.cellWidth);
        rect.bottom = 0;
        rect.top = float(font->height);
        out.push_back(rect);
        pen = rect.left + float(glyph.b) + float(glyph.c) + 2.0f;
    }
}

std::vector<GlyphRect> FontTable::GlyphRects(const std::string& text, const std::string& fontName) const {
    std::vector<GlyphRect> rects;
    GlyphRects(text, fontName, rects);
    return rects;
}

FontTable& Fonts() {
    if (FontTable* fonts = Core::services().fonts) {
        return *fonts;
    }
    // Created on the first call without a table and shared by later ones, so callers always get a
    // reference and need no null test.
    static FontTable empty;
    return empty;
}

} // namespace Render
