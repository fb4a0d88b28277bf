#pragma once

#include "gui/TextEffectItem.h"

#include <map>
#include <memory>
#include <string>

namespace pugi {
class xml_node;
}
namespace Effects {
class EffectList;
}
namespace Render {
class VertexBatch;
}

namespace Gui {

// A set of named texts that appear one after another with effects, read from one element of
// a screen's data file. The owning widget attaches it to its effect list, starts it, updates
// and draws it, and may finish it at once.
class TextEffectDocument {
public:
    TextEffectDocument();
    ~TextEffectDocument();
    TextEffectDocument(TextEffectDocument&&) noexcept;
    TextEffectDocument& operator=(TextEffectDocument&&) noexcept;

    // Adds the items one element describes: lines of a text block ("FromText" with "SetEffect"
    // ranges) or explicit "String" items.
    void Read(const pugi::xml_node& element);
    // Reads the first element of that name under the root of a data file; false (logged) when
    // the file cannot be read or has no such element.
    bool Load(const std::string& path, const char* elementName = "Text");

    // Effects of the items are made in this list, `originX`, `originY` being where the
    // document's origin lies in the list's drawing space.
    void Attach(Effects::EffectList* list);
    void SetEffectOrigin(float originX, float originY);

    void Start();
    void Update(float dt);
    // Every item, in name order, in a space moved to (x, y), tinted by the current colour.
    void Draw(float x, float y);
    void FinishNow();
    void FinishOne(const std::string& name);
    void StopFlames();

    // A fresh item of that name (replacing one already there), owned by the document.
    TextEffectItem& Add(const std::string& name);
    TextEffectItem* Find(const std::string& name);
    const TextEffectItem* Find(const std::string& name) const;
    // New text for the named item (nothing when there is none).
    void SetText(const std::string& name, const std::string& text);

    // Every active item has been shown.
    bool Finished() const { return finished_; }
    const std::map<std::string, TextEffectItem>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }

private:
    void ReadFromText(const pugi::xml_node& fromText);
    void ReadStrings(const pugi::xml_node& element);
    void Adopt(TextEffectItem& item) const;

    std::map<std::string, TextEffectItem> items_;
    bool finished_ = false;
    Effects::EffectList* owner_ = nullptr;
    float originX_ = 0.0f, originY_ = 0.0f;
    std::unique_ptr<Render::VertexBatch> scratch_; // the quads of one item, reused
};

} // namespace Gui
