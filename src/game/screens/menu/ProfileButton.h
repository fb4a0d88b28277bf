#pragma once

#include "gui/Widget.h"
#include "gui/WidgetTexture.h"

#include <pugixml.hpp>
#include <string>

namespace Screens {

// The player's name plate on the main menu: "#Welcome", the name in the font "Letter", and the
// change-player button "#ChangeUser" (glowing under the pointer). It behaves as a button:
// "down" when a press lands on it, "press" when it is released over it.
class ProfileButton : public Gui::Widget {
public:
    static constexpr const char* kFont = "Letter";
    static constexpr int kHalfHeight = 30;

    ProfileButton(std::string name, const pugi::xml_node& element);

    bool MouseDown(const Core::Point& point) override;
    void MouseUp(const Core::Point& point) override;
    void Draw() override;
    void AcceptMessage(const Gui::Message& message) override;

    const std::string& ShownName() const { return shown_; }
    const Core::Point& Anchor() const { return anchor_; }
    // The plate's width: the name in its font, "#Welcome" and the gap between them; a name
    // too long for the widest plate is drawn smaller.
    int PlateWidth() const;
    // The widest plate ("maxWidth", the screen less a margin on each side unless given).
    int MaxPlateWidth() const { return maxWidth_; }
    // The room the name has and the scale it is drawn at.
    int NameRoom() const;
    float NameScale() const;

private:
    void Layout();
    int WelcomeWidth() const;

    Gui::TextureRef welcome_;
    Gui::TextureRef changeUser_;
    Gui::TextureRef changeUserGlow_;
    std::string shown_ = "Player";
    int profileOffsetX_ = 0;
    int profileOffsetY_ = 0;
    int changeUserOffset_ = 0;
    int maxWidth_ = 760;
    Core::Point anchor_; // y upwards
};

} // namespace Screens
