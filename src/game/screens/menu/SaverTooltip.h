#pragma once

#include "gui/Widget.h"

#include <pugixml.hpp>
#include <string>

namespace Screens {

class MenuEffect;

// The screensaver tip of the main menu: the text block "ScreensaverTip" in a framed box near the
// preview, popping up and shrinking away again by the tip clock the menu backdrop of its layer keeps. Drawn
// only while the screensaver is in use.
class SaverTooltip : public Gui::Widget {
public:
    static constexpr const char* kText = "ScreensaverTip";
    static constexpr int kPointX = 485;
    static constexpr int kPointY = 100;

    SaverTooltip(std::string name, const pugi::xml_node& element);

    bool MouseDown(const Core::Point&) override { return false; }
    void Draw() override;

    // The scale of the box at a tip clock (0 before it shows, 1 while it stands) and its alpha.
    static float Scale(float clock);
    static float Alpha(float clock);
    // The pop curve: 0 at 0, a little beyond 1 on the way, 1 at 1.
    static float Pop(float t);
    // The box at full size: lower-left corner and size, for a text block of w x h.
    static void Box(int w, int h, float& x, float& y, float& width, float& height);

private:
    const MenuEffect* MenuOfLayer() const;
};

} // namespace Screens
