/*
 * Reads strings and multi-line blocks from XML, keeps them by id, puts variables into them and
 * measures and draws them through the shared font table. Blocks are measured while they are read,
 * so the fonts must be in the table before a file is loaded; a font not found there measures 0.
 * Variables are put in only when Substitute or SubstituteBlock is called, so the stored texts keep
 * their percent signs and follow later changes of a variable.
 */
#include "gui/TextResources.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Path.h"
#include "core/Services.h"
#include "render/Font.h"
#include "render/RenderDevice.h"

#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>

namespace Gui {

namespace {

// "r g b" in decimal; alpha is always opaque.
Core::Color ParseColor(const char* text) {
    // A component that cannot be read stays 255: "128 64" gives 128, 64, 255. Values are cut to
    // their low eight bits, so 300 becomes 44.
    int r = 255, g = 255, b = 255;
    std::sscanf(text, "%d %d %d", &r, &g, &b);
    return Core::Color(uint8_t(r), uint8_t(g), uint8_t(b), 255);
}

// Appends one line per line break of the element's "text".
void AddLines(TextBlock& block, const pugi::xml_node& element, float blockHeight, const char* defaultFont) {
    std::string text = element.attribute("text").value();
    std::string font = defaultFont;
    Core::ReadAttr(element, "font", font);
    float scale = 1.0f;
    float height = 1.0f;
    Core::ReadAttr(element, "scale", scale);
    Core::ReadAttr(element, "height", height);
    Core::Color color;
    if (pugi::xml_attribute c = element.attribute("color")) {
        color = ParseColor(c.value());
    }
    int fontHeight = GuiFonts::Height(font);
    std::string::size_type start = 0;
    // Each break ends a line, and what follows the last break is a line too: "a" with a break
    // after it gives "a" and an empty line. An empty text still adds one empty line, which takes
    // up its height.
    while (true) {
        std::string::size_type end = text.find('\n', start);
        TextLine line;
        line.text = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
        }
        line.font = font;
        line.scale = scale;
        line.color = color;
        // The scale is left out here because the block's height and Draw multiply by it
        // themselves. A font height of 20 with height 1.5 in a block of height 1 gives 30.
        line.lineHeight = Core::SaturatingInt(double(fontHeight) * double(height) * double(blockHeight));
        block.lines.push_back(std::move(line));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
}

TextBlock BuildBlock(const pugi::xml_node& element) {
    TextBlock block;
    float blockHeight = 1.0f;
    Core::ReadAttr(element, "height", blockHeight);
    // Only the first paragraph counts; the single lines follow it in file order.
    if (pugi::xml_node paragraph = element.child("text")) {
        // A paragraph that names no font gets an empty font name, while the single lines below
        // fall back to "text".
        AddLines(block, paragraph, blockHeight, "");
    }
    for (pugi::xml_node line : element.children("string")) {
        AddLines(block, line, blockHeight, "text");
    }
    float height = 0.0f;
    for (const TextLine& line : block.lines) {
        int width =
            Core::SaturatingInt(double(GuiFonts::TextWidth(line.font, line.text)) * double(line.scale));
        if (width > block.width) {
            block.width = width;
        }
        height += float(line.lineHeight) * line.scale;
    }
    block.height = height;
    return block;
}

} // namespace

TextBlock ReadTextBlock(const pugi::xml_node& element) {
    return BuildBlock(element);
}

void TextBlock::Draw(const Core::Point& at, const Core::Color& color) const {
    Render::RenderDevice* device = Render::Device();
    if (device) {
        device->SetColor(color.Argb());
    }
    // Kept as a float so that fractions of scaled line heights add up and are lost only in the
    // position passed on. From y 100, a line height of 20 at scale 1.5 puts the first line at 70.
    float y = float(at.y);
    for (const TextLine& line : lines) {
        y -= float(line.lineHeight) * line.scale;
        GuiFonts::DrawText(line.font, at.x, Core::SaturatingInt(y), line.text, line.scale, 0);
    }
}

bool TextResources::Load(const std::string& path) {
    std::string bytes;
    if (!Core::ReadWholeFile(path, bytes)) {
        Core::log().WriteError("Text file load error",
                               path + ": cannot be opened; its texts are missing and show empty");
        return false;
    }
    return LoadText(bytes, path);
}

bool TextResources::LoadText(const std::string& bytes, const std::string& path) {
    // Line breaks written into a "text" attribute are the paragraph's line breaks, so the
    // parser must keep them rather than turn them into blanks.
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default & ~pugi::parse_wconv_attribute);
    if (!parsed) {
        Core::log().WriteError("Text file load error", path + ": " + parsed.description() + " at offset " +
                                                           std::to_string(parsed.offset) +
                                                           "; its texts are missing and show empty");
        return false;
    }
    pugi::xml_node root = doc.child("TextResources");
    if (!root) {
        Core::log().WriteError("Text file load error",
                               path + ": no \"TextResources\" element; its texts are missing and show empty");
        return false;
    }
    for (pugi::xml_node item : root.children()) {
        pugi::xml_attribute id = item.attribute("id");
        if (!id) {
            continue;
        }
        // Strings and blocks have separate maps, so one of each may share an id. For a repeated id
        // emplace keeps the first string, and the count check spares building a block that would
        // be dropped.
        if (std::string(item.name()) == "string") {
            strings_.emplace(id.value(), item.child_value());
        } else if (std::string(item.name()) == "text" && !blocks_.count(id.value())) {
            blocks_.emplace(id.value(), BuildBlock(item));
        }
    }
    return true;
}

