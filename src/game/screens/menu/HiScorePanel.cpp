/*
 * Runs the panel as a timed cycle: Update adds to clock_, the seconds spent in the current state,
 * and moves state_ from 0 through 1, 2 and 3 back to 0. While ticking, an undisturbed round takes
 * 30 + 1 + 10 + 1 = 42 seconds. Load creates the text items, and Fill finds them by name and gives
 * them the current scores once the panel has arrived. Place turns state and clock into a position
 * for Draw.
 */
#include "game/screens/menu/HiScorePanel.h"

#include "core/Services.h"
#include "effects/EffectList.h"
#include "game/screens/common/ScreenDrawing.h"
#include "game/state/GameInfo.h"
#include "gui/GUIManager.h"
#include "gui/TextResources.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>

namespace Screens {

namespace {

// The panel at rest (its top-left corner) and off the screen to the right. Its top stays below
// the player's name plate, which may reach across the screen.
constexpr float kPanelRestX = 532;
constexpr float kPanelTop = 412;
constexpr float kPanelOutX = 812;
constexpr const char* kPanelTitle = "#MenuHiScores";
constexpr float kNameGap = 8; // between a name and its score

} // namespace

HiScorePanel::HiScorePanel() {
    // The keys 812, 518, 532 carry the panel 14 units past its resting place and back. Sliding out
    // runs the same path in reverse.
    for (float x : {kPanelOutX, kPanelRestX - 14, kPanelRestX}) {
        slide_.AddKey(x);
    }
    slide_.CalculateGradient(false);
}

void HiScorePanel::LoadPicture() {
    picture_.Load("#HISCORE_PANEL");
}

void HiScorePanel::Load(Effects::EffectList& effects) {
    // Plain items first, so the panel works without its file; the file's replace them.
    for (int line = 1; line <= kLines; ++line) {
        const float y = float(-66 - 20 * (line - 1));
        const char* names[3] = {"Name", "Value", "Adventure"};
        const float xs[3] = {22, 144, 238};
        const int aligns[3] = {Gui::TextEffectItem::kAlignLeft, Gui::TextEffectItem::kAlignRight,
                               Gui::TextEffectItem::kAlignRight};
        for (int column = 0; column < 3; ++column) {
            // Fill and FittedName look the items up by these names, "Name1" to "Adventure10", so
            // both sides must build them alike.
            Gui::TextEffectItem& item = texts_.Add(names[column] + std::to_string(line));
            item.font = "text";
            item.mode = Gui::TextEffectItem::kStringBoom;
            item.x = xs[column];
            item.y = y;
            item.align = aligns[column];
            item.delay = 0.15f * float(line - 1);
            item.appearTime = 0.4f;
        }
    }
    texts_.Load(kFile);
    texts_.Attach(&effects);
}

void HiScorePanel::SetTicking(bool on) {
    ticking_ = on;
    if (on) {
        return;
    }
    // Switched off (a dialog opens, the menu leaves): a panel on its way in or shown leaves at
    // once, from where it is, rather than stay under what comes over the menu.
    if (state_ == 1) {
        // The clock is mirrored because state 3 reads the path backwards. Stopped 0.3 seconds into
        // the slide, it becomes 0.7, and Place then asks for 1 - 0.7 = 0.3, the same spot.
        clock_ = std::max(0.0f, kSlide - clock_);
        state_ = 3;
    } else if (state_ == 2) {
        // The texts are updated and drawn in state 2 alone, so their flames are stopped whenever
        // that state is left.
        texts_.StopFlames();
        clock_ = 0;
        state_ = 3;
    }
}

void HiScorePanel::Update(float dt) {
    // While ticking is off the wait is frozen, not reset. The other states run on, so a panel that
    // is leaving still gets off the screen.
    if (!ticking_ && state_ == 0) {
        return;
    }
    clock_ += dt;
    switch (state_) {
    case 0:
        if (clock_ >= kWait) {
            state_ = 1;
            clock_ = 0;
        }
        break;
    case 1:
        if (clock_ >= kSlide) {
            // The scores are read anew at each arrival, so a changed table shows the next time the
            // panel comes in.
            Fill();
            state_ = 2;
            clock_ = 0;
        }
        break;
    case 2:
        texts_.Update(dt);
        if (clock_ >= kShow) {
            texts_.StopFlames();
            state_ = 3;
            clock_ = 0;
        }
        break;
    default:
        if (clock_ >= kSlide) {
            state_ = 0;
            clock_ = 0;
        }
        break;
    }
}

void HiScorePanel::Fill() {
    const Game::GameInfo* info = Core::services().gameInfo;
    const Gui::GUIManager* gui = Core::services().gui;
    const std::string cycle = gui ? gui->String("Cycle") : std::string("Cycle");
    for (int t = 1; t <= kLines; ++t) {
        const Game::HiScoresElem line = info ? info->HiScoresLine(t) : Game::HiScoresElem();
        const bool used = info && size_t(t) <= info->HiScores().size();
        const std::string number = std::to_string(t);
        texts_.SetText("Value" + number, std::to_string(line.score));
        texts_.SetText("Adventure" + number, cycle + " " + std::to_string(line.cycle));
        // This follows the score's SetText, because FittedName measures up to the left end of that
        // score.
        texts_.SetText("Name" + number, FittedName(line.name, number));
        for (const char* column : {"Name", "Value", "Adventure"}) {
            if (Gui::TextEffectItem* item = texts_.Find(column + number)) {
                // Lines the table does not have neither show nor hold up the end.
                item->active = used;
            }
        }
    }
    // Fill runs when the slide in has ended, so the effects' origin is the resting place.
    texts_.SetEffectOrigin(kPanelRestX, kPanelTop);
    texts_.Start();
}

std::string HiScorePanel::FittedName(const std::string& name, const std::string& number) const {
    const Gui::TextEffectItem* item = texts_.Find("Name" + number);
    const Gui::TextEffectItem* value = texts_.Find("Value" + number);
    // The room is counted from item->x, which is the name's left edge only when it is
    // left-aligned. With any other alignment the name stays whole.
    if (!item || !value || item->align != Gui::TextEffectItem::kAlignLeft) {
        return name;
    }
    // A long name ends short of its score.
    const float room = value->LeftEnd() - kNameGap - item->x;
    return Gui::GuiFonts::Elided(item->font, name, int(std::max(0.0f, room)));
}

const std::string& HiScorePanel::Text(const std::string& item) const {
    // Static, so that the reference returned for an unknown item stays valid after the call.
    static const std::string kNone;
    const Gui::TextEffectItem* found = texts_.Find(item);
    return found ? found->value : kNone;
}

// Both outputs are set even when the answer is false; x is then the place off the screen.
bool HiScorePanel::Place(float& x, float& top) const {
    top = kPanelTop;
    switch (state_) {
    case 1:
        x = slide_.ValueAt(std::min(1.0f, clock_ / kSlide));
        return true;
    case 2:
        x = kPanelRestX;
        return true;
    case 3:
        x = slide_.ValueAt(1 - std::min(1.0f, clock_ / kSlide));
        return true;
    default:
        x = kPanelOutX;
        return false;
    }
}

void HiScorePanel::Draw(Render::RenderDevice& device, const Core::Color& colour) {
    float x = 0, top = 0;
    if (!Place(x, top)) {
        return;
    }
    if (Render::PaddedTexture* panel = picture_.Get()) {
        // Place gives the top edge, while the picture is placed by its bottom edge, hence the
        // subtraction. Without a picture the caption is left out too, but the texts are still
        // drawn.
        Screens::Draw::Picture(device, *panel, x, top - float(panel->imageHeight), float(panel->imageWidth),
                               float(panel->imageHeight), colour.Argb());
        device.SetColor(Screens::Draw::Argb(colour.a, 255, 232, 170));
        Gui::GuiFonts::DrawText("Caption", int(x) + panel->imageWidth / 2, int(top) - 34,
                                Gui::ResolveText(kPanelTitle), 1.0f, 2);
    }
    if (state_ == 2) {
        device.SetColor(colour.Argb());
        texts_.Draw(x, top);
    }
}

} // namespace Screens
