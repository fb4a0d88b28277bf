/*
 * A press flips ticked_ at once, without waiting for the release, and then posts "Change". That
 * report carries no value, so a listener asks for it with "GetState". Messages can also set or
 * flip the tick, but they post no "Change". Both constructors end with the two pictures loaded,
 * the empty box giving the widget its size.
 */
#include "gui/CheckBox.h"

#include "core/DataFile.h"
#include "core/Services.h"
#include "gui/CursorSet.h"
#include "gui/GUIManager.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

namespace Gui {

CheckBox::CheckBox(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    freeze_ = true;
    inset_ = kInset;
    Core::ReadAttr(element, "startupState", ticked_);
    WidgetFile::Place(*this, WidgetFile::ReadPosition(element));
    if (pugi::xml_node font = element.child("font")) {
        Core::ReadAttr(font, "scale", textScale_);
        Core::ReadAttr(font, "name", font_);
    }
    WidgetFile::ReadCaption(element, text_, textPosition_);
    if (pugi::xml_node state = element.child("state")) {
        check_.Load(state.attribute("on").value());
        SetBoxTexture(state.attribute("off").value());
    }
}

CheckBox::CheckBox(std::string name, int x, int y, const std::string& text) : Widget(std::move(name)) {
    freeze_ = true;
    inset_ = kInset;
    text_ = ResolveText(text);
    WidgetFile::Place(*this, Core::Point(x, y));
    check_.Load("#CHECK_BUTTON_ON");
    SetBoxTexture("#CHECK_BUTTON");
}

// The size follows the box picture alone, never the check mark. When the picture fails to load,
// the size stays as it was.
void CheckBox::SetBoxTexture(const std::string& name) {
    box_.Load(name);
    if (box_) {
        SetSize(box_->imageWidth, box_->imageHeight);
    }
}

bool CheckBox::MouseDown(const Core::Point& point) {
    if (!HitTest(point)) {
        return false;
    }
    if (CursorSet* cursors = Core::services().cursors) {
        cursors->SetPressedCursor();
    }
    // A press that arrives while pressed_ is still set is taken but does not flip the tick again.
    // The flip comes before the report, so the new state is already in place when "Change" is
    // posted.
    if (!pressed_) {
        ticked_ = !ticked_;
        PostReport("Change");
    }
    pressed_ = true;
    return true;
}

void CheckBox::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!device) {
        return;
    }
    BeginColor();
    if (box_) {
        device->BindTexture(*box_.Get());
        device->DrawQuadUV(float(absX_), float(absY_), float(box_->imageWidth), float(box_->imageHeight),
                           box_->MaxU(), box_->MaxV());
    }
    // Drawn second, at the same corner, so the mark lies over the box.
    if (ticked_ && check_) {
        device->BindTexture(*check_.Get());
        device->DrawQuadUV(float(absX_), float(absY_), float(check_->imageWidth), float(check_->imageHeight),
                           check_->MaxU(), check_->MaxV());
    }
    if (!text_.empty()) {
        GuiFonts::DrawText(font_, absX_ + textPosition_.x, absY_ + textPosition_.y, text_, textScale_, 0);
    }
    EndColor();
}

void CheckBox::AcceptMessage(const Message& message) {
    if (message.Is("SetState")) {
        // Numbers above 0 tick the box: "1" ticks it, while "0" and "-1" clear it.
        ticked_ = WidgetFile::ParseDecimal(message.Data()) > 0;
    } else if (message.Is("Switch")) {
        ticked_ = !ticked_;
    }
}

Message CheckBox::QueryState(const Message& message) {
    if (message.Is("GetState")) {
        return Message(name_, ticked_ ? "1" : "0");
    }
    // An empty message answers a question this widget does not know.
    return Message();
}

} // namespace Gui
