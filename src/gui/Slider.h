#pragma once

#include "gui/Widget.h"
#include "gui/WidgetTexture.h"

#include <pugixml.hpp>

namespace Gui {

// A horizontal slider: a knob on a track. Reports its value as a percentage in the integer
// parameter when the track is clicked and while the knob is dragged, and once more with the
// data "release" when the button comes up after either, so a screen can act on the value
// the player settled on.
class Slider : public Widget {
public:
    Slider(std::string name, const pugi::xml_node& element);

    bool MouseDown(const Core::Point& point) override;
    void MouseUp(const Core::Point& point) override;
    void MouseMove(const Core::Point& point) override;
    void Draw() override;
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    int Value() const { return value_; }
    int TrackLength() const { return trackLength_; }

private:
    Core::Point TrackStart() const { return Core::Point(absX_ + knobOffset_.x, absY_ + knobOffset_.y); }
    bool OnKnob(const Core::Point& point) const;
    int Percentage() const;
    void PostPercentage() const;

    int value_ = 0;
    int pressValue_ = 0;
    // A press on the track moved the knob: its release is reported like a drag's.
    bool trackPressed_ = false;
    int trackLength_ = 0;
    Core::Point knobOffset_;
    TextureRef filled_;
    TextureRef track_;
    TextureRef knob_;
    int knobWidth_ = 0;
    int knobHeight_ = 0;
};

} // namespace Gui
