#pragma once

#include "autoplay/PlannerBoard.h"
#include "game/field/ClickBonus.h"
#include "game/field/MatchFinder.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Field {
class FieldModel;
}

namespace Autoplay {

// A window pixel of the 800 x 600 picture, y downwards, as the mouse reports it.
struct WindowPoint {
    int x = 0;
    int y = 0;
};

// What the bot does next on the field: the pointer clicks it makes, in order (each one a move
// there, a press and a release), and a short description for the report.
//   Wait       no click: nothing to do yet (the field is busy, a tip box is still fading in,
//              no move is left and the field reshuffles); ask again a few frames later.
//   Swap       two neighbouring chips: the first click picks one, the second swaps it with
//              the other.
//   ClickBonus a click-bonus slot, then (except for the time bonus, which acts at once) the
//              chip it is used on; the swap bonus takes two chips.
//   Sun        the charged sun, which fires at the release.
//   CloseTip   a press beside the open tip box, which closes it.
// A Swap, ClickBonus or Sun action may start with clicks that undo what an earlier, broken-off
// action left (a picked chip let go, an armed bonus disarmed). A Wait's description is a word or
// two ("busy", "tip box", "settling", "not in play", "no move"), short enough to cost no
// allocation, since the driver may ask every frame.
struct FieldAction {
    enum class Kind { Wait, Swap, ClickBonus, Sun, CloseTip };
    Kind kind = Kind::Wait;
    std::vector<WindowPoint> clicks;
    std::string what;
};

// Chooses the bot's moves from what a player sees of the field: the chips, the level's cells,
// the clock, the click bonuses held and the sun. It tries every move on a copy of the board,
// with the chips the refill will bring left unknown, and a reply to each, and prefers what
// brings the artefact pieces down; the click bonuses go where they do more than any move, and
// more freely as the clock runs down.
class FieldPlanner {
public:
    explicit FieldPlanner(uint32_t seed);
    // What to do now. It may be asked at any time while a level is on the screen (every few
    // frames, say): while the field takes no move it answers Wait, or CloseTip for a tip box.
    FieldAction Plan(const Field::FieldModel& field);
    // The seed its draws (the clicks' spread about their targets, the ties between equal moves)
    // come from: the same seed on the same fields makes the same clicks.
    uint32_t Seed() const { return seed_; }

    // The window pixel of a point of the field's screen (y upwards).
    static WindowPoint ToWindow(int fieldX, int fieldY);

private:
    struct Candidate;

    // True, with the action a Wait or a CloseTip, when the field takes no move now.
    bool Busy(const Field::FieldModel& field, FieldAction& action);
    void Tidy(const Field::FieldModel& field, FieldAction& action);
    // The best of every move, with a look at the best reply to it.
    bool BestMove(Candidate& best);
    void BestLightning(Candidate& best);
    void BestBomb(Candidate& best);
    void BestSwapBonus(Candidate& best);
    // What a click bonus must do beyond the best move before it is spent: much while the clock
    // has time to spare, little at the end.
    float BonusPrice() const;
    bool TimeIsShort() const;

    WindowPoint CellPoint(int x, int y);
    WindowPoint SlotPoint(Field::ClickBonus bonus);
    WindowPoint SunPoint();
    bool TipClosePoint(const Field::FieldModel& field, WindowPoint& point) const;
    int Jitter(int spread);
    float Noise();

    uint32_t seed_;
    std::mt19937 rng_;
    const Field::FieldModel* field_ = nullptr;
    PlannerBoard board_;
    float pieceDistance_ = 0;
    float pickupDistance_ = 0;
    bool sunCharged_ = false;
    float timeLeft_ = 0;
    float levelTime_ = 0;
    // Kept between plans so a plan allocates only what it returns.
    std::vector<Field::Move> moves_;
    std::vector<Field::Move> replies_;
};

} // namespace Autoplay
