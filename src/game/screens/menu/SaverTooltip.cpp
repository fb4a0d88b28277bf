/*
 * Draws the tip box purely from a clock that is kept elsewhere. Draw finds the MenuEffect in its
 * own layer, reads the clock of that menu's tip, and lets Scale, Alpha and Box turn it into size,
 * opacity and place. The widget keeps no animation state, so it cannot run out of step with the
 * tip.
 */
#include "game/screens/menu/SaverTooltip.h"

#include "core/Services.h"
#include "game/screens/common/ScreenDrawing.h"
#include "game/screens/menu/MenuEffect.h"
#include "game/state/GameInfo.h"
#include "gui/GUIManager.h"
#include "gui/Layer.h"
#include "gui/TextResources.h"
#include "gui/TooltipFrame.h"
#include "render/RenderDevice.h"

#include <algorithm>
#include <cmath>

namespace Screens {

namespace {

constexpr float kGrowFrom = SaverTip::kAppear;
// Scale's factor 2 and Alpha's 510 are written for this half second, so all three must change
// together. Shrinking takes equally long, from 10.5 to 11, which is where the tip's time ends.
constexpr float kGrowTime = 0.5f;
constexpr float kShrinkFrom = SaverTip::kLeave;
constexpr float kMargin = 20;
// The box's top edge stands this far above the tip's point.
constexpr float kAbovePoint = 45;

const Core::Color kInk(255, 240, 205);

} // namespace

SaverTooltip::SaverTooltip(std::string name, const pugi::xml_node&) : Widget(std::move(name)) {
    static_ = true;
    SetHoverCursor(false);
}

float SaverTooltip::Pop(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // An overshooting ease: rises past 1 by about a tenth, then settles.
    const float u = t - 1;
    // At t = 0, u is -1 and the sum is 1 - 2.70158 + 1.70158 = 0; at t = 1 it is exactly 1. The
    // peak of about 1.1 lies near t = 0.58.
    return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
}

float SaverTooltip::Scale(float clock) {
    if (clock < kGrowFrom) {
        return 0;
    }
    if (clock < kGrowFrom + kGrowTime) {
        return Pop(2 * (clock - kGrowFrom));
    }
    if (clock >= kShrinkFrom) {
        // Plays the same curve backwards, so the box first swells a little and then vanishes:
        // clock 10.75 gives Pop(0.5), about 1.09, and clock 11 gives 0.
        return Pop(1 - 2 * (clock - kShrinkFrom));
    }
    return 1;
}

float SaverTooltip::Alpha(float clock) {
    if (clock < kGrowFrom) {
        return 0;
    }
    if (clock < kGrowFrom + kGrowTime) {
        // Reaches 255 in half a second: a quarter second in, at clock 1.25, the alpha is 127.5.
        return std::min(255.0f, (clock - kGrowFrom) * 510);
    }
    if (clock >= kShrinkFrom) {
        return std::max(0.0f, 255 - (clock - kShrinkFrom) * 510);
    }
    return 255;
}

void SaverTooltip::Box(int w, int h, float& x, float& y, float& width, float& height) {
    width = float(w) + 2 * kMargin;
    height = float(h) + 2 * kMargin;
    x = float(kPointX) - float(w) / 2 - kMargin;
    // Only the top edge is fixed, at 100 + 45 = 145, so a taller text extends the box downwards. A
    // 200 x 100 block gives a box of 240 x 140 with its corner at (365, 5).
    y = float(kPointY) + kAbovePoint - height;
}

// The tip it draws is the menu backdrop's, which stands in the same layer.
const MenuEffect* SaverTooltip::MenuOfLayer() const {
    Gui::GUIManager* gui = Core::services().gui;
    if (!gui || LayerName().empty()) {
        return nullptr;
    }
    const Gui::Layer* layer = gui->FindLayer(LayerName());
    if (!layer) {
        return nullptr;
    }
    // The menu is recognised by its type, so its widget name does not matter; the first match is
    // taken.
    for (const auto& [name, widget] : layer->Widgets()) {
        if (const auto* menu = dynamic_cast<const MenuEffect*>(widget.get())) {
            return menu;
        }
    }
    return nullptr;
}

void SaverTooltip::Draw() {
    Render::RenderDevice* device = Render::Device();
    const MenuEffect* menu = MenuOfLayer();
    const Game::GameInfo* info = Core::services().gameInfo;
    const Gui::GUIManager* gui = Core::services().gui;
    if (!visible_ || !device || !menu || !info || !gui || !menu->Tip().Shown() || !info->UseScreensaver()) {
        return;
    }
    const float clock = menu->Tip().Clock();
    const float scale = Scale(clock);
    const float alpha = Alpha(clock) * color_.a / 255.0f;
    const Gui::TextBlock* text = gui->Text(kText);
    // The scale is 0 before the box appears and again at the end of its shrinking, when there is
    // nothing to draw.
    if (!text || scale <= 0 || alpha <= 0) {
        return;
    }
    float x = 0, y = 0, width = 0, height = 0;
    Box(text->width, int(text->height), x, y, width, height);
    // From here to PopMatrix there must be no early return, or the scaling would stay on for
    // whatever is drawn next.
    device->PushMatrix();
    // Grows from the box's middle (the last transform given acts first).
    device->Translate(x + width / 2, y + height / 2, 0);
    device->Scale(scale, scale, 1);
    device->Translate(-(x + width / 2), -(y + height / 2), 0);
    device->SetColor(Draw::Argb(alpha));
    Gui::DrawTooltipFrame(x, y, width, height);
    // The text is given its upper left corner, hence the margin is taken off the box's top.
    text->Draw(Core::Point(int(x + kMargin), int(y + height - kMargin)),
               Core::Color(kInk.r, kInk.g, kInk.b, uint8_t(alpha)));
    device->PopMatrix();
    EndColor();
}

} // namespace Screens
