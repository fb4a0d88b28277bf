#pragma once

#include "gui/Widget.h"

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Gui {

struct TextBlock;

// A label: a plain text, a string resource ("#id") or a multi-line text block ("@id").
class Text : public Widget {
public:
    Text(std::string name, const pugi::xml_node& element);
    ~Text() override;

    bool MouseDown(const Core::Point& point) override;
    void Draw() override;
    void AcceptMessage(const Message& message) override;

    // Takes the text again from its source (a changed text variable shows).
    void Refresh();

    const std::string& String() const { return text_; }
    const TextBlock* Block() const { return bound_ ? block_ : nullptr; }
    int Alignment() const { return alignment_; }
    const std::string& FontName() const { return font_; }

private:
    // Binds to the block of that id; false (and nothing changes) when there is none.
    bool Bind(const std::string& id);

    float textScale_ = 1.0f;
    std::string font_ = "ButtonActive";
    int alignment_ = 0; // 0 left, 1 right, 2 centred
    bool bound_ = false;
    const TextBlock* block_ = nullptr;    // owned by the GUI manager, which never drops blocks
    std::unique_ptr<TextBlock> ownBlock_; // the bound block with its variables substituted
    std::string blockId_;
    std::string source_; // the text as given, before the set-text rule
    std::string text_;
};

} // namespace Gui
