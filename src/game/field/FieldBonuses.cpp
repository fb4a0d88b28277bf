// Bonuses: the four click bonuses, the sun and the extra lives.
#include "core/Random.h"
#include "game/field/BonusControllers.h"
#include "game/field/FieldModel.h"
#include "game/field/Flights.h"
#include "game/field/SquareKind.h"
#include "game/state/GameInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Field {

// The clicked square only supplies the colour for the controller, which does the rest. An empty
// cell or an unmatchable square returns before the field is blocked, so nothing has to be undone.
void FieldModel::ApplyLightning(int x, int y) {
    Square* square = SquareAt(x, y);
    if (!square || !SquareKind::IsMatchable(square->kind)) {
        return;
    }
    PlaySample("FlashStart");
    SetBlocked(true, "WonderBonus::WonderBonus");
    Info().ShowHint("FlashBonusTip");
    FinishControllers("SquareLight");
    FinishControllers("SimpleFrame");
    AddController(new WonderBonus(*this, x, y, SquareKind::Colour(square->kind)));
}

// Returns true only when both movers have been started. Equal kinds or a square that is not
// ordinary give the wrong-move sound and leave the selection as it was.
bool FieldModel::ApplySwapBonus(Square& clicked, Square& chosen) {
    if (clicked.kind == chosen.kind || !SquareKind::IsOrdinary(clicked.kind) ||
        !SquareKind::IsOrdinary(chosen.kind)) {
        PlaySample("ChipWrongMove");
        return false;
    }
    clicked.Deselect();
    chosen.Deselect();
    SquarePtr first = SharedSquare(&clicked);
    SquarePtr second = SharedSquare(&chosen);
    if (!first || !second) {
        return false;
    }
    // The clicked square's cell is copied before either mover exists, so the second target cannot
    // depend on what the first mover does to that square.
    int firstX = clicked.x, firstY = clicked.y;
    AddController(new SwapBonusSquareMover(*this, first, chosen.x, chosen.y));
    AddController(new SwapBonusSquareMover(*this, second, firstX, firstY));
    PlaySample("FlyChipSwap");
    FinishControllers("SquareLight");
    FinishControllers("SimpleFrame");
    Info().ShowHint("SwapBonusTip");
    return true;
}

void FieldModel::ApplyBomb(int a, int b) {
    Info().ShowHint("BombBonusTip");
    FinishControllers("SquareLight");
    FinishControllers("SimpleFrame");
    StartParticles("BombExplode", CellCentreX(a), CellCentreY(b));
    SetBlocked(true, "GameField::DoBombBonus");
    for (int x = a - 2; x <= a + 2; ++x) {
        for (int y = b - 2; y <= b + 2; ++y) {
            int dx = std::abs(x - a);
            int dy = std::abs(y - b);
            // The blast is the 3 by 3 block plus one cell two steps away on each side, 13 cells in
            // all. At corner (0, 0) only six of them lie inside the field.
            bool covered = (dx <= 1 && dy <= 1) || (dx == 2 && dy == 0) || (dx == 0 && dy == 2);
            if (!covered || x < 0 || y < 0 || x >= layout_.columns || y >= layout_.rows) {
                continue;
            }
            if (SquareAt(x, y)) {
                HitSquare(x, y, 0, 3, float(x - a), float(y - b));
            }
        }
    }
    selection_.pendingSwap = false;
    // Must follow the hits, since it plans the falls from the squares as they stand now.
    // RunFalling negates the speed, so these falls start at -200.
    RunFalling(200, 0.005f, 0.001f);
    SpinDecorations();
    PlaySample("Bomb");
}

// Adds 30% of the level time through a controller, so a level time of 100 gives 30. A call while a
// time bonus is running is ignored, without sound or particles.
void FieldModel::ApplyTimeBonus() {
    if (clock_.timeBonusRunning) {
        return;
    }
    PlaySample("AddTime");
    if (sound_) {
        sound_->FadeOutTrack("TimeOut", 2.0f);
    }
    clock_.hurryUp = false;
    const ClickBonusSlot& slot = selection_.slots[ClickBonus::Time];
    StartParticles("AddTimeBonus", float(slot.CentreX()), float(slot.CentreY()));
    AddController(new TimeBonus(*this, 0.3f * LevelTime(), clock_.elapsed));
}

// The use is recorded even if the slot is already empty, but the count stops at zero. The stock is
// written last so that the progress record gets the reduced count.
void FieldModel::SpendClickBonus(ClickBonus bonus) {
    progress_->AddUsedBonus(BonusNumber(bonus));
    ClickBonusSlot& used = selection_.slots[bonus];
    if (used.count > 0) {
        --used.count;
    }
    if (used.count == 0) {
        used.hover = 0; // an empty slot shows nothing, its glows neither
    }
    progress_->SetBonusStock(BonusNumber(bonus), used.count);
}

// ---- The sun ----

void FieldModel::StartSunEnergy(const std::vector<Cell>& group) {
    AddController(new ChipSunEnergy(*this, group));
}

