/*
 * Shows the player's name plate and makes it act as a button. The constructor reads the offsets
 * and pictures, and Layout turns the plate's width into the widget's rectangle, centred on a fixed
 * anchor. "SetProfile" changes the name and lays the plate out again, so the area that takes the
 * mouse follows the text. Draw works out the same left edge from PlateWidth, which keeps picture
 * and rectangle together; change the two in step.
 */
#include "game/screens/menu/ProfileButton.h"

#include "core/DataFile.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "game/screens/common/ScreenDrawing.h"
#include "gui/CommandTable.h"
#include "gui/CursorSet.h"
#include "gui/TextResources.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "sound/SoundSystem.h"

#include <algorithm>

namespace Screens {

ProfileButton::ProfileButton(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    freeze_ = true;
    Core::ReadAttr(element, "profileOffsetX", profileOffsetX_);
    Core::ReadAttr(element, "profileOffsetY", profileOffsetY_);
    Core::ReadAttr(element, "changeUserOffset", changeUserOffset_);
    Core::ReadAttr(element, "maxWidth", maxWidth_);
    if (pugi::xml_node position = element.child("position")) {
        int x = 0, y = 0;
        Core::ReadAttr(position, "x", x);
        Core::ReadAttr(position, "y", y);
        // The file gives y downwards from the top, while the anchor counts upwards.
        anchor_ = Core::Point(x, Core::kScreenHeight - y);
    }
    welcome_.Load("#Welcome");
    changeUser_.Load("#ChangeUser");
    changeUserGlow_.Load("#ChangeUserGlow");
    // Has to come after the attributes, the anchor and the pictures, since the width depends on
    // the offset, the limit and the "#Welcome" picture.
    Layout();
}

int ProfileButton::WelcomeWidth() const {
    return welcome_ ? welcome_->imageWidth : 0;
}

int ProfileButton::NameRoom() const {
    // What the widest plate leaves for the name: with a limit of 760, a 200 wide picture and an
    // offset of 10, that is 550. Never negative, even when picture and offset alone exceed the
    // limit.
    return std::max(0, maxWidth_ - WelcomeWidth() - profileOffsetX_);
}

float ProfileButton::NameScale() const {
    return Gui::GuiFonts::FitScale(kFont, shown_, NameRoom());
}

int ProfileButton::PlateWidth() const {
    // A longer name counts only as wide as its room, since it is drawn shrunk to fit. With a room
    // of 550, a picture of 200 and an offset of 10, a 300 wide name gives a plate of 510 and a 700
    // wide one stops at 760.
    const int name = std::min(Gui::GuiFonts::TextWidth(kFont, shown_), NameRoom());
    return name + WelcomeWidth() + profileOffsetX_;
}

void ProfileButton::Layout() {
    const int w = PlateWidth();
    SetAbsolute(anchor_.x - w / 2, anchor_.y - kHalfHeight);
    SetSize(w, 2 * kHalfHeight);
}

bool ProfileButton::MouseDown(const Core::Point& point) {
    if (!visible_ || !HitTest(point)) {
        return false;
    }
    PostReport("down");
    Widget::MouseDown(point);
    if (Sound::SoundSystem* sound = Core::services().sound) {
        sound->PlaySample("ButtonClick");
    }
    if (Gui::CursorSet* cursors = Core::services().cursors) {
        cursors->SetNormalCursor();
    }
    return true;
}

void ProfileButton::MouseUp(const Core::Point& point) {
    // A release away from the plate reports nothing, so a press can be cancelled by moving off.
    // The test comes before the base class handles the release.
    if (pressed_ && mouseOver_) {
        PostReport("press");
    }
    Widget::MouseUp(point);
}

void ProfileButton::AcceptMessage(const Gui::Message& message) {
    static const Gui::CommandTable<ProfileButton> kCommands{
        {"SetProfile",
         [](ProfileButton& b, const Gui::Message& m) {
             b.shown_ = m.Data();
             b.Layout();
         }},
    };
    kCommands.Run(*this, message);
}

void ProfileButton::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    const int w = PlateWidth();
    const float left = float(anchor_.x - w / 2);
    const uint32_t colour = color_.Argb();
    int nameX = int(left) + profileOffsetX_;
    if (Render::PaddedTexture* welcome = welcome_.Get()) {
        Draw::Picture(*device, *welcome, left, float(anchor_.y) - float(welcome->imageHeight) / 2,
                      float(welcome->imageWidth), float(welcome->imageHeight), colour);
        // The name moves right only when the picture exists, matching WelcomeWidth, which counts a
        // missing picture as 0.
        nameX += welcome->imageWidth;
    }
    device->SetColor(colour);
    // Gets the same room as PlateWidth and NameScale use, so the drawn name stays within the plate
    // they describe.
    Gui::GuiFonts::DrawFitted(kFont, nameX, anchor_.y + profileOffsetY_, shown_, NameRoom(), 0, true);
    if (Render::PaddedTexture* change = changeUser_.Get()) {
        Draw::Centred(*device, *change, float(anchor_.x), float(anchor_.y + changeUserOffset_), 1.0f, colour);
        Render::PaddedTexture* glow = changeUserGlow_.Get();
        // Laid additively over the button at the same spot, so it brightens the picture beneath;
        // without that picture no glow is drawn.
        if (mouseOver_ && glow) {
            device->SetBlendMode(Render::kBlendAdditive);
            Draw::Centred(*device, *glow, float(anchor_.x), float(anchor_.y + changeUserOffset_), 1.0f,
                          colour);
            device->SetBlendMode(Render::kBlendNormal);
        }
    }
    EndColor();
}

} // namespace Screens
