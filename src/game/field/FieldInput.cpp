// Selection and swapping: what the player's presses, releases and drags do on the field.
#include "game/field/FieldModel.h"
#include "game/field/Runners.h"
#include "game/field/SquareKind.h"
#include "game/field/SquareMover.h"

#include <cmath>
#include <cstdlib>

namespace Field {

namespace {

bool WithinSun(int px, int py, const Sun& sun) {
    float dx = float(px - (sun.x + 50));
    float dy = float(py - (sun.y + 50));
    return std::sqrt(dx * dx + dy * dy) < 45.0f;
}

} // namespace

void FieldModel::DeselectSelected(bool keepFrame) {
    if (Square* square = SquareAt(selection.x, selection.y)) {
        square->Deselect(keepFrame);
    }
    selection.selected = false;
    selection.pressed = false;
}

void FieldModel::CancelClickBonus() {
    if (selection.clickBonus >= 0 && selection.clickBonus < 4) {
        ClickBonusSlot& slot = selection.slots[size_t(selection.clickBonus)];
        if (slot.count > 0) {
            slot.hover = 0;
        }
    }
    selection.clickBonus = -1;
    sun.clickable = false;
    FinishControllers("SquareLight");
    FinishControllers("SimpleFrame");
}

bool FieldModel::MouseDown(int px, int py, bool rightButton) {
    Trace("-------- MouseDown in GameField" + name_ + " --------");
    Trace("");
    // A press ends the count of the time left, except in the corner of the menu button.
    if (flags.endLevelManager && !(px >= 712 && py >= 600 - 33)) {
        flags.endLevelPress = true;
    }
    if (px > 700 && py > 560) {
        return false;
    }
    if (flags.isShowMessage && hints.tipBoxOpenTime > 1.0f) {
        host_->RequestCloseTipBox();
    }
    if (!canAcceptMouse_) {
        return false;
    }
    if (rightButton) {
        CancelClickBonus();
        DeselectSelected(false);
        MouseMove(px, py, false);
        return true;
    }
    if (isBlocked_ || hints.tipBoxPending) {
        if (flags.stopTime) {
            return false;
        }
    } else if (flags.stopTime) {
        // The level clock starts with the first click.
        host_->StartArtefactFlash();
        flags.stopTime = false;
    }

    if (!hints.tipBoxPending) {
        for (int i = 0; i < 4; ++i) {
            ClickBonusSlot& slot = selection.slots[size_t(i)];
            if (!slot.Hit(px, py)) {
                continue;
            }
            if (selection.clickBonus == i) {
                CancelClickBonus();
                MouseMove(px, py, false);
                continue;
            }
            if ((i == 1 || i == 2) && isBlocked_) {
                slot.hover = 2;
                selection.clickBonus = i;
                if (i == 2) {
                    CancelClickBonus();
                }
                continue;
            }
            CancelClickBonus();
            slot.hover = 2;
            selection.clickBonus = i;
            if (i != 1) {
                host_->ShowSlotCaption(i);
            }
            DeselectSelected(false);
            return true;
        }
    }

    bool free = !isBlocked_ && !hints.tipBoxPending;
    if (free && selection.clickBonus < 0 && sun.charged && WithinSun(px, py, sun)) {
        DeselectSelected(false);
        sun.clickable = true;
        return true;
    }

    int cx = 0, cy = 0;
    bool onCell = PointToCell(px, py, cx, cy);
    if (free && selection.clickBonus >= 0 && onCell) {
        if (Square* target = SquareAt(cx, cy)) {
            FinishControllers("SquareLight");
            int slot = selection.clickBonus;
            bool applied = true;
            switch (slot) {
            case 0:
                if (!SquareKind::IsMatchable(target->kind)) {
                    return true;
                }
                host_->ApplyLightning(cx, cy);
                break;
            case 2: {
                Square* chosen = selection.selected ? SquareAt(selection.x, selection.y) : nullptr;
                if (!chosen) {
                    applied = false; // this click picks the first square
                    break;
                }
                if (!host_->ApplySwapBonus(*target, *chosen)) {
                    return true;
                }
                selection.selected = false;
                selection.pressed = false;
                break;
            }
            case 3:
                host_->ApplyBomb(cx, cy);
                break;
            default:
                applied = false;
                break;
            }
            if (applied) {
                host_->AddUsedBonus(slot);
                ClickBonusSlot& used = selection.slots[size_t(slot)];
                used.hover = 0;
                if (used.count > 0) {
                    --used.count;
                    host_->SetBonusStock(slot, used.count);
                }
                CancelClickBonus();
                hints.tipTimer = 0;
                return true;
            }
        }
    }

    if (!free) {
        return true;
    }
    if (selection.selected) {
        Square* chosen = SquareAt(selection.x, selection.y);
        if (onCell) {
            Square* target = SquareAt(cx, cy);
            if (std::abs(cx - selection.x) + std::abs(cy - selection.y) == 1 && target && chosen) {
                if (!SquareKind::IsMovable(target->kind)) {
                    DeselectSelected(false);
                } else {
                    selection.pendingSwap = true;
                    RunSwap(*target, *chosen);
                    chosen->Deselect(true);
                    selection.selected = false;
                    selection.pressed = false;
                }
                return true;
            }
        }
        DeselectSelected(false);
        if (!onCell && selection.clickBonus == 2) {
            CancelClickBonus();
        }
        return true;
    }
    if (onCell) {
        selection.pressed = true;
        selection.x = cx;
        selection.y = cy;
        if (Square* square = SquareAt(cx, cy)) {
            if (!SquareKind::IsMovable(square->kind)) {
                selection.pressed = false;
            } else {
                PlaySample("ChipSelect");
                square->Select();
                if (selection.clickBonus == 2) {
                    host_->ShowSecondSwapCaption();
                    if (square->kind > 15) {
                        CancelClickBonus();
                    }
                }
            }
        }
    }
    return true;
}

void FieldModel::MouseUp(int px, int py) {
    if (!canAcceptMouse_) {
        return;
    }
    if (sun.clickable && sun.charged && !isBlocked_) {
        sun.clickable = false;
        host_->FireSun();
    }
    if (selection.clickBonus == 1) {
        host_->ApplyTimeBonus();
        if (selection.slots[1].count > 0) {
            selection.slots[1].hover = 0;
        }
        CancelClickBonus();
    }
    if (selection.pressed) {
        int cx = 0, cy = 0;
        if (PointToCell(px, py, cx, cy)) {
            selection.selected = true;
        }
        selection.pressed = false;
    }
}

void FieldModel::MouseMove(int px, int py, bool buttonHeld) {
    pointer.x = px;
    pointer.y = py;
    int pointedX = -1, pointedY = -1;
    if (!PointToCell(px, py, pointedX, pointedY)) {
        pointedX = pointedY = -1;
    }
    if (pointedX != pointer.cellX || pointedY != pointer.cellY) {
        pointer.cellX = pointedX;
        pointer.cellY = pointedY;
        pointer.since = clock.observerTime;
    }
    if (!canAcceptMouse_) {
        return;
    }
    bool hand = false;
    for (int i = 0; i < 4; ++i) {
        ClickBonusSlot& slot = selection.slots[size_t(i)];
        if (slot.count > 0 && selection.clickBonus != i) {
            bool on = slot.Hit(px, py);
            slot.hover = on ? 1 : 0;
            hand = hand || on;
        }
    }
    bool nearSun = sun.charged && WithinSun(px, py, sun);
    host_->SetHandCursor(hand || nearSun);
    if (isBlocked_ && selection.clickBonus == 1) {
        CancelClickBonus();
    }
    if (buttonHeld && sun.charged) {
        sun.clickable = nearSun;
    }

    if (!selection.pressed || selection.clickBonus >= 0) {
        return;
    }
    Square* chosen = SquareAt(selection.x, selection.y);
    int cx = 0, cy = 0;
    bool onCell = PointToCell(px, py, cx, cy) && layout_.cells.Exists(cx, cy);
    if (!onCell) {
        if (chosen) {
            chosen->Deselect(false);
        }
        selection.pressed = false;
        return;
    }
    if (std::abs(cx - selection.x) + std::abs(cy - selection.y) != 1) {
        return; // the drag goes on
    }
    Square* target = SquareAt(cx, cy);
    if (!target || !chosen) {
        return;
    }
    if (!SquareKind::IsMovable(target->kind)) {
        chosen->Deselect(false);
        selection.pressed = false;
        return;
    }
    // A running sequence must end before another swap may start.
    if (isBlocked_) {
        return;
    }
    selection.pressed = false;
    chosen->Deselect(true);
    if (!hints.tipBoxPending) {
        selection.pendingSwap = true;
        RunSwap(*target, *chosen);
    }
}

void FieldModel::RunSwap(Square& first, Square& second) {
    SetBlocked(true, "GameField::RunSwap");
    for (const Move& move : FindMoves()) {
        if (move.Joins(first.x, first.y, second.x, second.y)) {
            FinishControllers("SquareLight");
            FinishControllers("SimpleFrame");
            break;
        }
    }
    MoveSquareToEnd(&second);
    selection.swapFirst = SharedSquare(&first);
    selection.swapSecond = SharedSquare(&second);
    if (!selection.swapFirst || !selection.swapSecond) {
        return;
    }
    float speed = context_.helpPlayback ? 3.0f : 5.0f;
    Core::Vector3 firstStart = first.position;
    Core::Vector3 secondStart = second.position;
    AddController(new SquareMover(*this, selection.swapFirst, second.x, second.y, firstStart, secondStart,
                                  speed, 255, 255));
    AddController(new SquareMover(*this, selection.swapSecond, first.x, first.y, secondStart, firstStart,
                                  speed, 255, 255));
    AddController(new CheckMatchRunner(*this, speed));
    if (SquareKind::IsArtefact(first.kind) || SquareKind::IsArtefact(second.kind)) {
        host_->SetArtefactSwapped();
    }
}

} // namespace Field
