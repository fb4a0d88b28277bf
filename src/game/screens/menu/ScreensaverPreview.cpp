/*
 * Cycles through the shots on a clock that holds the elapsed fraction of the current one, from 0
 * up to 1. The frame link calls Update, which moves the clock and steps the shot indices; Draw
 * only reads them and stacks up to three pictures whose alphas follow the fraction. "Reset" goes
 * back to the start of the first shot.
 */
#include "game/screens/menu/ScreensaverPreview.h"

#include "core/ControllerManager.h"
#include "core/Services.h"
#include "game/screens/common/ScreenDrawing.h"
#include "gui/CommandTable.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>

namespace Screens {

namespace {

// The last fifth of a shot: its colour drains away, then the next one's grey picture takes over.
constexpr float kDrainFrom = 0.8f;
constexpr float kSwapFrom = 0.9f;
// The first tenth: the colour comes back.
constexpr float kColourBack = 0.1f;

} // namespace

ScreensaverPreview::ScreensaverPreview(std::string name, const pugi::xml_node& element)
    : Widget(std::move(name)) {
    Init(Core::services().controllers);
    Gui::WidgetFile::Place(*this, Gui::WidgetFile::ReadPosition(element));
}

ScreensaverPreview::ScreensaverPreview(std::string name, Core::ControllerManager& controllers)
    : Widget(std::move(name)) {
    Init(&controllers);
}

ScreensaverPreview::~ScreensaverPreview() = default;

void ScreensaverPreview::Init(Core::ControllerManager* controllers) {
    freeze_ = true;
    for (int i = 0; i < kShots; ++i) {
        colour_[size_t(i)].Load("#SS_SHOTCOLOR_" + std::to_string(i));
        greys_[size_t(i)].Load("#SS_SHOTBW_" + std::to_string(i));
    }
    // The first shot sets the widget's size, and Draw stretches the others to it. If it did not
    // load, the size stays as it was.
    if (colour_[0]) {
        SetSize(colour_[0]->imageWidth, colour_[0]->imageHeight);
    }
    if (controllers) {
        frames_.Start(
            controllers, [this](float dt) { Update(dt); }, "SSView");
    }
}

bool ScreensaverPreview::MouseDown(const Core::Point& point) {
    if (!visible_ || !HitTest(point)) {
        return false;
    }
    PostReport("press");
    return Widget::MouseDown(point);
}

void ScreensaverPreview::AcceptMessage(const Gui::Message& message) {
    static const Gui::CommandTable<ScreensaverPreview> kCommands{
        {"Reset",
         [](ScreensaverPreview& v, const Gui::Message&) {
             // All three are reset together, because next_ must stay the shot after current_ for
             // the fade in Draw.
             v.clock_ = 0;
             v.current_ = 0;
             v.next_ = 1;
         }},
    };
    kCommands.Run(*this, message);
}

void ScreensaverPreview::Update(float dt) {
    clock_ += kPace * dt;
    // A loop, so that a long frame skips whole shots and keeps the remainder: a dt of 12 seconds
    // adds 2.4, which moves on two shots and leaves 0.4.
    while (clock_ >= 1) {
        clock_ -= 1;
        current_ = (current_ + 1) % kShots;
        next_ = (current_ + 1) % kShots;
    }
}

void ScreensaverPreview::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    const float x = float(absX_), y = float(absY_), w = float(width_), h = float(height_);
    const float a = color_.a;
    auto picture = [&](const Gui::TextureRef& shot, float alpha) {
        if (shot && alpha > 0) {
            Draw::Picture(*device, *shot.Get(), x, y, w, h, Draw::Argb(alpha * a / 255.0f));
        }
    };
    // The grey picture lies opaque underneath, so lowering the alpha of the colour picture above
    // it looks like colour draining away.
    picture(greys_[size_t(current_)], 255);
    float colour = 255;
    if (clock_ < kColourBack) {
        colour = 255 * clock_ / kColourBack;
    } else if (clock_ >= kDrainFrom) {
        // Halfway through the drain, at 0.85, the alpha is 127.5; from 0.9 on it is held at 0.
        colour = 255 * std::max(0.0f, 1 - (clock_ - kDrainFrom) / (kSwapFrom - kDrainFrom));
    }
    picture(colour_[size_t(current_)], colour);
    // By the end of the shot the next grey picture covers everything. When the indices step, that
    // same picture becomes the base and its colour starts from alpha 0, so the change of shot is
    // not visible.
    if (clock_ >= kSwapFrom) {
        picture(greys_[size_t(next_)], 255 * (clock_ - kSwapFrom) / (1 - kSwapFrom));
    }
    EndColor();
}

} // namespace Screens
