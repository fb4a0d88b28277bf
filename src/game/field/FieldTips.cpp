// One-time tips: whether a tip is due, where its box goes, and the pointer captions of the
// armed click bonuses. The box itself runs as the "ShowMessage" controller.
#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Services.h"
#include "game/field/FieldModel.h"
#include "game/field/PlayScreen.h"
#include "game/field/ShowMessage.h"
#include "game/field/SquareKind.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"
#include "gui/MessageQueue.h"

#include <algorithm>

namespace Field {

namespace {

// The tip of a square's family, or none.
const char* FamilyTipName(int kind) {
    // Null means the square has no tip, and the search in OfferTip passes on to the next square.
    // Trash is matched by its whole kind, not by its family.
    switch (SquareKind::Family(kind)) {
    case SquareKind::Locked:
        return "locked_chip";
    case SquareKind::DoubleLocked:
        return "double_locked_chip";
    case SquareKind::Stone:
        return "stone";
    case SquareKind::Ice:
        return "ice";
    case SquareKind::FixedLocked:
        return "not_falling_locked_chip";
    case SquareKind::FixedDoubleLocked:
        return "not_falling_double_locked_chip";
    case SquareKind::Bonus:
        switch (SquareKind::Colour(kind)) {
        case 0:
            return "bonus_1";
        case 1:
            return "bonus_2";
        case 2:
            return "bonus_3";
        case 3:
            return "bonus_4";
        case 8:
            return "bonus_5";
        case 9:
            return "bonus_6";
        case 12:
            return "LifeBonus";
        default:
            return nullptr;
        }
    default:
        return kind == SquareKind::Trash ? "thisIsMusor" : nullptr;
    }
}

// These tips get a box beside the square with a column of arrows. The other family tips, bonus_5
// and bonus_6 among them, get a box anchored at the square.
bool IsPickupTip(const std::string& name) {
    return name == "bonus_1" || name == "bonus_2" || name == "bonus_3" || name == "bonus_4" ||
           name == "LifeBonus";
}

} // namespace

bool FieldModel::LoadTipTexts(const std::string& path) {
    // Cleared before the file is read, so a failed load leaves no texts at all rather than the old
    // ones.
    tipTexts_.byName.clear();
    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(path, doc, &error)) {
        Core::log().WriteError("Tip texts", path + ": " + error + "; no tips are shown");
        return false;
    }
    pugi::xml_node root = doc.document_element();
    for (pugi::xml_node message = root.child("Message"); message; message = message.next_sibling("Message")) {
        const std::string name = message.attribute("name").value();
        pugi::xml_node text = message.child("Text");
        if (name.empty() || !text) {
            continue;
        }
        std::string content = text.child_value();
        // Indentation of a text written over several lines is not part of it.
        std::string cleaned;
        size_t start = 0;
        // The bound includes the size itself, so the empty rest after a final line break is still
        // read and ends the loop. Blank lines are dropped and the others trimmed: "\n  Match\n\n
        // three\n" becomes "Match\nthree".
        while (start <= content.size()) {
            size_t end = content.find('\n', start);
            std::string line =
                content.substr(start, end == std::string::npos ? std::string::npos : end - start);
            size_t first = line.find_first_not_of(" \t\r");
            size_t last = line.find_last_not_of(" \t\r");
            line = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
            if (!line.empty()) {
                cleaned += (cleaned.empty() ? "" : "\n") + line;
            }
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        // With a repeated name the first text stays. A text of blanks only is stored empty, and
        // TipText reports it as missing.
        tipTexts_.byName.emplace(name, cleaned);
    }
    return true;
}

// The pointer leads into the table itself, so it must not be kept across another LoadTipTexts.
const std::string* FieldModel::TipText(const std::string& name) const {
    auto found = tipTexts_.byName.find(name);
    return found == tipTexts_.byName.end() || found->second.empty() ? nullptr : &found->second;
}

// Each case tests whether its tip is due and not yet shown, works out where the box goes and
// passes it to ShowTip, which may still refuse. Except in case 8, a tip is marked as shown only
// once its box has opened, so a refused one can come up again at a later offer.
void FieldModel::OfferTip(int tipCase, int slot) {
    if (flags.endLevelManager || flags.isShowMessage || context_.helpPlayback || context_.demoPlay ||
        Info().DemoMode()) {
        return;
    }
    const Game::PlayerProfile& p = Profile();
    // No tip is offered once the level time has reached its limit, the exact moment included.
    if (!(p.levelTime < p.timeToLevel)) {
        return;
    }
    Game::GameInfo& info = Info();
    const bool firstLevel = levelStart.level == 1 && levelStart.stage == 1;
    // Ties the two records together: the hint counts as shown and the box as pending only when
    // ShowTip has opened it. A refusal clears the pending flag.
    auto accept = [&](const std::string& name, int x, int y, bool anchored, bool arrows) {
        if (ShowTip(name, x, y, anchored, arrows)) {
            info.ShowHint(name);
            hints.tipBoxPending = true;
            return true;
        }
        hints.tipBoxPending = false;
        return false;
    };
    // The box point beside a square that must come down, and the arrow column under it.
    auto besideSquare = [&](const Square& square, int threshold, int& ax, int& ay, int& bx, int& by) {
        // (ax, ay) is where the arrows start and (bx, by) where the box goes. The box moves 200
        // pixels toward the side with room: with threshold 301, ax 250 gives 450 and ax 301 gives
        // 101. In the same way ay 150 gives 300, while ay 300 gives 250.
        ax = originX_ + kCellSize * square.x + kCellSize / 2;
        ay = originY_ + kCellSize * (square.y - 1);
        bx = ax < threshold ? ax + 200 : ax - 200;
        by = ay < 201 ? ay + 150 : ay - 50;
    };
    auto setArrows = [&](const Square& square, int ax, int ay) {
        // Looks for the lowest existing cell of the column. A square in row 6 over a column that
        // starts at row 1 gets 6 - 1 = 5 arrows; with no cell below it, bottom stays at the
        // square's own row and the count is 0.
        int bottom = square.y;
        for (int row = 0; row < square.y; ++row) {
            if (layout_.cells.Exists(square.x, row)) {
                bottom = row;
                break;
            }
        }
        tipBox.arrowX = ax;
        tipBox.arrowY = ay;
        tipBox.arrowCount = square.y - bottom;
        tipBox.arrowGrowth = 0;
        tipBox.growthTimer = 0;
    };
    auto lastPiece = [&]() -> const Square* {
        // Searches from the back, so the artefact piece latest in the list is the one pointed at.
        for (auto it = squares_.rbegin(); it != squares_.rend(); ++it) {
            if (SquareKind::IsArtefact((*it)->kind)) {
                return it->get();
            }
        }
        return nullptr;
    };

    switch (tipCase) {
    case 8:
        if (sun.energy > 0.02f && !firstLevel && !info.IsHintShow("soYouCollectSun")) {
            // One try only, even when the box may not open now.
            info.ShowHint("soYouCollectSun");
            accept("soYouCollectSun", sun.x + 50, sun.y + 101, true, false);
        }
        break;
    case 9:
        // Unlike the tip before it, this one is not marked in advance, so it stays due until its
        // box has opened.
        if (sun.charged && !firstLevel && !info.IsHintShow("youTakeSun")) {
            accept("youTakeSun", sun.x + 50, sun.y + 101, true, false);
        }
        break;
    case 1:
    case 2: {
        const bool one = tipCase == 1;
        const char* name = one ? "msg_2" : "msg_4";
        const bool due = one ? (p.level == 1 && p.stage == 1 && scoring.moveCounter == 1)
                             : (p.level == 2 && p.stage == 1 && artefactPieces_.size() == 2);
        // Null covers both a tip that is not due and a field that holds no artefact piece.
        const Square* piece = due && !info.IsHintShow(name) ? lastPiece() : nullptr;
        if (!piece) {
            break;
        }
        int ax, ay, bx, by;
        besideSquare(*piece, 301, ax, ay, bx, by);
        // The flash and the arrows are set up only after the box has opened, so a refused tip
        // leaves the arrows of tipBox as they were.
        if (accept(name, bx, by, false, true)) {
            StartArtefactFlash();
            tipBox.artefactTip = true;
            setArrows(*piece, ax, ay);
            if (one) {
                // Showing msg_2 also uses up msg_1, so that one counts as seen from here on.
                info.ShowHint("msg_1");
            }
        }
        break;
    }
    case 3:
        if (p.level == 1 && p.stage == 1 && p.cycle == 1 && !info.IsHintShow("msg_3") &&
            selection.swapFirst && selection.swapSecond) {
            const Square& a = *selection.swapFirst;
            const Square& b = *selection.swapSecond;
            // Halfway between the two swapped squares: positions 100 and 150 put the box 125 from
            // the origin.
            const int x = originX_ + (int(a.position.x) + int(b.position.x)) / 2;
            const int y = originY_ + (int(a.position.y) + int(b.position.y)) / 2;
            // The swap back goes on under the box, so the tip-on-show flag stays as it was.
            if (ShowTip("msg_3", x, y, true, false)) {
                info.ShowHint("msg_3");
            }
        }
        break;
    case 4: {
        // Takes the first square whose tip has not been shown and then stops, so one offer tries
        // at most one tip, even if its box is refused.
        for (const SquarePtr& square : squares_) {
            const char* found = FamilyTipName(square->kind);
            if (!found || info.IsHintShow(found)) {
                continue;
            }
            const std::string name = found;
            if (IsPickupTip(name)) {
                tipBox.pickupTip = true;
                int ax, ay, bx, by;
                besideSquare(*square, 401, ax, ay, bx, by);
                if (accept(name, bx, by, false, true)) {
                    setArrows(*square, ax, ay);
                }
            } else {
                accept(name, originX_ + kCellSize * square->x + kCellSize / 2,
                       originY_ + kCellSize * (square->y + 1), true, false);
            }
            break;
        }
        break;
    }
    case 5:
        // Slots count from 0 and tip names from 1, so slot 0 asks for clickBonus_1. A slot out of
        // range is ignored, which keeps the table lookup below within bounds.
        if (slot >= 0 && slot < kClickBonusCount) {
            const std::string name = "clickBonus_" + std::to_string(slot + 1);
            const ClickBonusSlot& place = selection.slots[kClickBonuses[size_t(slot)]];
            if (!info.IsHintShow(name)) {
                accept(name, place.x + 20, place.y + 48, true, false);
            }
        }
        break;
    case 6:
        if (p.level > 3 && p.stage == 1 && !info.IsHintShow("thisIsTimer")) {
            accept("thisIsTimer", 537, 30, true, false);
        }
        break;
    case 7: {
        // Due from level 3 of the first stage and on every level of later stages, until the
        // profile records an artefact swap.
        if (!((p.level > 2 || p.stage > 1) && !p.isArtefactSwapped && !info.IsHintShow("artefactSwap"))) {
            break;
        }
        const std::vector<Move> moves = FindMoves();
        const Move* chosen = nullptr;
        // There is no early exit, so the last move that involves an artefact piece wins. The
        // chosen pointer leads into moves, which therefore has to live until the move hint below
        // has been given.
        for (const Move& move : moves) {
            const Square* a = SquareAt(move.x1, move.y1);
            const Square* b = SquareAt(move.x2, move.y2);
            if ((a && SquareKind::IsArtefact(a->kind)) || (b && SquareKind::IsArtefact(b->kind))) {
                chosen = &move;
            }
        }
        if (!chosen) {
            break;
        }
        int x, y;
        // The box is anchored at the middle of the pair. For a swap within a column, rows 4 and 5
        // give a point 6 cells from the origin, level with the far edge of the higher row. For a
        // swap within a row, columns 2 and 3 give (2 + 3 + 1) / 2 = 3 cells, the border between
        // the two.
        if (chosen->x1 == chosen->x2) {
            x = originX_ + kCellSize * chosen->x1 + kCellSize / 2;
            y = originY_ + kCellSize * (std::max(chosen->y1, chosen->y2) + 1);
        } else {
            x = originX_ + (kCellSize * (chosen->x1 + chosen->x2 + 1)) / 2;
            y = originY_ + kCellSize * (chosen->y1 + 1);
        }
        if (accept("artefactSwap", x, y, true, false)) {
            ShowMoveHint(*chosen, 10.0f);
        }
        break;
    }
    default:
        break;
    }
}

// The last gate for every tip, whatever case asked for it. It refuses while squares are still
// falling, while another message is up, with a click bonus armed or with hints turned off. False
// means that no box was opened; marking the hint as shown is left to the caller.
bool FieldModel::ShowTip(const std::string& name, int x, int y, bool anchored, bool arrows) {
    const Game::PlayerProfile& p = Profile();
    if (p.levelTime > p.timeToLevel || !p.hintsEnabled || !falls.settled || flags.isShowMessage ||
        (name == "msg_3" && selection.squareMoversRunning > 0) || selection.clickBonus) {
        return false;
    }
    const std::string* text = TipText(name);
    if (!text) {
        // The game goes on without the tip; the log says once which text is missing.
        if (tipTexts_.missingLogged.insert(name).second) {
            Core::log().WriteError("Tip texts", "no text for the tip \"" + name + "\"; it is skipped");
        }
        return false;
    }
    int width = 0;
    int height = 0;
    // The box has to be opened first, because the host fills in the width and height that the
    // controller below is built with.
    if (!host_->OpenTipBox(name, *text, width, height)) {
        return false;
    }
    PlaySample("TipWindow");
    AddController(new ShowMessage(*this, x, y, anchored, width, height));
    tipBox.arrows = arrows;
    return true;
}

void FieldModel::RequestTipClose() {
    // The request is raised only while a message is up; otherwise it could linger and close the
    // next box. The two tip marks are cleared in either case.
    if (flags.isShowMessage) {
        tipBox.closeRequested = true;
    }
    tipBox.pickupTip = false;
    tipBox.artefactTip = false;
}

void FieldModel::CloseTipFromButton() {
    // The player's choice is taken from the check box before the close is requested. A state above
    // 0 keeps hints on; otherwise ShowTip refuses every later tip.
    Profile().hintsEnabled = host_->TipBoxCheckState() > 0;
    RequestTipClose();
    Gui::messageQueue().Post(Gui::Message("SetShowHints"));
}

// The captions are not marked as shown here, so one comes back each time until its hint is
// recorded elsewhere. Both swap captions depend on the single hint "SwapBonusTip", so recording it
// silences the pair.
void FieldModel::ShowSlotCaption(ClickBonus bonus) {
    switch (bonus) {
    case ClickBonus::Lightning:
        if (!Info().IsHintShow("FlashBonusTip")) {
            ShowCaption("FlashBonusTip");
        }
        break;
    case ClickBonus::Swap:
        if (!Info().IsHintShow("SwapBonusTip")) {
            ShowCaption("SwapBonusTip1");
        }
        break;
    case ClickBonus::Bomb:
        if (!Info().IsHintShow("BombBonusTip")) {
            ShowCaption("BombBonusTip");
        }
        break;
    case ClickBonus::Time:
        break;
    }
}

void FieldModel::ShowSecondSwapCaption() {
    if (!Info().IsHintShow("SwapBonusTip")) {
        ShowCaption("SwapBonusTip2");
    }
}

void FieldModel::ShowCaption(const std::string& key) {
    // Only one caption is visible at a time. The current one starts to fade and the new one waits
    // in the queue, where a later call replaces it: with A showing, asking for B and then C leads
    // from A straight to C.
    if (caption.current) {
        caption.showing = false;
        caption.queued = key;
        return;
    }
    caption.current = key;
    caption.alpha = 0;
    caption.showing = true;
}

void FieldModel::HideCaption() {
    caption.showing = false;
    // Without this the waiting caption would appear as soon as the current one had faded.
    caption.queued.reset();
}

void FieldModel::UpdateTipEffects(float dt) {
    tipBox.growthTimer += dt;
    // At most one growth step is taken per call, however long the frame. The limit is two steps
    // per arrow, so 5 arrows take 10 steps, a little over a second at usual frame rates.
    if (tipBox.growthTimer >= 0.1f) {
        tipBox.growthTimer = 0;
        if (tipBox.arrowGrowth < 2 * tipBox.arrowCount) {
            ++tipBox.arrowGrowth;
        }
    }
    if (caption.showing) {
        // At 1024 a second a full fade in or out takes about a quarter of a second.
        caption.alpha = std::min(255.0f, caption.alpha + 1024 * dt);
    } else if (caption.current) {
        caption.alpha -= 1024 * dt;
        if (caption.alpha <= 0) {
            caption.alpha = 0;
            // Only at zero alpha does the queued caption take over, so the text never changes
            // while it can be seen. With nothing queued, current becomes empty and the fading
            // ends.
            caption.current = caption.queued;
            caption.queued.reset();
            caption.showing = caption.current.has_value();
        }
    }
}

} // namespace Field
