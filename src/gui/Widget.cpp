/*
 * Passes pointer input down a tree of widgets and keeps their positions, hit areas and drawing in
 * step. A press is offered to the children first and marks a widget as pressed only when none of
 * them took it. Moves then drag a pressed widget that is not frozen, until a release ends the
 * drag. Hit tests read a rectangle copied from the absolute position and size, so code that
 * changes either has to refresh it. Pass numbers shared by the widgets keep a forwarded release or
 * move from being handled twice in one pass.
 */
#include "gui/Widget.h"

#include "core/ScreenSize.h"
#include "core/Services.h"
#include "gui/CursorSet.h"
#include "gui/MessageQueue.h"
#include "render/DecodeBuffers.h"
#include "render/ImageDecoder.h"
#include "render/RenderDevice.h"

namespace Gui {

namespace {

CursorSet* Cursors() {
    return Core::services().cursors;
}

unsigned gPassCount = 0;
unsigned gCurrentPass = 0; // 0: no pass

} // namespace

// Each pass gets a fresh number, so the marks widgets keep from earlier passes need no clearing.
// The previous number is restored at the end, which lets passes nest.
Widget::InputPass::InputPass() : previous_(gCurrentPass) {
    // A counter that wraps round to 0 steps on to 1, because 0 means that no pass is running.
    if (++gPassCount == 0) {
        ++gPassCount;
    }
    gCurrentPass = gPassCount;
}

Widget::InputPass::~InputPass() {
    gCurrentPass = previous_;
}

bool Widget::FirstUpOfPass() {
    if (gCurrentPass == 0) {
        return true;
    }
    if (upPass_ == gCurrentPass) {
        return false;
    }
    upPass_ = gCurrentPass;
    return true;
}

bool Widget::FirstMoveOfPass() {
    if (gCurrentPass == 0) {
        return true;
    }
    if (movePass_ == gCurrentPass) {
        return false;
    }
    movePass_ = gCurrentPass;
    return true;
}

InputMask::InputMask(int width, int height, std::vector<uint8_t> samples)
    : width_(width), height_(height), samples_(std::move(samples)) {
    // Negative sizes or too few samples give an empty mask, for which Sample answers 0 everywhere.
    // Surplus samples are accepted.
    if (width_ < 0 || height_ < 0 || samples_.size() < size_t(width_) * size_t(height_)) {
        width_ = height_ = 0;
        samples_.clear();
    }
}

std::unique_ptr<InputMask> InputMask::Load(const std::string& path) {
    Render::ImageInfo info;
    if (!Render::LoadImage(path, info) || info.width <= 0 || info.height <= 0) {
        return nullptr;
    }
    // The decoded picture only lives in the shared buffer until the next decode: keep a copy.
    const uint8_t* pixels = Render::Buffers().First();
    std::vector<uint8_t> samples(size_t(info.width) * size_t(info.height));
    for (size_t i = 0; i < samples.size(); ++i) {
        // Pixels are four bytes apart: pixel 5 starts at byte 20, and only that byte is kept.
        samples[i] = pixels[i * 4];
    }
    return std::make_unique<InputMask>(info.width, info.height, std::move(samples));
}

int InputMask::Sample(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    // Row by row: in a mask 10 wide, x 3 and y 2 read sample 23.
    return samples_[size_t(y) * size_t(width_) + size_t(x)];
}

Widget::Widget(std::string name) : name_(std::move(name)) {}

Widget::Widget(std::string name, int x, int y, int width, int height)
    : name_(std::move(name)), width_(width), height_(height), absX_(x), absY_(y), relX_(x), relY_(y) {
    UpdateRect();
}

Widget::~Widget() = default;

bool Widget::MouseDown(const Core::Point& point) {
    bool childTook = false;
    // There is no early exit: the remaining children still see the press after one has taken it,
    // so overlapping siblings can both become pressed.
    for (Widget* child : children_) {
        if (child->MouseDown(point)) {
            childTook = true;
        }
    }
    if (!HitTest(point)) {
        return childTook;
    }
    if (childTook) {
        return true;
    }
    if (static_) {
        return false;
    }
    pressed_ = true;
    // The pointer and widget positions at the press form the drag anchor that MouseMove measures
    // from.
    pressPoint_ = point;
    pressPosition_ = Core::Point(absX_, absY_);
    if (CursorSet* cursors = Cursors()) {
        cursors->SetPressedCursor();
    }
    return true;
}

void Widget::MouseDoubleClick(const Core::Point&) {}

void Widget::MouseUp(const Core::Point& point) {
    pressed_ = false;
    for (Widget* child : children_) {
        if (child->FirstUpOfPass()) {
            child->MouseUp(point);
        }
        // A child's own MouseUp may already have done its move, so the mark is asked again here.
        // The move refreshes hover state and cursor after the release.
        if (child->FirstMoveOfPass()) {
            child->MouseMove(point);
        }
    }
    if (FirstMoveOfPass()) {
        MouseMove(point);
    }
}

void Widget::MouseMove(const Core::Point& point) {
    if (pressed_ && !freeze_) {
        // Measured from the anchor, not from the last move: a widget at x 80 pressed at 100 goes
        // to 110 when the pointer reaches 130.
        absX_ = pressPosition_.x + (point.x - pressPoint_.x);
        absY_ = pressPosition_.y + (point.y - pressPoint_.y);
        relX_ = absX_;
        relY_ = absY_;
        // Kept on screen; each correction moves the drag anchor so the widget does not lag.
        bool corrected = false;
        if (absX_ > Core::kScreenWidth - width_) {
            absX_ = Core::kScreenWidth - width_;
            corrected = true;
        }
        if (absY_ > Core::kScreenHeight - height_) {
            absY_ = Core::kScreenHeight - height_;
            corrected = true;
        }
        // The lower limits come after the upper ones, so a widget larger than the screen ends at 0
        // rather than at a negative position.
        if (absX_ < 0) {
            absX_ = 0;
            corrected = true;
        }
        if (absY_ < 0) {
            absY_ = 0;
            corrected = true;
        }
        if (corrected) {
            pressPoint_ = point;
            pressPosition_ = Core::Point(absX_, absY_);
        }
        UpdateRect();
    }

    if (HitTest(point)) {
        mouseOver_ = true;
        // With hoverCursor_ on, any non-static widget under the pointer sets the cursor; with it
        // off, only a pressed one does.
        if ((!static_ && hoverCursor_) || (!hoverCursor_ && pressed_)) {
            if (CursorSet* cursors = Cursors()) {
                cursors->SetActiveCursor(pressed_);
            }
        }
    } else {
        mouseOver_ = false;
    }

    // The own position is settled before the children are visited, since they compute theirs from
    // it.
    if (parent_) {
        FollowParent();
    }
    for (Widget* child : children_) {
        if (child->FirstMoveOfPass()) {
            child->MouseMove(point);
        }
    }
}

void Widget::Draw() {}

void Widget::Reset() {}

void Widget::AcceptMessage(const Message&) {}

Message Widget::QueryState(const Message&) {
    return Message();
}

void Widget::DrawTree() {
    Draw();
    for (Widget* child : children_) {
        child->DrawTree();
    }
    Render::RenderDevice* device = Render::Device();
    if (!effects_.Empty() && device) {
        // The matrix is pushed and popped so that the shift to the widget's corner affects its
        // effects alone.
        device->PushMatrix();
        device->Translate(float(absX_), float(absY_), 0.0f);
        effects_.Draw(*device);
        device->PopMatrix();
    }
    if (device) {
        device->SetColor(0xFFFFFFFF);
    }
}

void Widget::SetColor(const Core::Color& color) {
    color_ = color;
    for (Widget* child : children_) {
        child->color_ = color;
    }
}

Effects::ParticleEffect* Widget::AddEffect(const std::string& name) {
    return Effects::CreateEffect(name, effects_);
}

void Widget::SetPosition(const Core::Point& filePoint) {
    absX_ = filePoint.x;
    // File points count y from the top: a y of 100 becomes kScreenHeight - 100.
    absY_ = Core::kScreenHeight - filePoint.y;
    relX_ = absX_;
    relY_ = absY_;
    UpdateRect();
    // FollowParent does not recurse, so grandchildren keep their old place until a move reaches
    // them.
    for (Widget* child : children_) {
        child->FollowParent();
    }
}

// Both edges count: a widget 10 wide at x 0 is hit from 0 to 10, or from 2 to 8 with an inset of
// 2. With a mask the inset is ignored and the sample must be above the threshold, not equal to it.
bool Widget::HitTest(const Core::Point& p) const {
    if (!mask_) {
        return rectX_ + inset_ <= p.x && p.x <= rectX_ + rectW_ - inset_ && rectY_ + inset_ <= p.y &&
               p.y <= rectY_ + rectH_ - inset_;
    }
    if (p.x < rectX_ || p.x > rectX_ + rectW_ || p.y < rectY_ || p.y > rectY_ + rectH_) {
        return false;
    }
    return mask_->Sample(p.x - absX_, p.y - absY_) > maskThreshold_;
}

// The child must not be null. Its position stays unchanged until FollowParent runs on it.
void Widget::AddChild(Widget* child) {
    child->parent_ = this;
    children_.push_back(child);
}

void Widget::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    UpdateRect();
}

// The relative offset is left alone, so for a widget with a parent the next FollowParent replaces
// this position.
void Widget::SetAbsolute(int x, int y) {
    absX_ = x;
    absY_ = y;
    UpdateRect();
}

// Takes effect on screen only once FollowParent runs.
void Widget::SetRelative(int x, int y) {
    relX_ = x;
    relY_ = y;
}

void Widget::FollowParent() {
    if (parent_) {
        absX_ = parent_->absX_ + relX_;
        absY_ = parent_->absY_ + relY_;
        UpdateRect();
    }
}

void Widget::UpdateRect() {
    rectX_ = absX_;
    rectY_ = absY_;
    rectW_ = width_;
    rectH_ = height_;
}

void Widget::PostReport(const std::string& data) const {
    messageQueue().Post(Message(name_, data));
}

void Widget::BeginColor() const {
    if (Render::RenderDevice* device = Render::Device()) {
        device->SetColor(color_.Argb());
    }
}

// Puts back opaque white, so that the widget's colour does not tint what is drawn next.
void Widget::EndColor() {
    if (Render::RenderDevice* device = Render::Device()) {
        device->SetColor(0xFFFFFFFF);
    }
}

} // namespace Gui
