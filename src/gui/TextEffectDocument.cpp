/*
 * Builds a map of named text items from XML and runs them as one timed sequence. Reading fills the
 * map either from the lines of a text block plus effect ranges or from explicit elements. Each
 * item keeps its own copy of the effect list and origin, so the document hands these out whenever
 * an item is made or either of them changes. After Start, repeated Update calls move every item
 * through its states and work out whether the sequence is finished, while Draw passes one shared
 * vertex buffer from item to item.
 */
#include "gui/TextEffectDocument.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Services.h"
#include "gui/GUIManager.h"
#include "gui/TextResources.h"
#include "render/Font.h"
#include "render/RenderDevice.h"
#include "render/VertexBatch.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

namespace Gui {

namespace {

const char* const kLoadError = "Text effects file load error";
constexpr int kVerticesPerGlyph = 6;
constexpr int kFirstScratchGlyphs = 64;

// Far beyond any screen position or wait, and small enough for sums to stay finite.
constexpr float kLargestValue = 1.0e6f;

// A time or position attribute; what is not a finite number is refused (the old value stays),
// a huge one is clamped.
void ReadNumber(const pugi::xml_node& node, const char* name, float& value) {
    if (!node.attribute(name)) {
        return;
    }
    float read = value;
    Core::ReadAttr(node, name, read);
    // The finite test has to come before the clamp, because std::clamp lets a NaN through
    // unchanged.
    if (std::isfinite(read)) {
        value = std::clamp(read, -kLargestValue, kLargestValue);
    }
}

void ReadOptional(const pugi::xml_node& node, const char* name, TextEffectItem::Optional& out) {
    if (pugi::xml_attribute a = node.attribute(name)) {
        out.Set(a.value());
    }
}

// -1 for a text that is no mode.
int ModeOf(const std::string& text) {
    if (text == "CenterBurn") {
        return TextEffectItem::kCenterBurn;
    }
    if (text == "RightBurn") {
        return TextEffectItem::kRightBurn;
    }
    if (text == "StringBoom") {
        return TextEffectItem::kStringBoom;
    }
    // The callers treat -1 differently: a range falls back to the right burn, while a single
    // string keeps the mode of a fresh item.
    return -1;
}

// These names are the map keys, so they sort as text: String10 comes before String2 when the
// document updates or draws its items.
std::string LineItemName(long line) {
    return "String" + std::to_string(line);
}

} // namespace

TextEffectDocument::TextEffectDocument() = default;
TextEffectDocument::~TextEffectDocument() = default;
TextEffectDocument::TextEffectDocument(TextEffectDocument&&) noexcept = default;
TextEffectDocument& TextEffectDocument::operator=(TextEffectDocument&&) noexcept = default;

bool TextEffectDocument::Load(const std::string& path, const char* elementName) {
    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(path, doc, &error)) {
        Core::log().WriteError(kLoadError, error);
        return false;
    }
    const pugi::xml_node element = doc.document_element().child(elementName);
    if (!element) {
        Core::log().WriteError(kLoadError, path + ": no element " + elementName);
        return false;
    }
    Read(element);
    return true;
}

void TextEffectDocument::Read(const pugi::xml_node& element) {
    if (const pugi::xml_node fromText = element.child("FromText")) {
        ReadFromText(fromText);
    } else {
        ReadStrings(element);
    }
}