// Groups under four give nothing, and a charged sun takes no more. The group size is itself the
// index, so sunIncrements must reach index 15.
void FieldModel::AddSunEnergy(int groupSize) {
    if (sun_.charged || groupSize < 4) {
        return;
    }
    // Groups larger than fifteen charge like fifteen.
    EvaluateSun(params_.sunIncrements[size_t(std::min(groupSize, 15))]);
}

// Energy is capped at 1, so 0.9 plus 0.2 charges the sun and the surplus is lost. There is no
// check here for a sun already charged: callers test that first, or the completion effects would
// play again.
void FieldModel::EvaluateSun(float increment) {
    sun_.energy += increment;
    if (sun_.energy >= 1.0f) {
        sun_.energy = 1.0f;
        sun_.charged = true;
        sun_.pulsePhase = 0;
        StartParticles("CompleteSunMoment", float(sun_.CentreX()), float(sun_.CentreY()));
        StopSunGlow();
        StartParticles("SunGlow", float(sun_.CentreX()), float(sun_.CentreY()));
        PlaySample("SunComplete");
    }
    Profile().sunEnergy = sun_.energy;
}

// Resets the shown energy together with the real one, whereas FireSun leaves the shown value to
// sink through DrainShownSunEnergy.
void FieldModel::ClearSun() {
    sun_.energy = 0;
    sun_.displayedEnergy = 0;
    sun_.charged = false;
    Profile().sunEnergy = 0;
    StopSunGlow();
}

// Marks cells in a table before listing them, so a cell picked for two reasons is returned once.
// The kind grid is rebuilt first because all the choices read it.
std::vector<Cell> FieldModel::ChooseSunTargets() {
    RebuildKindGrid();
    CellTable<bool> marked;
    FillTable(marked, false);
    int columns = layout_.columns;
    int rows = layout_.rows;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            int kind = kinds_[x][y];
            if (kind < 64 || kind >= 160) {
                continue;
            }
            // Marks the nearest matchable square below, passing over holes and other kinds. From y
            // = 5, with nothing matchable at 4 and a chip at 3, the mark goes to 3.
            for (int below = y - 1; below >= 0; --below) {
                if (SquareKind::IsMatchable(kinds_[x][below])) {
                    marked[x][below] = true;
                    break;
                }
            }
        }
    }
    std::vector<Cell> trash;
    int free = 0;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            if (kinds_[x][y] == SquareKind::Trash) {
                trash.push_back({x, y});
            }
        }
    }
    // At most one trash square is marked per shot, and the check also keeps the modulo from
    // dividing by zero.
    if (!trash.empty()) {
        const Cell& chosen = trash[size_t(Core::Rand()) % trash.size()];
        marked[chosen.x][chosen.y] = true;
    }
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            free += SquareKind::IsMatchable(kinds_[x][y]) && !marked[x][y] ? 1 : 0;
        }
    }
    // Random cells are tried until enough are marked, which ends only because the goal never
    // exceeds the number of free cells: 6 free give 6 marks, 50 give 10.
    for (int left = std::min(10, free); left > 0 && columns > 0 && rows > 0;) {
        int x = Core::Rand() % columns;
        int y = Core::Rand() % rows;
        if (SquareKind::IsMatchable(kinds_[x][y]) && !marked[x][y]) {
            marked[x][y] = true;
            --left;
        }
    }
    std::vector<Cell> targets;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            if (marked[x][y]) {
                targets.push_back({x, y});
            }
        }
    }
    return targets;
}

// Needs a charged sun and an unblocked field. The charge is cleared at once, so a second call does
// nothing.
void FieldModel::FireSun() {
    if (!sun_.charged || isBlocked_) {
        return;
    }
    sun_.clickable = false;
    sun_.charged = false;
    sun_.energy = 0;
    Profile().sunEnergy = 0;
    // Rounds the pulse up to a whole phase, so 2.3 gets the target 3 while 2.0 keeps 2.
    sun_.pulseTarget = std::ceil(sun_.pulsePhase);
    PlaySample("SunStart");
    FinishControllers("SquareLight");
    FinishControllers("SimpleFrame");
    StopSunGlow();
    SetBlocked(true, "GameField::DoSunBonus");
    AddController(new KillerSun(*this, ChooseSunTargets()));
}

void FieldModel::DrainShownSunEnergy(float step) {
    sun_.displayedEnergy = std::max(0.0f, sun_.displayedEnergy - step);
}

// ---- Lives ----

void FieldModel::CollectLifeBonus(float x, float y) {
    // Only the pick-up is recorded here; the life count itself goes up in GainLife.
    progress_->AddTakenBonus(kLifeBonusNumber);
    AddController(new BonusDownMover(*this, x, y));
}

void FieldModel::GiveLife() {
    AddController(new AddLife(*this));
}

void FieldModel::GainLife() {
    ++scoring_.lives;
    progress_->SetLives(scoring_.lives);
}

// Lives stop at zero, and the progress record is given the clamped count.
void FieldModel::TakeLife() {
    scoring_.lives = std::max(0, scoring_.lives - 1);
    progress_->SetLives(scoring_.lives);
}

} // namespace Field
