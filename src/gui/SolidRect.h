#pragma once

#include "gui/Widget.h"

#include <pugixml.hpp>

namespace Gui {

// A filled rectangle in the widget colour; never moves and never takes a press.
class SolidRect : public Widget {
public:
    SolidRect(std::string name, const pugi::xml_node& element);
    void Draw() override;
};

// Draws a rectangle in the current device colour without a picture.
void DrawUntexturedRect(float x, float y, float w, float h);

} // namespace Gui