void TextEffectDocument::ReadFromText(const pugi::xml_node& fromText) {
    const GUIManager* gui = Core::services().gui;
    const TextBlock* block = gui ? gui->Text(fromText.attribute("textName").value()) : nullptr;
    if (block) {
        // The lines run downwards from the document's origin at 0, and y falls by the scaled
        // height before a line is placed. Two lines of height 20 and 30 at scale 1 get y = -20 and
        // y = -50.
        float y = 0.0f;
        long number = 1;
        for (const TextLine& line : block->lines) {
            TextEffectItem& item = items_[LineItemName(number++)];
            item = TextEffectItem();
            // The font must be in place before SetText, which measures the text in it. A line with
            // an empty font name keeps the default font of the item.
            if (!line.font.empty()) {
                item.font = line.font;
            }
            item.SetText(line.text);
            y -= float(line.lineHeight) * line.scale;
            item.x = 0.0f;
            item.y = y;
            Adopt(item);
        }
    }

    int given = 0; // items that received effects so far, over every range
    for (pugi::xml_node range : fromText.children("SetEffect")) {
        // With these defaults a range that gives no "to" covers no line, since the loop below ends
        // before it begins.
        int from = 0, to = -1;
        float showTime = 0.0f, startFactor = 0.0f, startTime = 0.0f;
        Core::ReadAttr(range, "from", from);
        Core::ReadAttr(range, "to", to);
        ReadNumber(range, "showTime", showTime);
        ReadNumber(range, "startFactor", startFactor);
        ReadNumber(range, "startTime", startTime);
        const int mode = ModeOf(range.attribute("startMode").value());
        for (long line = from; line <= long(to); ++line) {
            TextEffectItem* item = Find(LineItemName(line));
            // The first missing name ends the range, so a "to" past the last line does no harm:
            // with three lines, a range from 2 to 9 reaches items 2 and 3.
            if (!item) {
                break;
            }
            // The counter goes on across ranges, so a later range continues the stagger instead of
            // starting over. With showTime 1 and startFactor 0.5, the third item to receive
            // effects waits 1 + 2 * 0.5 = 2.
            item->delay = showTime + float(given++) * startFactor;
            item->appearTime = startTime;
            if (mode == TextEffectItem::kCenterBurn) {
                item->mode = mode;
                ReadOptional(range, "leftFlame", item->leftFlame);
                ReadOptional(range, "rightFlame", item->rightFlame);
            } else if (mode == TextEffectItem::kStringBoom) {
                item->mode = mode;
                ReadOptional(range, "startEffect", item->startEffect);
            } else {
                // A missing or unknown startMode ends up here as well, and the left flame is not
                // read because this mode has a single burning edge.
                item->mode = TextEffectItem::kRightBurn;
                ReadOptional(range, "rightFlame", item->rightFlame);
            }
            ReadOptional(range, "startSound", item->startSound);
        }
    }
}

void TextEffectDocument::ReadStrings(const pugi::xml_node& element) {
    for (pugi::xml_node node : element.children("String")) {
        pugi::xml_attribute name = node.attribute("name");
        if (!name) {
            continue;
        }
        // A name that occurs twice refers to the same entry, and the reset below makes the later
        // element replace the earlier one completely.
        TextEffectItem& item = items_[name.value()];
        item = TextEffectItem();
        ReadNumber(node, "x", item.x);
        ReadNumber(node, "y", item.y);
        // Read before the value, because SetText measures width and height with the font set at
        // that moment.
        Core::ReadAttr(node, "font", item.font);
        item.SetText(node.attribute("value").value());
        ReadNumber(node, "showTime", item.delay);
        ReadNumber(node, "startTime", item.appearTime);
        ReadOptional(node, "leftFlame", item.leftFlame);
        ReadOptional(node, "rightFlame", item.rightFlame);
        ReadOptional(node, "startEffect", item.startEffect);
        ReadOptional(node, "startSound", item.startSound);
        const int mode = ModeOf(node.attribute("startMode").value());
        if (mode >= 0) {
            item.mode = mode;
        }
        const std::string align = node.attribute("align").value();
        if (align == "Right") {
            item.align = TextEffectItem::kAlignRight;
        } else if (align == "Center") {
            item.align = TextEffectItem::kAlignCentre;
        } else if (align == "Left") {
            item.align = TextEffectItem::kAlignLeft;
        }
        Adopt(item);
    }
}

// Every path that makes an item must call this, otherwise the item has no effect list and its
// effects are silently left out.
void TextEffectDocument::Adopt(TextEffectItem& item) const {
    item.owner = owner_;
    item.originX = originX_;
    item.originY = originY_;
}

