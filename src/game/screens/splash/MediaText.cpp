/*
 * Shows a block of text whose letters rise in, hold and drift out one after another in an endless
 * cycle. Load or LoadText parses the XML and hands it to SetBlock, which counts letters and sizes
 * the scratch batch. Advance moves the shared progress, and Draw turns it into an alpha and a lift
 * for each letter, rewriting the font's built glyphs before sending them to the device.
 */
#include "game/screens/splash/MediaText.h"

#include "core/Log.h"
#include "core/Path.h"
#include "core/Services.h"
#include "render/Font.h"
#include "render/RenderDevice.h"
#include "render/VertexBatch.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

namespace Screens {

namespace {

constexpr int kVerticesPerGlyph = 6;
// BuildText draws no more glyphs of one line than this.
constexpr int kMostGlyphsPerLine = 8192;
// Where the curve's rise ends and where its fall begins, in a letter's own time.
constexpr float kFadedIn = 1.0f / (MediaText::kCurveKeys - 1);
constexpr float kFadeOutFrom = 4.0f / (MediaText::kCurveKeys - 1);

// The lift constants above assume these keys are spread evenly and number kCurveKeys, so the list
// and that constant must change together.
const Effects::SplinePath& AlphaCurve() {
    static const Effects::SplinePath curve{0, 255, 255, 255, 240, 220, 180, 0};
    return curve;
}

float Clamp01(float x) {
    return std::min(1.0f, std::max(0.0f, x));
}

} // namespace

MediaText::MediaText() : anchor_(400, 200), scratch_(std::make_unique<Render::VertexBatch>(0)) {}

MediaText::~MediaText() = default;

bool MediaText::Load(const std::string& path) {
    std::string bytes;
    if (!Core::ReadWholeFile(path, bytes)) {
        SetBlock({});
        Core::log().WriteError("Media text", "cannot open " + path + "; the media text shows nothing");
        return false;
    }
    return LoadText(bytes, path);
}

bool MediaText::LoadText(const std::string& bytes, const std::string& name) {
    // Emptied first, so each failure below leaves no old text on show.
    SetBlock({});
    pugi::xml_document doc;
    // Line breaks written into attributes are the text's line breaks: keep them.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default & ~pugi::parse_wconv_attribute);
    if (!parsed || !doc.document_element()) {
        Core::log().WriteError("Media text", name + ": " + parsed.description() + " at offset " +
                                                 std::to_string(parsed.offset) +
                                                 "; the media text shows nothing");
        return false;
    }
    const pugi::xml_node text = doc.document_element().child("MediaText").child("Text");
    if (!text) {
        Core::log().WriteError(
            "Media text", name + ": no \"MediaText\" element with a \"Text\"; the media text shows nothing");
        return false;
    }
    SetBlock(Gui::ReadTextBlock(text));
    return true;
}

// Letters include spaces, and a long line counts up to the glyph cap. Lines of 10 and 25 letters
// give 35 letters and room for 150 vertices. The progress is left as it is.
void MediaText::SetBlock(Gui::TextBlock block) {
    block_ = std::move(block);
    letters_ = 0;
    size_t longest = 0;
    for (const Gui::TextLine& line : block_.lines) {
        letters_ += int(std::min(line.text.size(), size_t(kMostGlyphsPerLine)));
        longest = std::max(longest, std::min(line.text.size(), size_t(kMostGlyphsPerLine)));
    }
    // Drawing copies one line's glyphs at a time; room for the longest now, so frames allocate
    // nothing.
    scratch_ = std::make_unique<Render::VertexBatch>(int(longest) * kVerticesPerGlyph);
}

void MediaText::Advance(float dt) {
    if (!(dt > 0)) {
        return;
    }
    progress_ += dt * kPace;
    // Dropping the whole part keeps the progress in step even after a pause of several cycles.
    if (progress_ >= 1) {
        progress_ -= std::floor(progress_);
    }
}

// A letter whose time has not begun or is over gets 0. The limits catch spline overshoot, which
// would not fit a colour byte.
float MediaText::Curve(float q) {
    if (!(q >= 0 && q <= 1)) {
        return 0;
    }
    return std::min(255.0f, std::max(0.0f, AlphaCurve().ValueAt(q)));
}

// Starts are spread over kStagger so that the last letter ends exactly at progress 1. If kStagger
// were 0.5, letter 5 of 11 would start at 0.25 and be halfway at progress 0.5. A single letter
// avoids the division by zero.
float MediaText::LetterTime(int index) const {
    const float start = letters_ > 1 ? kStagger * float(index) / float(letters_ - 1) : 0.0f;
    return (progress_ - start) / (1 - kStagger);
}

int MediaText::LetterAlpha(int index) const {
    return int(Curve(LetterTime(index)) + 0.5f);
}

// Squaring eases both moves: halfway through the rise only a quarter of kRise is left.
float MediaText::LetterLift(int index) const {
    const float q = LetterTime(index);
    const float in = 1 - Clamp01(q / kFadedIn);
    const float out = Clamp01((q - kFadeOutFrom) / (1 - kFadeOutFrom));
    return -kRise * in * in + kDrift * out * out;
}

void MediaText::Draw(Render::RenderDevice& device, Render::FontTable& fonts) {
    if (letters_ == 0) {
        return;
    }
    float bottom = float(anchor_.y) + block_.height / 2;
    int first = 0; // the index of the line's first letter
    for (const Gui::TextLine& line : block_.lines) {
        bottom -= float(line.lineHeight) * line.scale;
        const int lineLetters = int(std::min(line.text.size(), size_t(kMostGlyphsPerLine)));
        const Render::Font* font = fonts.Find(line.font);
        if (!font || line.text.empty()) {
            // A line that cannot be drawn still uses up its letters, so later lines keep their
            // timing.
            first += lineLetters;
            continue;
        }
        fonts.SetFont(line.font);
        device.SetColor(0xFFFFFFFF);
        // BuildText must run before the built vertices are read, and its width centres the line on
        // the anchor.
        const float left = float(anchor_.x) - float(fonts.BuildText(line.text)) * line.scale / 2;
        const Render::Vertex* built = fonts.BuiltVertices();
        const int glyphs = fonts.BuiltVertexCount() / kVerticesPerGlyph;
        Render::Vertex* out = scratch_->Vertices();
        int glyph = 0, drawn = 0;
        // BuildText skips spaces and characters the font lacks; walk the text the same way to
        // know which letter each glyph is.
        for (int c = 0; c < lineLetters && glyph < glyphs; ++c) {
            const unsigned char ch = static_cast<unsigned char>(line.text[size_t(c)]);
            if (ch == Render::kSpace || !font->glyphs[ch].present) {
                continue;
            }
            const Render::Vertex* from = built + size_t(glyph) * kVerticesPerGlyph;
            // Counted before the alpha test, because an invisible letter still has a built glyph.
            // In "A B" the B is glyph 1 but letter 2, and its timing uses the latter.
            ++glyph;
            const int alpha = LetterAlpha(first + c) * line.color.a / 255;
            if (alpha <= 0 || drawn * kVerticesPerGlyph >= scratch_->Capacity()) {
                continue;
            }
            Core::Color colour = line.color;
            colour.a = uint8_t(alpha);
            const float lift = LetterLift(first + c);
            Render::Vertex* to = out + size_t(drawn) * kVerticesPerGlyph;
            for (int k = 0; k < kVerticesPerGlyph; ++k) {
                to[k] = from[k];
                to[k].x = left + from[k].x * line.scale;
                to[k].y = bottom + from[k].y * line.scale + lift;
                to[k].color = colour.Argb();
            }
            ++drawn;
        }
        first += lineLetters;
        if (drawn > 0) {
            // Only the visible letters are packed into the batch, which the next line reuses, so
            // it must be drawn here.
            scratch_->SetCount(drawn * kVerticesPerGlyph);
            device.UploadBatch(*scratch_);
            device.DrawBatch(*scratch_);
        }
    }
    device.SetColor(0xFFFFFFFF);
}

} // namespace Screens
