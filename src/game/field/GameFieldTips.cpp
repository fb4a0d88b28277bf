// The one-time tips on the field: the column of arrows under a piece that must come down, the
// pulse of the pick-ups a tip explains, the tip box and the pointer caption.
#include "core/Services.h"
#include "game/field/GameField.h"
#include "game/field/GuiFieldScreen.h"
#include "game/field/QuadBatch.h"
#include "game/field/SquareKind.h"
#include "game/field/TipMessageBox.h"
#include "game/state/GameInfo.h"
#include "gui/GUIManager.h"
#include "gui/Message.h"
#include "gui/TextResources.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Field {

namespace {

// About pi / 4, an eighth of a full circle; it offsets the arrows' stretch and glow waves from
// their bounce.
constexpr float kQuarterTurn = 0.7853975f;
constexpr float kTwoPi = 6.2831853f;

// The clamp must come before the cast, since converting a negative float to unsigned is undefined
// and 256 shifted by 24 would drop out of the word. The fraction is cut off: 127.9 gives
// 0x7FFFFFFF.
uint32_t WhiteWithAlpha(float alpha) {
    const float a = std::clamp(alpha, 0.0f, 255.0f);
    return (uint32_t(a) << 24) | 0x00FFFFFFu;
}

} // namespace

// Bonus squares with a colour below 8 get a scale computed from the observer clock, and their own
// scale field is ignored; other squares keep theirs. The phase counts in whole cycles, so 0.5 puts
// a square half a beat behind one with 0.
float GameField::PickupScale(const Square& square) const {
    const int kind = square.kind;
    if (SquareKind::Family(kind) != SquareKind::Bonus || SquareKind::Colour(kind) >= 8) {
        return square.scale;
    }
    const float t = model_.GetClock().observerTime;
    const float o = kTwoPi * square.phase;
    if (model_.Tips().PickupTipShowing()) {
        // Swings between 0.80 and 1.30, far wider than the idle pulse.
        return 1.05f + 0.25f * std::sin(4 * t + o);
    }
    // The slow sine sets the strength of the fast one, so the pulse swells and dies away within
    // 0.93 to 1.07. Adding the kind shifts the slow wave, so different kinds swell at different
    // times.
    return 1 + 0.07f * std::sin(0.1f * t + 2.0f * float(kind) + 2) * std::sin(3 * t + o);
}

void GameField::DrawTipArrows() {
    if (!model_.Tips().ArrowsShowing() || model_.Context().helpPlayback) {
        return;
    }
    Render::PaddedTexture* arrow = NamedTexture("#ARROW_SMALL");
    if (!BindOnce(arrow)) {
        return;
    }
    Render::RenderDevice* device = Render::Device();
    const TipBox& tip = model_.Tips().Box();
    const float t = model_.GetClock().observerTime;
    const float big = 5 * t + kQuarterTurn;
    // Integer division adds an arrow for every two steps of growth: 0 or 1 gives one arrow, 5
    // gives three.
    const int count = tip.arrowGrowth / 2 + 1;
    const float u1 = 0.375f * arrow->MaxU();
    const float v0 = 0.625f * arrow->MaxV();
    const float v1 = arrow->MaxV();
    // Each arrow is drawn plainly, then once more added on top as a pulsing glow.
    for (int pass = 0; pass < 2; ++pass) {
        device->SetBlendMode(pass == 0 ? Render::kBlendNormal : Render::kBlendAdditive);
        QuadBatch batch(*device);
        for (int i = 0; i < count; ++i) {
            const float fi = float(i);
            // With s between 0 and 0.08, an arrow widens from 1.1 to 1.18 while its height shrinks
            // from 1 to 0.928.
            const float s = std::fabs(0.08f * std::sin(big - 0.2f * fi));
            const float sx = 1.1f + s;
            const float sy = 1 - 0.9f * s;
            const float px = float(tip.arrowX);
            // Arrows stand 40 apart, each lagging the one before in its bounce of up to 2.5. For
            // the third, i = 2, the base is arrowY - 58.
            const float py = float(tip.arrowY) - 40 * fi + std::fabs(2.5f * std::sin(5 * t - 0.2f * fi)) + 22;
            float alpha = 255;
            if (pass == 1) {
                // The glow peaks at 192 and is skipped below 128, so it shows only while the sine
                // is within a third of zero. The 0.5 lag per arrow makes it travel along the
                // column.
                alpha = 192 - std::fabs(192 * std::sin(big - 0.5f * fi));
                if (alpha < 128) {
                    continue;
                }
            }
            // The 40 x 40 box stands (-20, -4) from the point and scales about it.
            batch.Add(px, py + 16 * sy, 20 * sx, 20 * sy, 0, 0, u1, v0, v1, WhiteWithAlpha(alpha));
        }
    }
    device->SetBlendMode(Render::kBlendNormal);
}