void TextEffectDocument::Attach(Effects::EffectList* list) {
    owner_ = list;
    // Items read before the call hold the old list pointer, so it is replaced in each of them;
    // items added later take it from owner_.
    for (auto& [name, item] : items_) {
        Adopt(item);
    }
}

void TextEffectDocument::SetEffectOrigin(float originX, float originY) {
    originX_ = originX;
    originY_ = originY;
    // The new origin counts for effects started from now on and for flames, which are placed anew
    // on each Draw.
    for (auto& [name, item] : items_) {
        Adopt(item);
    }
}

void TextEffectDocument::Start() {
    finished_ = false;
    for (auto& [name, item] : items_) {
        item.Start();
    }
}

void TextEffectDocument::Update(float dt) {
    // Assumed finished until an active item proves otherwise, so an empty document is finished
    // after its first update. An item's shown flag stays set while it leaves, so leaving does not
    // make the document unfinished again.
    finished_ = true;
    for (auto& [name, item] : items_) {
        item.Update(dt);
        if (item.active && !item.shown) {
            finished_ = false;
        }
    }
}

void TextEffectDocument::Draw(float x, float y) {
    Render::RenderDevice* device = Render::Device();
    if (!device || items_.empty()) {
        return;
    }
    Render::FontTable& fonts = Render::Fonts();
    // Each item sets the device colour for itself, so the caller's colour is read once here,
    // passed to all of them and put back at the end.
    const uint32_t colour = device->GetColor();
    const int matrixMode = device->CurrentMatrixMode();
    device->MatrixMode(Render::kWorld);
    device->PushMatrix();
    device->Translate(x, y, 0.0f);
    for (auto& [name, item] : items_) {
        // Room for every glyph of the text; grows only for a longer text than before.
        const int needed = int(std::min<size_t>(item.value.size(), 8192)) * kVerticesPerGlyph;
        // The buffer starts at 64 glyphs, or 384 vertices, and doubles until the text fits. A text
        // of 100 characters needs 600 vertices and gets 768. The limit of 8192 characters bounds
        // the size, and the item's Draw cuts its glyph count to the capacity it is given.
        if (!scratch_ || scratch_->Capacity() < needed) {
            int capacity = scratch_ ? scratch_->Capacity() : kFirstScratchGlyphs * kVerticesPerGlyph;
            while (capacity < needed) {
                capacity *= 2;
            }
            scratch_ = std::make_unique<Render::VertexBatch>(capacity);
        }
        item.Draw(*device, fonts, *scratch_, colour);
    }
    device->PopMatrix();
    // The mode goes back after the pop, because the pop must act on the world matrix that was
    // pushed.
    device->MatrixMode(matrixMode);
    device->SetColor(colour);
}

void TextEffectDocument::FinishNow() {
    for (auto& [name, item] : items_) {
        item.FinishNow();
    }
    finished_ = true;
}

void TextEffectDocument::FinishOne(const std::string& name) {
    if (TextEffectItem* item = Find(name)) {
        // The finished flag is left alone here; the next Update works it out again from all items.
        item->FinishNow();
    }
}

void TextEffectDocument::StopFlames() {
    for (auto& [name, item] : items_) {
        item.StopFlames();
    }
}

TextEffectItem& TextEffectDocument::Add(const std::string& name) {
    // The returned reference stays valid while other items are added, since std::map does not move
    // its elements.
    TextEffectItem& item = items_[name];
    item = TextEffectItem();
    Adopt(item);
    return item;
}

TextEffectItem* TextEffectDocument::Find(const std::string& name) {
    auto found = items_.find(name);
    return found == items_.end() ? nullptr : &found->second;
}

const TextEffectItem* TextEffectDocument::Find(const std::string& name) const {
    auto found = items_.find(name);
    return found == items_.end() ? nullptr : &found->second;
}

void TextEffectDocument::SetText(const std::string& name, const std::string& text) {
    if (TextEffectItem* item = Find(name)) {
        // State and clock are kept, so a text replaced in the middle of its appearance goes on
        // from the same share of it.
        item->SetText(text);
    }
}

} // namespace Gui
