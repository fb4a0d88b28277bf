// Selection and swapping: what the player's presses, releases and drags do on the field.
#include "game/field/FieldModel.h"
#include "game/field/PlayScreen.h"
#include "game/field/Runners.h"
#include "game/field/SquareKind.h"
#include "game/field/SquareMover.h"

#include <cmath>
#include <cstdlib>

namespace Field {

// The flags are dropped even when the cell no longer holds a square, so a selection cannot outlive
// its chip. The coordinates stay as they were.
void FieldModel::DeselectSelected(bool keepFrame) {
    if (Square* square = SquareAt(selection_.x, selection_.y)) {
        square->Deselect(keepFrame);
    }
    selection_.selected = false;
    selection_.pressed = false;
}

void FieldModel::CancelClickBonus() {
    if (selection_.clickBonus) {
        ClickBonusSlot& slot = selection_.slots[*selection_.clickBonus];
        // A slot whose stock has run out keeps its hover value here; UseArmedBonus clears that one
        // itself.
        if (slot.count > 0) {
            slot.hover = 0;
        }
    }
    selection_.clickBonus.reset();
    // A press that armed the sun is withdrawn together with the bonus, so the release will not
    // fire it.
    sun_.clickable = false;
    tips_.HideCaption();
    FinishControllers("SquareLight");
    FinishControllers("SimpleFrame");
}

// Offers the press to one taker after another: the bonus slots, the sun, an armed bonus and at
// last the selection. The result tells whether the field took the press; a blocked field whose
// clock already runs still answers true, though no square is picked.
bool FieldModel::MouseDown(int px, int py, bool rightButton) {
    Trace("-------- MouseDown in GameField" + name_ + " --------");
    Trace("");
    NotePressDuringEndCount(px, py);
    if (px > PlayScreen::kMenuAreaLeft && py > PlayScreen::kMenuAreaBottom) {
        return false;
    }
    // Closing the tip does not use up the press; it goes on to the checks below.
    if (tips_.Box().open && tips_.Box().openTime > 1.0f) {
        tips_.RequestClose();
    }
    if (!canAcceptMouse_) {
        return false;
    }
    if (rightButton) {
        PressRight(px, py);
        return true;
    }
    if (!StartClockOnPress()) {
        return false;
    }
    // The slots are tried even on a blocked field, because the time bonus may be used while a
    // sequence runs.
    if (!tips_.Box().pending && PressSlot(px, py)) {
        return true;
    }
    bool free = !isBlocked_ && !tips_.Box().pending;
    if (free && PressSun(px, py)) {
        return true;
    }
    int cx = 0, cy = 0;
    bool onCell = PointToCell(px, py, cx, cy);
    // A false answer means the armed bonus left the press alone, so it goes on to pick or swap
    // squares as usual.
    if (free && selection_.clickBonus && onCell && ApplyArmedBonus(cx, cy)) {
        return true;
    }
    if (!free) {
        return true;
    }
    if (selection_.selected) {
        PressWithSelection(onCell, cx, cy);
    } else if (onCell) {
        PickSquare(cx, cy);
    }
    return true;
}

void FieldModel::NotePressDuringEndCount(int px, int py) {
    // A press ends the count of the time left, except on the menu button.
    if (flags_.endLevelManager &&
        !(px >= PlayScreen::kMenuButtonLeft && py >= PlayScreen::kMenuButtonBottom)) {
        flags_.endLevelPress = true;
    }
}

void FieldModel::PressRight(int px, int py) {
    CancelClickBonus();
    DeselectSelected(false);
    MouseMove(px, py, false);
}

bool FieldModel::StartClockOnPress() {
    if (isBlocked_ || tips_.Box().pending) {
        // A busy field takes no press before the clock has started.
        return !flags_.stopTime;
    }
    if (flags_.stopTime) {
        // The level clock starts with the first click.
        StartArtefactFlash();
        flags_.stopTime = false;
    }
    return true;
}

bool FieldModel::PressSlot(int px, int py) {
    for (ClickBonus bonus : kClickBonuses) {
        ClickBonusSlot& slot = selection_.slots[bonus];
        if (!slot.Hit(px, py)) {
            continue;
        }
        // A press on the armed slot disarms it. MouseMove then sets the hover again from the
        // pointer, and the press is not reported as taken.
        if (selection_.clickBonus == bonus) {
            CancelClickBonus();
            MouseMove(px, py, false);
            continue;
        }
        // On a blocked field the time bonus is armed without touching the selection, and it takes
        // effect in MouseUp.
        if ((bonus == ClickBonus::Time || bonus == ClickBonus::Swap) && isBlocked_) {
            slot.hover = 2;
            selection_.clickBonus = bonus;
            selection_.armedAt = clock_.observerTime;
            if (bonus == ClickBonus::Swap) {
                CancelClickBonus();
            }
            continue;
        }
        // The old bonus must go first: this call clears the hover of the slot still named in
        // clickBonus and then resets clickBonus, so it would undo the lines below.
        CancelClickBonus();
        slot.hover = 2;
        selection_.clickBonus = bonus;
        selection_.armedAt = clock_.observerTime;
        if (bonus != ClickBonus::Time) {
            tips_.ShowSlotCaption(bonus);
        }
        DeselectSelected(false);
        return true;
    }
    return false;
}

bool FieldModel::PressSun(int px, int py) {
    if (selection_.clickBonus || !sun_.charged || !sun_.Contains(px, py)) {
        return false;
    }
    DeselectSelected(false);
    // The press merely arms the sun; MouseUp fires it if the pointer has not left it by then.
    sun_.clickable = true;
    return true;
}

// True means the press is used up, even when the bonus refused the target and stays armed. False
// hands the press on to the selection code.
bool FieldModel::ApplyArmedBonus(int cx, int cy) {
    Square* target = SquareAt(cx, cy);
    if (!target) {
        return false;
    }
    FinishControllers("SquareLight");
    ClickBonus bonus = *selection_.clickBonus;
    switch (bonus) {
    case ClickBonus::Lightning:
        if (!SquareKind::IsMatchable(target->kind)) {
            return true;
        }
        ApplyLightning(cx, cy);
        break;
    case ClickBonus::Swap: {
        Square* chosen = selection_.selected ? SquareAt(selection_.x, selection_.y) : nullptr;
        if (!chosen) {
            return false; // this click picks the first square
        }
        if (!ApplySwapBonus(*target, *chosen)) {
            return true;
        }
        selection_.selected = false;
        selection_.pressed = false;
        break;
    }
    case ClickBonus::Bomb:
        ApplyBomb(cx, cy);
        break;
    case ClickBonus::Time:
        return false; // it applies at the release
    }
    UseArmedBonus(bonus);
    return true;
}

void FieldModel::UseArmedBonus(ClickBonus bonus) {
    progress_->AddUsedBonus(BonusNumber(bonus));
    ClickBonusSlot& used = selection_.slots[bonus];
    // Cleared before the count goes down, because CancelClickBonus skips a slot without stock:
    // with the last one used, count goes from 1 to 0 and the slot would stay at hover 2.
    used.hover = 0;
    if (used.count > 0) {
        --used.count;
        progress_->SetBonusStock(BonusNumber(bonus), used.count);
    }
    CancelClickBonus();
    hints_.tipTimer = 0;
}

void FieldModel::PressWithSelection(bool onCell, int cx, int cy) {
    // A neighbour of the picked square swaps with it; any other press lets it go.
    Square* chosen = SquareAt(selection_.x, selection_.y);
    if (onCell) {
        Square* target = SquareAt(cx, cy);
        // The distance is counted along the axes: from (3,4) to (3,5) it is 1 and the squares
        // swap, to the diagonal (4,5) it is 2 and the selection is dropped.
        if (std::abs(cx - selection_.x) + std::abs(cy - selection_.y) == 1 && target && chosen) {
            if (!SquareKind::IsMovable(target->kind)) {
                DeselectSelected(false);
            } else {
                // Marks the coming sequence as the player's own move. CheckMatch3 relies on it to
                // count the move, or to swap the pair back when no line forms.
                selection_.pendingSwap = true;
                RunSwap(*target, *chosen);
                chosen->Deselect(true);
                selection_.selected = false;
                selection_.pressed = false;
            }
            return;
        }
    }
    DeselectSelected(false);
    if (!onCell && selection_.clickBonus == ClickBonus::Swap) {
        CancelClickBonus();
    }
}

void FieldModel::PickSquare(int cx, int cy) {
    // Picking takes two stages: pressed is set here and lets a drag begin, and MouseUp turns it
    // into selected.
    selection_.pressed = true;
    selection_.x = cx;
    selection_.y = cy;
    if (Square* square = SquareAt(cx, cy)) {
        if (!SquareKind::IsMovable(square->kind)) {
            selection_.pressed = false;
        } else {
            PlaySample("ChipSelect");
            square->Select();
            if (selection_.clickBonus == ClickBonus::Swap) {
                tips_.ShowSecondSwapCaption();
                // A kind above 15 gives up the swap bonus, but the square stays pressed and goes
                // on as an ordinary pick.
                if (square->kind > 15) {
                    CancelClickBonus();
                }
            }
        }
    }
}

void FieldModel::MouseUp(int px, int py) {
    if (!canAcceptMouse_) {
        return;
    }
    if (sun_.clickable && sun_.charged && !isBlocked_) {
        sun_.clickable = false;
        FireSun();
    }
    // There is no test for a blocked field here, so the time bonus also works while a sequence
    // runs.
    if (selection_.clickBonus == ClickBonus::Time) {
        ApplyTimeBonus();
        if (selection_.slots[ClickBonus::Time].count > 0) {
            selection_.slots[ClickBonus::Time].hover = 0;
        }
        CancelClickBonus();
    }
    if (selection_.pressed) {
        int cx = 0, cy = 0;
        // A release outside the grid ends the press without a selection. After a drag that
        // swapped, pressed is already false and nothing gets selected.
        if (PointToCell(px, py, cx, cy)) {
            selection_.selected = true;
        }
        selection_.pressed = false;
    }
}

void FieldModel::MouseMove(int px, int py, bool buttonHeld) {
    // The pointer is followed even while the field refuses input, so its cell and resting time
    // stay current.
    FollowPointer(px, py);
    if (!canAcceptMouse_) {
        return;
    }
    HoverSlotsAndSun(px, py, buttonHeld);
    if (selection_.pressed && !selection_.clickBonus) {
        DragPressedSquare(px, py);
    }
}

void FieldModel::FollowPointer(int px, int py) {
    pointer_.x = px;
    pointer_.y = py;
    int pointedX = -1, pointedY = -1;
    if (!PointToCell(px, py, pointedX, pointedY)) {
        // All points outside the grid become the same pair, so moving about out there does not
        // restart the resting time.
        pointedX = pointedY = -1;
    }
    if (pointedX != pointer_.cellX || pointedY != pointer_.cellY) {
        pointer_.cellX = pointedX;
        pointer_.cellY = pointedY;
        pointer_.since = clock_.observerTime;
    }
}

void FieldModel::HoverSlotsAndSun(int px, int py, bool buttonHeld) {
    bool hand = false;
    for (ClickBonus bonus : kClickBonuses) {
        ClickBonusSlot& slot = selection_.slots[bonus];
        // The armed slot is left out so that it keeps its hover value of 2; the others change
        // between 0 and 1.
        if (slot.count > 0 && selection_.clickBonus != bonus) {
            bool on = slot.Hit(px, py);
            slot.hover = on ? 1 : 0;
            hand = hand || on;
        }
    }
    bool nearSun = sun_.charged && sun_.Contains(px, py);
    // A lesson or the demo moves a pointer of its own; the player's cursor is not theirs.
    if (!context_.helpPlayback && !context_.demoPlay) {
        screen_->SetHandCursor(hand || nearSun);
    }
    // A time bonus armed on a blocked field lasts until the pointer moves; it has to be released
    // before that.
    if (isBlocked_ && selection_.clickBonus == ClickBonus::Time) {
        CancelClickBonus();
    }
    // With the button held, sliding off the sun disarms it and sliding back arms it again.
    if (buttonHeld && sun_.charged) {
        sun_.clickable = nearSun;
    }
}

void FieldModel::DragPressedSquare(int px, int py) {
    Square* chosen = SquareAt(selection_.x, selection_.y);
    int cx = 0, cy = 0;
    bool onCell = PointToCell(px, py, cx, cy) && layout_.cells.Exists(cx, cy);
    if (!onCell) {
        if (chosen) {
            chosen->Deselect(false);
        }
        selection_.pressed = false;
        return;
    }
    // Zero means the pointer is still on the pressed square; more than one means it is diagonal or
    // has skipped a cell. Either way the press is kept.
    if (std::abs(cx - selection_.x) + std::abs(cy - selection_.y) != 1) {
        return; // the drag goes on
    }
    Square* target = SquareAt(cx, cy);
    if (!target || !chosen) {
        return;
    }
    if (!SquareKind::IsMovable(target->kind)) {
        chosen->Deselect(false);
        selection_.pressed = false;
        return;
    }
    // A running sequence must end before another swap may start.
    if (isBlocked_) {
        // The press is kept, so a later movement can still start the swap once the block is gone.
        return;
    }
    selection_.pressed = false;
    chosen->Deselect(true);
    if (!tips_.Box().pending) {
        selection_.pendingSwap = true;
        RunSwap(*target, *chosen);
    }
}

// Serves both the player's swap and SwapBack, so it leaves pendingSwap to the callers. The block
// set here is lifted by EndSequence when no more lines are found.
void FieldModel::RunSwap(Square& first, Square& second) {
    SetBlocked(true, "GameField::RunSwap");
    // The hint is taken away only when the pair is one of the possible moves; a wrong swap leaves
    // it on the field.
    for (const Move& move : FindMoves()) {
        if (move.Joins(first.x, first.y, second.x, second.y)) {
            FinishControllers("SquareLight");
            FinishControllers("SimpleFrame");
            break;
        }
    }
    MoveSquareToEnd(&second);
    selection_.swapFirst = SharedSquare(&first);
    selection_.swapSecond = SharedSquare(&second);
    if (!selection_.swapFirst || !selection_.swapSecond) {
        return;
    }
    float speed = context_.helpPlayback ? 3.0f : 5.0f;
    // Both places are copied before either mover exists, so the second mover gets the original
    // points whatever the first one does to its square.
    Core::Vector3 firstStart = first.position;
    Core::Vector3 secondStart = second.position;
    AddController(new SquareMover(*this, selection_.swapFirst, second.x, second.y, firstStart, secondStart,
                                  speed, 255, 255));
    AddController(new SquareMover(*this, selection_.swapSecond, first.x, first.y, secondStart, firstStart,
                                  speed, 255, 255));
    AddController(new CheckMatchRunner(*this, speed));
    if (SquareKind::IsArtefact(first.kind) || SquareKind::IsArtefact(second.kind)) {
        progress_->SetArtefactSwapped();
    }
}

} // namespace Field