void GameField::DrawTipBox() {
    if (screen_ && screen_->TipBox()) {
        screen_->TipBox()->Draw();
        // The box draws outside BindOnce, so the remembered texture may no longer be the bound
        // one.
        bound_ = nullptr;
    }
}

void GameField::DrawCursorCaption() {
    const CursorCaption& caption = model_.Tips().Caption();
    if (!caption.current || caption.alpha <= 0 || model_.Context().helpPlayback ||
        model_.Context().demoPlay) {
        return;
    }
    Gui::GUIManager* gui = Core::services().gui;
    if (!gui) {
        return;
    }
    // The text block of the key, or its plain string in the caption font.
    const Gui::TextBlock* block = gui->Text(*caption.current);
    // Looked up only when there is no block; a key with neither draws nothing.
    const std::string plain = block ? std::string() : gui->String(*caption.current);
    if (!block && plain.empty()) {
        return;
    }
    Render::RenderDevice* device = Render::Device();
    const bool custom = Core::services().gameInfo && Core::services().gameInfo->CustomCursor();
    const int width = block ? block->width : Gui::GuiFonts::TextWidth("TitleLight", plain);
    const int height = block ? int(block->height) : Gui::GuiFonts::Height("TitleLight");
    int x = model_.GetPointer().x + (custom ? 40 : 8);
    int y = model_.GetPointer().y + (custom ? -35 : -24);
    // Limits the anchor, not the right edge: a width of 200 keeps x at 650 or less. Likewise y
    // stays at least half the text height.
    x = std::min(x, 800 - width * 3 / 4);
    y = std::max(y, height / 2);
    // Clamped before narrowing to a byte, where 300 would wrap to 44.
    const Core::Color colour(255, 255, 255, uint8_t(std::clamp(caption.alpha, 0.0f, 255.0f)));
    if (block) {
        block->Draw(Core::Point(x, y), colour);
    } else {
        device->SetColor(colour.Argb());
        Gui::GuiFonts::DrawText("TitleLight", x, y, plain, 1.0f, 0);
    }
    device->SetColor(0xFFFFFFFF);
    bound_ = nullptr;
}

// Null unless the model has the tip open, a condition the drawing and mouse methods here don't
// check.
const TipMessageBox* GameField::ShownTipBox() const {
    return screen_ && model_.Tips().Box().open ? screen_->TipBox() : nullptr;
}

bool GameField::TipBoxMouseDown(const Core::Point& point) {
    TipMessageBox* box = screen_ ? screen_->TipBox() : nullptr;
    return box && box->MouseDown(point);
}

void GameField::TipBoxMouseUp(const Core::Point& point) {
    TipMessageBox* box = screen_ ? screen_->TipBox() : nullptr;
    if (box) {
        box->MouseUp(point);
        // Asked after the release is passed on, so a press completed by it reaches the model in
        // the same call.
        if (box->TakeButtonPress()) {
            model_.AcceptMessage(Gui::Message("MessageBoxBtn2", "press"));
        }
    }
}

} // namespace Field
