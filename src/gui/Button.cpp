/*
 * The constructor reads pictures, fonts, size and turn from the element, with later parts
 * overriding earlier ones. Mouse handlers turn presses into reports, and Draw picks one picture
 * and one font from enabled_, mouseOver_ and pressed_, which it shares with the handlers. An
 * "Active" message switches enabled_, and a disabled button takes no presses and posts no reports.
 */
#include "gui/Button.h"

#include "core/DataFile.h"
#include "core/Services.h"
#include "gui/CursorSet.h"
#include "gui/GUIManager.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "sound/SoundSystem.h"

#include <utility>

namespace Gui {

Button::Button(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    freeze_ = true;
    WidgetFile::Place(*this, WidgetFile::ReadPosition(element));
    if (pugi::xml_node font = element.child("font")) {
        Core::ReadAttr(font, "scale", textScale_);
        Core::ReadAttr(font, "normal", fontNormal_);
        Core::ReadAttr(font, "active", fontActive_);
        Core::ReadAttr(font, "pressed", fontPressed_);
        Core::ReadAttr(font, "deactive", fontDeactive_);
    }
    // Read before the pictures and the rectangle because both of those move the label to the
    // middle of the button. The caption's own position therefore lasts only when neither sets a
    // size.
    WidgetFile::ReadCaption(element, text_, textPosition_);
    if (pugi::xml_node state = element.child("state")) {
        if (pugi::xml_attribute normal = state.attribute("normal")) {
            normal_.Load(normal.value());
            if (normal_) {
                SetSize(normal_->imageWidth, normal_->imageHeight);
                textPosition_ = Core::Point(width_ / 2, height_ / 2);
            }
        }
        active_.Load(state.attribute("active").value());
        pressedTexture_.Load(state.attribute("pressed").value());
        if (pugi::xml_attribute deactive = state.attribute("deactive")) {
            deactive_.Load(deactive.value());
            // Set by the attribute being there, not by a successful load. Such a button still
            // draws its label when disabled, even if the picture is missing.
            hasDeactive_ = true;
        }
    }
    if (pugi::xml_node rect = element.child("rectangle")) {
        // Starting from the current size lets a rectangle give just one side: with a 120 by 40
        // picture and only width="200", the button becomes 200 by 40 and its label sits at (100,
        // 20).
        int w = width_, h = height_;
        Core::ReadAttr(rect, "width", w);
        Core::ReadAttr(rect, "height", h);
        SetSize(w, h);
        textPosition_ = Core::Point(width_ / 2, height_ / 2);
    }
    if (pugi::xml_node orient = element.child("orient")) {
        int angle = 0;
        Core::ReadAttr(orient, "angle", angle);
        // Quarter turns are stored as 0 to 3, the form Draw passes to DrawQuadRegion. Any angle
        // other than 90, 180 or 270 counts as no turn.
        orientation_ = angle == 90 ? 1 : angle == 180 ? 2 : angle == 270 ? 3 : 0;
    }
    if (orientation_ == 1 || orientation_ == 3) {
        // A quarter turn lays the picture on its side, so the sides trade places: 120 by 40
        // becomes 40 by 120.
        SetSize(height_, width_);
    }
}

bool Button::MouseDown(const Core::Point& point) {
    if (!enabled_) {
        return false;
    }
    bool inside =
        rectX_ <= point.x && point.x <= rectX_ + rectW_ && rectY_ <= point.y && point.y <= rectY_ + rectH_;
    // pressed_ is read before the base class handles the press, so a further press while the
    // button is held posts no second "down". The edges of the rectangle count as inside.
    if (inside && !pressed_) {
        PostReport("down");
    }
    bool taken = Widget::MouseDown(point);
    if (taken) {
        if (Sound::SoundSystem* sound = Core::services().sound) {
            sound->PlaySample("ButtonClick");
        }
    }
    return taken;
}

void Button::MouseUp(const Core::Point& point) {
    // Checked ahead of Widget::MouseUp, so the flags are read as they stood before the release is
    // handled. Letting go away from the button posts nothing.
    if (enabled_ && mouseOver_ && pressed_) {
        PostReport("press");
    }
    Widget::MouseUp(point);
}

void Button::MouseMove(const Core::Point& point) {
    Widget::MouseMove(point);
    // Runs after the base class so that the normal cursor has the last word over a disabled
    // button.
    if (!enabled_ && mouseOver_) {
        if (CursorSet* cursors = Core::services().cursors) {
            cursors->SetNormalCursor();
        }
    }
}

void Button::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!device || (!enabled_ && !hasDeactive_)) {
        return;
    }
    // A held button whose pointer has slid off is drawn as normal. A state without a picture does
    // not borrow another one; just the label is drawn.
    const bool hoverPressed = mouseOver_ && pressed_;
    Render::PaddedTexture* texture = nullptr;
    if (!enabled_) {
        texture = deactive_.Get();
    } else if (hoverPressed) {
        texture = pressedTexture_.Get();
    } else if (mouseOver_) {
        texture = active_.Get();
    } else {
        texture = normal_.Get();
    }
    BeginColor();
    if (texture) {
        device->BindTexture(*texture);
        Render::Rect rect{float(absX_), float(absY_), float(texture->imageWidth),
                          float(texture->imageHeight)};
        device->DrawQuadRegion(rect, 0, texture->MaxU(), 0, texture->MaxV(), orientation_);
    }
    if (!text_.empty()) {
        const std::string* font = &fontNormal_;
        if (!enabled_) {
            font = &fontDeactive_;
        } else if (hoverPressed) {
            font = &fontPressed_;
        } else if (mouseOver_) {
            font = &fontActive_;
        }
        int x = absX_ + textPosition_.x;
        int y = absY_ + textPosition_.y;
        // The label shifts by one pixel on each axis while pressed, for example from (100, 50) to
        // (101, 49).
        if (enabled_ && hoverPressed) {
            x += 1;
            y -= 1;
        }
        GuiFonts::DrawText(*font, x, y, text_, textScale_, 2, true);
    }
    EndColor();
}

void Button::AcceptMessage(const Message& message) {
    if (message.Is("Active")) {
        enabled_ = message.IntegerParam() > 0;
    } else if (message.Is("SetText")) {
        text_ = ResolveText(message.Data());
    }
}

} // namespace Gui
