/*
 * Turns presses and drags into value_, a pixel offset from the start of the track, and posts it to
 * the shared queue as a percentage. A press on the knob starts a drag that MouseMove follows; a
 * press on the bare track moves the knob there at once without starting one. The track picture's
 * width sets the scale, so without that picture the percentage is 0.
 */
#include "gui/Slider.h"

#include "core/DataFile.h"
#include "core/Numbers.h"
#include "core/Services.h"
#include "gui/CursorSet.h"
#include "gui/MessageQueue.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>

namespace Gui {

Slider::Slider(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    freeze_ = true;
    WidgetFile::Place(*this, WidgetFile::ReadPosition(element));
    if (pugi::xml_node offset = element.child("manipulatorOffset")) {
        Core::ReadAttr(offset, "x", knobOffset_.x);
        Core::ReadAttr(offset, "y", knobOffset_.y);
    }
    if (pugi::xml_node state = element.child("state")) {
        track_.Load(state.attribute("inactive").value());
        filled_.Load(state.attribute("active").value());
        knob_.Load(state.attribute("manipulator").value());
    }
    if (track_) {
        trackLength_ = track_->imageWidth;
        SetSize(track_->imageWidth, track_->imageHeight);
    }
    if (knob_) {
        knobWidth_ = knob_->imageWidth;
        knobHeight_ = knob_->imageHeight;
    }
}

// value_ places the knob's left edge, so at the far end of a 200 pixel track a knob 20 wide covers
// 200 to 220. Both edges count as hits.
bool Slider::OnKnob(const Core::Point& p) const {
    Core::Point t = TrackStart();
    return t.x + value_ <= p.x && p.x <= t.x + value_ + knobWidth_ && t.y <= p.y && p.y <= t.y + knobHeight_;
}

int Slider::Percentage() const {
    // The fraction is cut off: 100 of 150 pixels reports 66.
    return trackLength_ > 0 ? int(float(value_) * 100.0f / float(trackLength_)) : 0;
}

void Slider::PostPercentage() const {
    messageQueue().Post(Message(name_, Percentage()));
}

bool Slider::MouseDown(const Core::Point& point) {
    // A further press during a drag is taken, but the drag's starting point stays, so the knob
    // does not jump.
    if (pressed_) {
        return true;
    }
    Core::Point t = TrackStart();
    // Tested before the track, which the knob overlaps; otherwise grabbing the knob would pull its
    // left edge to the pointer.
    if (OnKnob(point)) {
        pressed_ = true;
        pressPoint_ = point;
        pressValue_ = value_;
        return true;
    }
    if (t.x <= point.x && point.x <= t.x + trackLength_ && t.y <= point.y && point.y <= t.y + knobHeight_) {
        value_ = point.x - t.x;
        PostPercentage();
        trackPressed_ = true;
        return true;
    }
    return false;
}

void Slider::MouseUp(const Core::Point& point) {
    // Slider never clears pressed_ itself, so the base call below has to stay, and this test has
    // to come before it.
    if (pressed_ || trackPressed_) {
        messageQueue().Post(Message(name_, "release", Percentage()));
    }
    trackPressed_ = false;
    Widget::MouseUp(point);
}

void Slider::MouseMove(const Core::Point& point) {
    CursorSet* cursors = Core::services().cursors;
    if (pressed_) {
        if (cursors) {
            cursors->SetPressedCursor();
        }
        // Measured from the press, not from the last move, so the knob keeps its place under the
        // pointer even after overshooting an end. Grabbed at x 300 with value 40, it stands at 70
        // when the pointer reaches 330.
        value_ = std::clamp(pressValue_ + (point.x - pressPoint_.x), 0, std::max(trackLength_, 0));
        PostPercentage();
    } else if (OnKnob(point) && cursors) {
        cursors->SetActiveCursor(false);
    }
    if (parent_) {
        FollowParent();
    }
}

void Slider::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!device) {
        return;
    }
    BeginColor();
    if (track_) {
        device->BindTexture(*track_.Get());
        device->DrawQuadUV(float(absX_), float(absY_), float(track_->imageWidth), float(track_->imageHeight),
                           track_->MaxU(), track_->MaxV());
    }
    if (filled_ && trackLength_ > 0) {
        float fraction = float(value_) / float(trackLength_);
        device->BindTexture(*filled_.Get());
        // The width and the texture's right edge shrink by the same fraction, so the filled
        // picture is cropped at the knob's value instead of squeezed.
        device->DrawQuadUV(float(absX_), float(absY_), float(filled_->imageWidth) * fraction,
                           float(filled_->imageHeight), filled_->MaxU() * fraction, filled_->MaxV());
    }
    if (knob_) {
        Core::Point t = TrackStart();
        device->BindTexture(*knob_.Get());
        device->DrawQuadUV(float(t.x + value_), float(t.y), float(knob_->imageWidth),
                           float(knob_->imageHeight), knob_->MaxU(), knob_->MaxV());
    }
    EndColor();
}

void Slider::AcceptMessage(const Message& message) {
    if (message.Is("SetPos")) {
        // The data is a percentage: "50" on a 200 pixel track gives 100. No report is posted, so a
        // screen that sets the slider gets no echo.
        value_ = Core::SaturatingInt(double(WidgetFile::ParseDecimal(message.Data())) * 0.01 *
                                     double(trackLength_));
    }
}

Message Slider::QueryState(const Message& message) {
    if (message.Is("GetPos")) {
        // Rounds to the nearest, so 100 of 150 pixels answers 67 where Percentage gives 66. The
        // answer travels as text in the data.
        int percent = trackLength_ > 0 ? int(float(value_) / float(trackLength_) * 100.0f + 0.5f) : 0;
        return Message(name_, std::to_string(percent));
    }
    return Message();
}

} // namespace Gui
