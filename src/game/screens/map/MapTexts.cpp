/*
 * Reads one formatted text per level and the rectangle for showing them, then scrolls a queue of
 * such texts through a viewport. LevelTexts owns the blocks and hands out pointers to them, while
 * TextView keeps plain pointers. Another Load or LoadText rebuilds the blocks, so pointers handed
 * out earlier must leave the queue first. Update moves the scroll on, and Draw places the lines
 * from the resulting Offset.
 */
#include "game/screens/map/MapTexts.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Path.h"
#include "core/Services.h"
#include "render/RenderDevice.h"

#include <algorithm>
#include <pugixml.hpp>

namespace Screens {

namespace {

// Lines fade over this many units where they leave the viewport.
constexpr float kEdgeFade = 14.0f;

} // namespace

bool LevelTexts::Load(const std::string& path, const Game::LevelMap& map) {
    std::string bytes;
    if (!Core::ReadWholeFile(path, bytes)) {
        texts_.assign(map.size(), {});
        viewPort_ = kDefaultViewPort;
        Core::log().WriteError("Map texts", "cannot open " + path + "; the map shows no level texts");
        return false;
    }
    return LoadText(bytes, map, path);
}

bool LevelTexts::LoadText(const std::string& bytes, const Game::LevelMap& map, const std::string& name) {
    // Both results are reset before parsing, so a failed load keeps nothing of an earlier one and
    // Text answers null.
    texts_.assign(map.size(), {});
    viewPort_ = kDefaultViewPort;
    pugi::xml_document doc;
    // Line breaks written into attributes are the texts' line breaks: keep them.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default & ~pugi::parse_wconv_attribute);
    if (!parsed || !doc.document_element()) {
        Core::log().WriteError("Map texts", name + ": " + parsed.description() + " at offset " +
                                                std::to_string(parsed.offset) +
                                                "; the map shows no level texts");
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (const pugi::xml_node port = root.child("TextViewPort")) {
        // A missing attribute keeps its default: with only a width of 200 given, the result is
        // 648, 318, 200, 150.
        Render::Rect r = kDefaultViewPort;
        r.x = port.attribute("x").as_float(r.x);
        r.y = port.attribute("y").as_float(r.y);
        r.w = port.attribute("width").as_float(r.w);
        r.h = port.attribute("height").as_float(r.h);
        if (r.w > 0 && r.h > 0) {
            viewPort_ = r;
        } else {
            Core::log().WriteError("Map texts", name + ": TextViewPort has no size; the default is used");
        }
    }
    for (size_t s = 0; s < map.size(); ++s) {
        // A country with 20 levels keeps 15 texts, so a row can be shorter than the map's own
        // list.
        const size_t levels = std::min(map[s].levels.size(), size_t(kMaxLevels));
        texts_[s].resize(levels);
        for (size_t l = 0; l < levels; ++l) {
            const std::string key = map[s].name + "_" + std::to_string(s + 1) + "_" + std::to_string(l + 1);
            const pugi::xml_node text = root.find_child_by_attribute("text", "id", key.c_str());
            if (text) {
                texts_[s][l] = Gui::ReadTextBlock(text);
            }
        }
    }
    return true;
}

// Both indices count from 0, unlike the ids in the file: Text(1, 2) looks up the block whose id
// ends in "_2_3".
const Gui::TextBlock* LevelTexts::Text(int stageIndex, int levelIndex) const {
    if (stageIndex < 0 || levelIndex < 0 || size_t(stageIndex) >= texts_.size()) {
        return nullptr;
    }
    const std::vector<Gui::TextBlock>& stage = texts_[size_t(stageIndex)];
    if (size_t(levelIndex) >= stage.size() || stage[size_t(levelIndex)].lines.empty()) {
        return nullptr;
    }
    return &stage[size_t(levelIndex)];
}

int LevelTexts::Count() const {
    int n = 0;
    for (const std::vector<Gui::TextBlock>& stage : texts_) {
        for (const Gui::TextBlock& text : stage) {
            n += text.lines.empty() ? 0 : 1;
        }
    }
    return n;
}

// Only the newest entry is compared, so a text further up the queue can be added again. Two nulls
// in a row also become one entry.
void TextView::Push(const Gui::TextBlock* text) {
    if (!queue_.empty() && queue_.back() == text) {
        return;
    }
    queue_.push_back(text);
}

// Shows the text at once, since a single entry has no offset.
void TextView::Replace(const Gui::TextBlock* text) {
    queue_.clear();
    progress_ = 0.0f;
    queue_.push_back(text);
}

void TextView::Update(float dt) {
    if (queue_.size() <= 1) {
        progress_ = 0.0f;
        return;
    }
    // The progress covers the whole queue, not one text: two texts take 1 / 0.4 = 2.5 seconds,
    // three or more 0.5.
    progress_ += dt * (queue_.size() > 2 ? kFastSpeed : kSpeed);
    if (progress_ >= 1.0f) {
        // The newest text has reached the viewport's top by now. As the sole entry with no offset
        // it stands there too, so dropping the others causes no jump.
        queue_.erase(queue_.begin(), queue_.end() - 1);
        progress_ = 0.0f;
    }
}

float TextView::Offset() const {
    if (queue_.size() <= 1) {
        return 0.0f;
    }
    // Eased at both ends, so the texts glide rather than jump.
    const float t = std::clamp(progress_, 0.0f, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    // Two texts at progress 0.25 give 0.0625 * 2.5 = 0.156, an offset of about 22 units.
    return eased * kStep * float(queue_.size() - 1);
}

void TextView::Draw(const Render::Rect& viewPort, uint8_t alpha) const {
    Render::RenderDevice* device = Render::Device();
    if (!device || queue_.empty()) {
        return;
    }
    const float top = viewPort.y + viewPort.h;
    const float bottom = viewPort.y;
    const float offset = Offset();
    for (size_t k = 0; k < queue_.size(); ++k) {
        const Gui::TextBlock* text = queue_[k];
        if (!text) {
            continue;
        }
        // y grows upwards, so text k starts 140 * k below the top. A null text draws nothing but
        // keeps its slot, because k counts it.
        float y = top + offset - kStep * float(k);
        for (const Gui::TextLine& line : text->lines) {
            const float height = float(line.lineHeight) * line.scale;
            y -= height;
            // Negative once the line sticks out of the viewport.
            const float inside = std::min(y - bottom, top - (y + height));
            const float fade = std::clamp(1.0f + inside / kEdgeFade, 0.0f, 1.0f);
            if (fade <= 0.0f) {
                continue;
            }
            const Core::Color c = line.color;
            device->SetColor(
                Core::Color(c.r, c.g, c.b, uint8_t(float(c.a) * float(alpha) / 255.0f * fade)).Argb());
            Gui::GuiFonts::DrawText(line.font, int(viewPort.x), int(y), line.text, line.scale, 0);
        }
    }
}

} // namespace Screens
