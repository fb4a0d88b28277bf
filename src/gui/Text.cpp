/*
 * Shows either one resolved string or a text block, with bound_ choosing between them. Bind
 * switches to a block, and "SetString" drops it and returns to a string. The block id or the
 * unresolved string is kept, so Refresh can resolve it again.
 */
#include "gui/Text.h"

#include "core/DataFile.h"
#include "core/Services.h"
#include "gui/GUIManager.h"
#include "gui/TextResources.h"
#include "gui/WidgetFactory.h"

#include <utility>

namespace Gui {

Text::Text(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    WidgetFile::ReadFlag(element, "freeze", freeze_);
    WidgetFile::Place(*this, WidgetFile::ReadPosition(element));
    if (pugi::xml_node text = element.child("text")) {
        const std::string value = text.child_value();
        // The mark is cut off, so "@help" binds the block "help". If there is no such block, the
        // label starts out empty.
        if (!value.empty() && value[0] == '@') {
            Bind(value.substr(1));
        } else {
            source_ = value;
            text_ = ResolveText(value);
        }
    }
    if (pugi::xml_node font = element.child("font")) {
        Core::ReadAttr(font, "scale", textScale_);
        Core::ReadAttr(font, "name", font_);
    }
    // Matching is exact; another word, such as "center", keeps the default left alignment.
    if (pugi::xml_node align = element.child("align")) {
        const std::string value = align.child_value();
        if (value == "Center") {
            alignment_ = 2;
        } else if (value == "Right") {
            alignment_ = 1;
        } else if (value == "Left") {
            alignment_ = 0;
        }
    }
}

Text::~Text() = default;

bool Text::Bind(const std::string& id) {
    GUIManager* gui = Core::services().gui;
    const TextBlock* block = gui ? gui->Text(id) : nullptr;
    if (!block) {
        return false;
    }
    blockId_ = id;
    // block_ may still point at the copy freed here, so it must be set anew before Bind returns.
    ownBlock_.reset();
    TextBlock substituted;
    if (gui->Texts().SubstituteBlock(*block, substituted)) {
        ownBlock_ = std::make_unique<TextBlock>(std::move(substituted));
        // Points at the heap copy, because the local block dies when Bind returns.
        block = ownBlock_.get();
    }
    block_ = block;
    bound_ = true;
    return true;
}

void Text::Refresh() {
    if (bound_) {
        // Here the id parameter is blockId_ itself, so Bind must not clear that member before
        // using the id.
        Bind(blockId_);
    } else {
        text_ = ResolveText(source_);
    }
}

bool Text::MouseDown(const Core::Point&) {
    return false;
}

void Text::Draw() {
    if (!visible_) {
        return;
    }
    if (bound_ && block_) {
        block_->Draw(Core::Point(absX_, absY_), color_);
        EndColor();
        return;
    }
    if (text_.empty()) {
        return;
    }
    BeginColor();
    GuiFonts::DrawText(font_, absX_, absY_, text_, textScale_, alignment_);
    EndColor();
}

void Text::AcceptMessage(const Message& message) {
    if (message.Is("SetString")) {
        bound_ = false;
        block_ = nullptr;
        ownBlock_.reset();
        source_ = message.Data();
        text_ = ResolveText(source_);
    } else if (message.Is("SetText")) {
        // An unknown id leaves the label showing what it had.
        Bind(message.Data());
    }
}

} // namespace Gui
