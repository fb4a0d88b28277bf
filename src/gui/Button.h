#pragma once

#include "gui/Widget.h"
#include "gui/WidgetTexture.h"

#include <pugixml.hpp>

namespace Gui {

// A push button with a picture per state and an optional label. Reports "down" when a press
// lands on it and "press" when it is released over it.
class Button : public Widget {
public:
    Button(std::string name, const pugi::xml_node& element);

    bool MouseDown(const Core::Point& point) override;
    void MouseUp(const Core::Point& point) override;
    void MouseMove(const Core::Point& point) override;
    void Draw() override;
    void AcceptMessage(const Message& message) override;

    bool Enabled() const { return enabled_; }
    const std::string& Text() const { return text_; }
    int Orientation() const { return orientation_; }
    const Core::Point& TextPosition() const { return textPosition_; }

private:
    std::string fontNormal_ = "ButtonNormal";
    std::string fontPressed_ = "ButtonPress";
    std::string fontActive_ = "ButtonActive";
    std::string fontDeactive_ = "ButtonNormalBW";
    float textScale_ = 1.0f;
    Core::Point textPosition_;
    int orientation_ = 0;
    TextureRef normal_;
    TextureRef pressedTexture_;
    TextureRef active_;
    TextureRef deactive_;
    bool enabled_ = true;
    bool hasDeactive_ = false;
    std::string text_;
};

} // namespace Gui
