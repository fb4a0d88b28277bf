#include "autoplay/FieldPlanner.h"

#include "core/ScreenSize.h"
#include "game/field/FieldModel.h"
#include "game/field/SquareKind.h"

#include <algorithm>
#include <cmath>

namespace Autoplay {

namespace SK = Field::SquareKind;

namespace {

// What the planner's judgement weighs, in steps of a piece toward the bottom.
constexpr float kPieceStep = 1.0f;      // one chip less under a piece
constexpr float kPieceHome = 3.0f;      // a piece collected
constexpr float kPickupStep = 0.3f;     // one chip less under a pick-up
constexpr float kPickupHome = 1.0f;     // a pick-up collected
constexpr float kSunCharge = 3.0f;      // a whole charge of the sun
constexpr float kCleared = 0.03f;       // any chip cleared stirs the field
constexpr float kReply = 0.5f;          // the best reply a move leaves
constexpr float kBonusPriceFull = 6.0f; // with the whole level time left
constexpr float kBonusPriceLast = 0.5f; // with none

// A press on the field closes a tip box only after it has been open this long.
constexpr float kTipCloseAge = 1.0f;
// The time bonus is taken when less than this is left (seconds, or this share of the level).
constexpr float kShortTime = 12.0f;
constexpr float kShortShare = 0.15f;

// How far a click may stray from the middle of its target, in pixels.
constexpr int kCellSpread = 6;
constexpr int kSlotSpread = 5;
constexpr int kSunSpread = 8;

// Places on the play screen that hold nothing to click, for closing a tip box beside it: below
// the artefact panel, the right margin, the lower left corner, under the sun.
constexpr int kQuietPlaces[][2] = {{140, 300}, {790, 300}, {8, 8}, {140, 20}, {260, 300}, {790, 100}};

const char* BonusName(Field::ClickBonus bonus) {
    switch (bonus) {
    case Field::ClickBonus::Lightning:
        return "lightning";
    case Field::ClickBonus::Time:
        return "time";
    case Field::ClickBonus::Swap:
        return "swap";
    case Field::ClickBonus::Bomb:
        return "bomb";
    }
    return "bonus";
}

// What an action gains from a board whose pieces and pick-ups stood `pieces` and `pickups` from
// the bottom to the board it leaves; the sun's share counts only while it can still charge.
float Gain(float pieces, float pickups, const PlannerBoard& after, const Outcome& outcome, bool sunCharges) {
    float value = kPieceStep * (pieces - after.PieceDistance()) +
                  kPieceHome * float(outcome.piecesCollected) +
                  kPickupStep * (pickups - after.PickupDistance()) +
                  kPickupHome * float(outcome.pickupsCollected) + kCleared * float(outcome.cleared);
    if (sunCharges) {
        value += kSunCharge * std::min(outcome.sunEnergy, 1.0f);
    }
    return value;
}

std::string CellName(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

} // namespace

struct FieldPlanner::Candidate {
    bool found = false;
    float value = 0;
    FieldAction::Kind kind = FieldAction::Kind::Wait;
    Field::ClickBonus bonus = Field::ClickBonus::Lightning;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    void Offer(float v, FieldAction::Kind k, Field::ClickBonus b, int ax, int ay, int bx, int by) {
        if (found && v <= value) {
            return;
        }
        found = true;
        value = v;
        kind = k;
        bonus = b;
        x1 = ax;
        y1 = ay;
        x2 = bx;
        y2 = by;
    }
};

FieldPlanner::FieldPlanner(uint32_t seed) : seed_(seed), rng_(seed) {}

WindowPoint FieldPlanner::ToWindow(int fieldX, int fieldY) {
    return {fieldX, Core::kScreenHeight - fieldY};
}

int FieldPlanner::Jitter(int spread) {
    return std::uniform_int_distribution<int>(-spread, spread)(rng_);
}

float FieldPlanner::Noise() {
    // Breaks ties between equal moves, differently for each seed.
    return std::uniform_real_distribution<float>(0.0f, 0.001f)(rng_);
}

WindowPoint FieldPlanner::CellPoint(int x, int y) {
    return ToWindow(int(field_->CellCentreX(x)) + Jitter(kCellSpread),
                    int(field_->CellCentreY(y)) + Jitter(kCellSpread));
}

WindowPoint FieldPlanner::SlotPoint(Field::ClickBonus bonus) {
    const Field::ClickBonusSlot& slot = field_->GetSelection().slots[bonus];
    return ToWindow(slot.CentreX() + Jitter(kSlotSpread), slot.CentreY() + Jitter(kSlotSpread));
}

WindowPoint FieldPlanner::SunPoint() {
    const Field::Sun& sun = field_->GetSun();
    return ToWindow(sun.CentreX() + Jitter(kSunSpread), sun.CentreY() + Jitter(kSunSpread));
}

bool FieldPlanner::TipClosePoint(const Field::FieldModel& field, WindowPoint& point) const {
    const Field::TipBox& box = field.Tips().Box();
    for (const auto& place : kQuietPlaces) {
        const int px = place[0];
        const int py = place[1];
        const bool onBox = px >= box.left - 4 && px <= box.left + box.width + 4 && py >= box.bottom - 4 &&
                           py <= box.bottom + box.height + 4;
        int cx = 0, cy = 0;
        bool onSlot = false;
        for (const Field::ClickBonusSlot& slot : field.GetSelection().slots) {
            onSlot = onSlot || (px >= slot.x && px <= slot.x + Field::ClickBonusSlot::kSize && py >= slot.y &&
                                py <= slot.y + Field::ClickBonusSlot::kSize);
        }
        if (!onBox && !onSlot && !field.PointToCell(px, py, cx, cy) && !field.GetSun().Contains(px, py)) {
            point = ToWindow(px, py);
            return true;
        }
    }
    return false;
}

bool FieldPlanner::Busy(const Field::FieldModel& field, FieldAction& action) {
    // An open tip box holds the clock, the field's movers and the end of the level until a press
    // beside it closes it, which it takes only after its first second, and even while the field
    // takes no other press.
    const Field::TipBox& box = field.Tips().Box();
    if (box.open) {
        WindowPoint point;
        if (!box.closeRequested && box.openTime > kTipCloseAge && TipClosePoint(field, point)) {
            action.kind = FieldAction::Kind::CloseTip;
            action.clicks.push_back(point);
            action.what = "close the tip box";
        } else {
            action.what = "tip box";
        }
        return true;
    }
    if (box.pending) {
        // A box taken away by a reset before it faded out leaves the field refusing every press.
        action.what = "tip box";
        return true;
    }
    const Field::Flags& flags = field.GetFlags();
    if (!flags.fieldActive || flags.endLevelManager || field.Squares().empty() || !field.CanAcceptMouse()) {
        action.what = "not in play";
        return true;
    }
    const Field::Selection& selection = field.GetSelection();
    if (field.IsBlocked() || field.GetFalls().running > 0 || selection.squareMoversRunning > 0 ||
        selection.swapBonusMoversRunning > 0) {
        action.what = "busy";
        return true;
    }
    return false;
}

void FieldPlanner::Tidy(const Field::FieldModel& field, FieldAction& action) {
    // What an action broken off half-way left: an armed bonus is disarmed on its slot (which
    // lets a picked chip go too), a picked chip by a click on itself. A chip still held down
    // (pressed, never released) is picked by the first such click and let go by the second.
    const Field::Selection& selection = field.GetSelection();
    if (selection.clickBonus) {
        action.clicks.push_back(SlotPoint(*selection.clickBonus));
    } else if (selection.selected) {
        action.clicks.push_back(CellPoint(selection.x, selection.y));
    } else if (selection.pressed) {
        action.clicks.push_back(CellPoint(selection.x, selection.y));
        action.clicks.push_back(CellPoint(selection.x, selection.y));
    }
}

bool FieldPlanner::BestMove(Candidate& best) {
    board_.PlayerMoves(moves_);
    for (const Field::Move& move : moves_) {
        PlannerBoard after = board_;
        Outcome outcome;
        after.Swap(move.x1, move.y1, move.x2, move.y2, outcome);
        float value = Gain(pieceDistance_, pickupDistance_, after, outcome, !sunCharged_);
        if (after.HasPieces()) {
            // The best reply the move leaves, judged from where the move leaves the pieces.
            const float pieces = after.PieceDistance();
            const float pickups = after.PickupDistance();
            after.PlayerMoves(replies_);
            float bestReply = 0;
            for (const Field::Move& reply : replies_) {
                PlannerBoard next = after;
                Outcome replyOutcome;
                next.Swap(reply.x1, reply.y1, reply.x2, reply.y2, replyOutcome);
                bestReply = std::max(bestReply, Gain(pieces, pickups, next, replyOutcome, false));
            }
            value += kReply * bestReply;
        }
        best.Offer(value + Noise(), FieldAction::Kind::Swap, Field::ClickBonus::Lightning, move.x1, move.y1,
                   move.x2, move.y2);
    }
    return best.found;
}

void FieldPlanner::BestLightning(Candidate& best) {
    const float price = BonusPrice();
    std::array<bool, 16> tried{};
    for (int x = 0; x < board_.Columns(); ++x) {
        for (int y = 0; y < board_.Rows(); ++y) {
            const int kind = board_.At(x, y);
            if (!SK::IsMatchable(kind) || tried[size_t(SK::Colour(kind))]) {
                continue;
            }
            tried[size_t(SK::Colour(kind))] = true;
            PlannerBoard after = board_;
            Outcome outcome;
            after.Lightning(SK::Colour(kind), outcome);
            best.Offer(Gain(pieceDistance_, pickupDistance_, after, outcome, !sunCharged_) - price + Noise(),
                       FieldAction::Kind::ClickBonus, Field::ClickBonus::Lightning, x, y, x, y);
        }
    }
}

void FieldPlanner::BestBomb(Candidate& best) {
    const float price = BonusPrice();
    for (int x = 0; x < board_.Columns(); ++x) {
        for (int y = 0; y < board_.Rows(); ++y) {
            if (board_.At(x, y) < 0) {
                continue; // the bomb goes off only on a square
            }
            PlannerBoard after = board_;
            Outcome outcome;
            after.Bomb(x, y, outcome);
            best.Offer(Gain(pieceDistance_, pickupDistance_, after, outcome, !sunCharged_) - price + Noise(),
                       FieldAction::Kind::ClickBonus, Field::ClickBonus::Bomb, x, y, x, y);
        }
    }
}

void FieldPlanner::BestSwapBonus(Candidate& best) {
    const float price = BonusPrice();
    const int columns = board_.Columns();
    const int rows = board_.Rows();
    for (int a = 0; a < columns * rows; ++a) {
        const int ax = a / rows, ay = a % rows;
        const int first = board_.At(ax, ay);
        if (!SK::IsOrdinary(first)) {
            continue;
        }
        for (int b = a + 1; b < columns * rows; ++b) {
            const int bx = b / rows, by = b % rows;
            const int second = board_.At(bx, by);
            // Only two ordinary chips of different colours trade places, and only a line helps.
            if (!SK::IsOrdinary(second) || second == first || !board_.SwapMakesLine(ax, ay, bx, by)) {
                continue;
            }
            PlannerBoard after = board_;
            Outcome outcome;
            after.Swap(ax, ay, bx, by, outcome);
            best.Offer(Gain(pieceDistance_, pickupDistance_, after, outcome, !sunCharged_) - price + Noise(),
                       FieldAction::Kind::ClickBonus, Field::ClickBonus::Swap, ax, ay, bx, by);
        }
    }
}

float FieldPlanner::BonusPrice() const {
    const float share = levelTime_ > 0 ? std::clamp(timeLeft_ / levelTime_, 0.0f, 1.0f) : 1.0f;
    return kBonusPriceLast + (kBonusPriceFull - kBonusPriceLast) * share;
}

bool FieldPlanner::TimeIsShort() const {
    return timeLeft_ < std::max(kShortTime, kShortShare * levelTime_);
}

FieldAction FieldPlanner::Plan(const Field::FieldModel& field) {
    FieldAction action;
    field_ = &field;
    if (Busy(field, action)) {
        return action;
    }
    board_.Load(field);
    if (!board_.IsStill()) {
        // The swap bonus lets go of the field before the falls its lines start.
        action.what = "settling";
        return action;
    }
    Tidy(field, action);
    const Field::Selection& selection = field.GetSelection();
    const Field::Sun& sun = field.GetSun();
    levelTime_ = field.LevelTime();
    timeLeft_ = levelTime_ - field.GetClock().elapsed;
    sunCharged_ = sun.charged;

    // The sun's rays strike below every piece: fire it as soon as it is charged.
    if (sun.charged && !sun.running) {
        action.kind = FieldAction::Kind::Sun;
        action.clicks.push_back(SunPoint());
        action.what = "fire the sun";
        return action;
    }
    const bool piecesLeft = board_.HasPieces();
    if (piecesLeft && selection.slots[Field::ClickBonus::Time].count > 0 &&
        !field.GetClock().timeBonusRunning && !field.GetFlags().stopTime && TimeIsShort()) {
        action.kind = FieldAction::Kind::ClickBonus;
        action.clicks.push_back(SlotPoint(Field::ClickBonus::Time));
        action.what = "use the time bonus";
        return action;
    }

    pieceDistance_ = board_.PieceDistance();
    pickupDistance_ = board_.PickupDistance();
    Candidate best;
    BestMove(best);
    if (piecesLeft) {
        if (selection.slots[Field::ClickBonus::Lightning].count > 0) {
            BestLightning(best);
        }
        if (selection.slots[Field::ClickBonus::Bomb].count > 0) {
            BestBomb(best);
        }
        if (selection.slots[Field::ClickBonus::Swap].count > 0) {
            BestSwapBonus(best);
        }
    }
    if (!best.found) {
        action.clicks.clear();
        action.what = "no move";
        return action;
    }
    action.kind = best.kind;
    if (best.kind == FieldAction::Kind::Swap) {
        action.clicks.push_back(CellPoint(best.x1, best.y1));
        action.clicks.push_back(CellPoint(best.x2, best.y2));
        action.what = "swap " + CellName(best.x1, best.y1) + " and " + CellName(best.x2, best.y2);
        return action;
    }
    action.clicks.push_back(SlotPoint(best.bonus));
    action.clicks.push_back(CellPoint(best.x1, best.y1));
    action.what = std::string("use the ") + BonusName(best.bonus) + " on " + CellName(best.x1, best.y1);
    if (best.bonus == Field::ClickBonus::Swap) {
        action.clicks.push_back(CellPoint(best.x2, best.y2));
        action.what += " and " + CellName(best.x2, best.y2);
    }
    return action;
}

} // namespace Autoplay