const std::string& TextResources::String(const std::string& id) const {
    // Static, so the reference returned for an unknown id outlives the call.
    static const std::string kEmpty;
    auto it = strings_.find(id);
    return it == strings_.end() ? kEmpty : it->second;
}

// Null for an unknown id. A pointer to a block stays valid when more files are loaded, since a map
// does not move its entries.
const TextBlock* TextResources::Block(const std::string& id) const {
    auto it = blocks_.find(id);
    return it == blocks_.end() ? nullptr : &it->second;
}

// Looks for pairs of percent signs from left to right. With name set to Bo, "50% of %name%" first
// tries " of ", which is no variable, so "% of " is copied and the second sign opens the next try;
// the result is "50% of Bo". Inserted values are not searched again, so a value holding percent
// signs cannot cause endless replacement.
std::string TextResources::Substitute(const std::string& text) const {
    std::string::size_type open = text.find('%');
    if (open == std::string::npos || variables_.empty()) {
        return text;
    }
    std::string out(text, 0, open);
    while (open != std::string::npos) {
        const std::string::size_type close = text.find('%', open + 1);
        // A sign without a partner is copied with the rest of the text.
        if (close == std::string::npos) {
            out.append(text, open, std::string::npos);
            break;
        }
        auto it = variables_.find(text.substr(open + 1, close - open - 1));
        if (it == variables_.end()) {
            // Not a variable: keep the first percent sign and look again from the second.
            out.append(text, open, close - open);
            open = close;
            continue;
        }
        out += it->second;
        const std::string::size_type next = text.find('%', close + 1);
        out.append(text, close + 1, next == std::string::npos ? std::string::npos : next - close - 1);
        open = next;
    }
    return out;
}

// A percent sign in some line is enough for true, even if no variable matches. The height is
// carried over from the copy, as line count, fonts and scales do not change; a break inside a
// value does not make a new line.
bool TextResources::SubstituteBlock(const TextBlock& block, TextBlock& out) const {
    bool any = false;
    for (const TextLine& line : block.lines) {
        any = any || line.text.find('%') != std::string::npos;
    }
    if (!any) {
        return false;
    }
    out = block;
    // Reset first, or the maximum below would keep the old width when the new texts are narrower.
    out.width = 0;
    for (TextLine& line : out.lines) {
        line.text = Substitute(line.text);
        out.width =
            std::max(out.width, Core::SaturatingInt(double(GuiFonts::TextWidth(line.font, line.text)) *
                                                    double(line.scale)));
    }
    return true;
}

} // namespace Gui

namespace Gui::GuiFonts {

int Height(const std::string& font) {
    const Render::Font* f = Render::Fonts().Find(font);
    return f ? f->height : 0;
}

int TextWidth(const std::string& font, const std::string& text) {
    Render::FontTable& fonts = Render::Fonts();
    // Measuring goes through the current font, so an unknown name must not measure another.
    if (!fonts.Has(font)) {
        return 0;
    }
    return fonts.Measure(font, text);
}

void DrawText(const std::string& font, int x, int y, const std::string& text, float scale, int align,
              bool centreVertically) {
    Render::FontTable& fonts = Render::Fonts();
    fonts.SetFont(font);
    fonts.DrawText(x, y, text, scale, align, centreVertically);
}

// A text 200 wide with 150 allowed gives 0.75. An empty text or unknown font has width 0 and gets
// 1, which avoids a division by zero; a negative limit gives 0.
float FitScale(const std::string& font, const std::string& text, int maxWidth) {
    const int width = TextWidth(font, text);
    if (width <= maxWidth || width <= 0) {
        return 1.0f;
    }
    return std::max(0.0f, float(maxWidth)) / float(width);
}

float DrawFitted(const std::string& font, int x, int y, const std::string& text, int maxWidth, int align,
                 bool centreVertically) {
    const float scale = FitScale(font, text, maxWidth);
    if (centreVertically && scale < 1.0f) {
        // The font lowers a centred text by half its full height before scaling it.
        y += Core::SaturatingInt(double(Height(font)) * double(1.0f - scale) / 2.0);
    }
    DrawText(font, x, y, text, scale, align, centreVertically);
    return scale;
}

// Shortens from the end and measures again with the dots each time, dropping blanks so that none
// stands before them. Every round removes at least one character, so the loop ends. The bare dots
// are returned even when they are wider than the limit.
std::string Elided(const std::string& font, const std::string& text, int maxWidth) {
    if (TextWidth(font, text) <= maxWidth) {
        return text;
    }
    static const std::string kMore = "...";
    std::string cut = text;
    while (!cut.empty()) {
        cut.pop_back();
        while (!cut.empty() && cut.back() == ' ') {
            cut.pop_back();
        }
        if (TextWidth(font, cut + kMore) <= maxWidth) {
            return cut + kMore;
        }
    }
    return kMore;
}

} // namespace Gui::GuiFonts
