/*
 * Plays the field's bonuses and their flying effects as controllers, each advanced by Update and
 * then asked by IsFinished whether it is over. In most of them IsFinished is more than a query: on
 * the call that returns true it also takes the closing step, such as settling a square, giving a
 * life or starting the falls, so a controller should not be asked again after that. Field() can be
 * null, and a controller that finds it so counts as finished. Flags and counters set on the field
 * by a constructor are released in the destructor too, for a controller that is dropped halfway.
 */
#include "game/field/BonusControllers.h"

#include "core/Random.h"
#include "game/field/Flights.h"
#include "game/field/Runners.h"
#include "game/field/SquareKind.h"
#include "game/state/PlayerProfile.h"

#include <algorithm>
#include <cmath>

namespace Field {

// ---- Flash ----

Flash::Flash(FieldModel& field, float x1, float y1, float x2, float y2, float speed)
    : FieldEffect(field, "Flash", 2, speed), x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
    field.PlaySample("Flash");
    // Both glows are drawn from 48 to 63, here and again in Update once 0.05 or more has built up.
    glow_[0] = float(48 + Core::Rand() % 16);
    glow_[1] = float(48 + Core::Rand() % 16);
}

// Tells holders of the token, such as a WonderBonus with this flash among its bolts, that their
// plain pointer must no longer be used.
Flash::~Flash() {
    *token_ = false;
}

void Flash::Update(float dt) {
    Advance(dt, speed_);
    glowClock_ += dt;
    if (glowClock_ >= 0.05f) {
        glowClock_ = 0;
        glow_[0] = float(48 + Core::Rand() % 16);
        glow_[1] = float(48 + Core::Rand() % 16);
    }
}

// ---- WonderBonus ----

WonderBonus::WonderBonus(FieldModel& field, int x, int y, int colour)
    : FieldController(field, "WonderBonus") {
    // Gathers every other matchable square of the colour. The starting cell is left out because it
    // goes straight into struck_ below.
    for (int cx = 0; cx < field.Columns(); ++cx) {
        for (int cy = 0; cy < field.Rows(); ++cy) {
            if (cx == x && cy == y) {
                continue;
            }
            Square* square = field.SquareAt(cx, cy);
            if (square && SquareKind::IsMatchable(square->kind) &&
                SquareKind::Colour(square->kind) == colour) {
                targets_.push_back({cx, cy});
            }
        }
    }
    // The scan runs column by column; random swaps keep the bolts from following that order. The
    // check also keeps the modulo from dividing by zero.
    if (!targets_.empty()) {
        for (int i = 0; i < 20; ++i) {
            size_t a = size_t(Core::Rand()) % targets_.size();
            size_t b = size_t(Core::Rand()) % targets_.size();
            std::swap(targets_[a], targets_[b]);
        }
    }
    struck_.push_back({x, y});
}

void WonderBonus::RemoveBolt(size_t index) {
    if (index >= bolts_.size()) {
        return;
    }
    // The flash may have been deleted by the field already, so its pointer is used only while the
    // token still exists and reads true. It is merely marked finished here, not deleted.
    if (!bolts_[index].alive.expired() && *bolts_[index].alive.lock()) {
        bolts_[index].flash->SetFinished(true);
    }
    bolts_.erase(bolts_.begin() + long(index));
}

void WonderBonus::Update(float dt) {
    FieldModel* field = Field();
    if (!field) {
        return;
    }
    clock_ += dt;
    // The strike goes in beats: nothing happens until the clock passes the interval, and then one
    // bolt is shot or one square destroyed.
    if (clock_ <= interval_) {
        return;
    }
    // Each beat shakes the struck squares by -1 to 1 on both axes. The offset is taken from the
    // cell's place, not from the last position, so the squares do not drift away.
    for (const Cell& cell : struck_) {
        if (Square* square = field->SquareAt(cell.x, cell.y)) {
            square->position.x = float(kCellSize * cell.x + Core::Rand() % 3 - 1);
            square->position.y = float(kCellSize * cell.y + Core::Rand() % 3 - 1);
        }
    }
    if (!targets_.empty()) {
        clock_ = 0;
        interval_ = 0.05f + float(Core::Rand()) * 0.0000030213f;
        // The bolt leaves from the middle of the struck list: the starting cell at first, and with
        // four struck cells the one at index 2.
        const Cell& from = struck_[struck_.size() / 2];
        Cell to = targets_.front();
        auto* flash = new Flash(*field, field->CellCentreX(from.x), field->CellCentreY(from.y),
                                field->CellCentreX(to.x), field->CellCentreY(to.y));
        bolts_.push_back({flash, flash->Token()});
        field->AddController(flash);
        targets_.erase(targets_.begin());
        struck_.push_back(to);
    } else if (!struck_.empty()) {
        clock_ = 0;
        interval_ = 0.05f + float(Core::Rand()) * 0.0000030213f;
        Cell cell = struck_.front();
        if (field->SquareAt(cell.x, cell.y)) {
            field->StartParticles("FlashExplode", field->CellCentreX(cell.x), field->CellCentreY(cell.y));
            field->HitSquare(cell.x, cell.y, 0, 3, 0, 0);
        }
        struck_.erase(struck_.begin());
        RemoveBolt(0);
        field->PlaySample("Boom");
    }
}

bool WonderBonus::IsFinished() {
    FieldModel* field = Field();
    if (finished_ || !field) {
        return true;
    }
    // The last destruction sets the clock to 0 and no later beat resets it, so this leaves a pause
    // of 0.3 before the end.
    if (clock_ <= 0.3f || !targets_.empty() || !struck_.empty()) {
        return false;
    }
    while (!bolts_.empty()) {
        RemoveBolt(0);
    }
    // A lesson refills after the strike as a level does, or its field would stay blocked.
    if (field->Context().levelNotComp || field->Context().helpPlayback) {
        field->ClearPendingSwap();
        field->AddController(new FallingRunner(*field, 5.0f, -80.0f));
    }
    return true;
}

// ---- TimeBonus ----

TimeBonus::TimeBonus(FieldModel& field, float amount, float start)
    : FieldController(field, "TimeBonus"), amount_(amount), start_(start) {
    // Below 0 Update holds the clock at start_, so the negative start is a delay before the time
    // begins to run back.
    progress_ = -1.5f;
    field.SetTimeBonusRunning(true);
}

TimeBonus::~TimeBonus() {
    if (FieldModel* field = Field()) {
        field->SetTimeBonusRunning(false);
    }
}

void TimeBonus::Update(float dt) {
    FieldModel* field = Field();
    if (!field) {
        return;
    }
    Advance(dt, 0.45f);
    if (progress_ < 0) {
        field->SetElapsed(start_);
    } else {
        // With start 50 and amount 20, progress 0.5 shows 40 and progress 1 shows 30. A bonus
        // larger than the time already used stops at 0.
        field->SetElapsed(std::max(0.0f, start_ - amount_ * std::min(progress_, 1.0f)));
    }
    field->Profile().levelTime = field->GetClock().elapsed;
}

bool TimeBonus::IsFinished() {
    FieldModel* field = Field();
    if (finished_ || !field) {
        return true;
    }
    if (progress_ < 1.0f) {
        return false;
    }
    field->SetElapsed(std::max(0.0f, start_ - amount_));
    field->Profile().levelTime = field->GetClock().elapsed;
    // The guard keeps a repeated call from spending the click bonus twice.
    if (!spent_) {
        spent_ = true;
        field->SpendClickBonus(ClickBonus::Time);
    }
    field->SetTimeBonusRunning(false);
    return true;
}

// ---- SwapBonusSquareMover ----

SwapBonusSquareMover::SwapBonusSquareMover(FieldModel& field, SquarePtr square, int targetX, int targetY,
                                           float speed)
    : FieldEffect(field, "SwapBonusSquareMover", 2, speed), square_(std::move(square)), targetX_(targetX),
      targetY_(targetY), start_(square_->position),
      end_(float(kCellSize * targetX), float(kCellSize * targetY), 0) {
    // The square must not be null: its position has been read by now. The start reported here is
    // matched by exactly one end, from IsFinished on arrival or else from the destructor.
    field.OnSwapBonusMoverStarted();
    field.SetBlocked(true, "SwapBonusSquareMover::SwapBonusSquareMover");
    square_->animation.Play(0, 35, true);
}

SwapBonusSquareMover::~SwapBonusSquareMover() {
    if (FieldModel* field = Field(); field && counted_) {
        field->OnSwapBonusMoverEnded();
    }
}

void SwapBonusSquareMover::Update(float dt) {
    Advance(dt, speed_);
    float p = std::clamp(progress_, 0.0f, 1.0f);
    square_->position = start_ + (end_ - start_) * Core::ease(p, 1, 1);
}

bool SwapBonusSquareMover::IsFinished() {
    FieldModel* field = Field();
    if (finished_ || !field) {
        return true;
    }
    if (progress_ < 1.0f) {
        return false;
    }
    square_->position = end_;
    square_->MoveToCell(targetX_, targetY_);
    square_->animation.Rest();
    // Cleared before the end is reported, so the destructor does not report it a second time.
    counted_ = false;
    if (field->OnSwapBonusMoverEnded()) {
        field->ClearPendingSwap();
        // A line keeps the field held until its cascade ends, as after an ordinary swap: a move
        // in the moment before its falls would be undone under them.
        if (!field->CheckMatch3(MatchCheck::Score)) {
            field->SetBlocked(false, "SwapBonusSquareMover::~SwapBonusSquareMover");
        }
    }
    return true;
}

// ---- KillerSun ----

KillerSun::KillerSun(FieldModel& field, const std::vector<Cell>& targets)
    : FieldEffect(field, "KillerSun", 3, 0.1f) {
    // Rays start kRayInterval apart in the order of the targets, the third one at twice the
    // interval, each with a random offset from -150 to 150.
    float t = 0;
    for (const Cell& cell : targets) {
        Ray ray;
        ray.target = cell;
        ray.start = t;
        ray.offset = float(Core::Rand() % 301) - 150;
        rays_.push_back(ray);
        t += kRayInterval;
    }
    field.SetSunRunning(true);
    // The energy shown now is split evenly over the rays: 0.9 over three makes each strike drain
    // 0.3. Without rays there is nothing to divide by.
    energyStep_ = rays_.empty() ? 0 : field.GetSun().displayedEnergy / float(rays_.size());
}

KillerSun::~KillerSun() {
    if (FieldModel* field = Field()) {
        field->SetSunRunning(false);
    }
}

void KillerSun::Update(float dt) {
    FieldModel* field = Field();
    if (!field) {
        return;
    }
    clock_ += dt;
    for (Ray& ray : rays_) {
        if (!ray.started && clock_ >= ray.start) {
            ray.started = true;
            field->PlaySample("SunRay");
        }
        // Not an else branch: after a long frame a ray can start and strike in the same update,
        // and its square is not missed.
        if (ray.started && !ray.struck && clock_ >= ray.start + kStrikeAt * kRayTime) {
            ray.struck = true;
            field->PlaySample("SunChipDestroy");
            field->HitSquare(ray.target.x, ray.target.y, 0, 3, 0, 0);
            field->StartParticles("SunExplode", field->CellCentreX(ray.target.x),
                                  field->CellCentreY(ray.target.y));
            field->DrainShownSunEnergy(energyStep_);
        }
    }
}

bool KillerSun::IsFinished() {
    FieldModel* field = Field();
    if (finished_ || !field) {
        return true;
    }
    // Start times ascend, so the last ray's end is the end of all. Without targets the effect ends
    // at once, yet still runs the falls.
    float end = rays_.empty() ? 0 : rays_.back().start + kRayTime;
    if (clock_ < end) {
        return false;
    }
    field->SetSunRunning(false);
    field->RunFalling(-80, 0.01f, 0.01f);
    return true;
}

// ---- ChipSunEnergy ----

ChipSunEnergy::ChipSunEnergy(FieldModel& field, const std::vector<Cell>& group)
    : FieldEffect(field, "ChipSunEnergy", 2, 1.0f), groupSize_(int(group.size())) {
    // Kind and position are copied, so the flight does not depend on the squares remaining on the
    // field. Cells without a matchable square make no chip but still count in groupSize_.
    for (const Cell& cell : group) {
        Square* square = field.SquareAt(cell.x, cell.y);
        if (!square || !SquareKind::IsMatchable(square->kind)) {
            continue;
        }
        Chip chip;
        chip.kind = square->kind;
        chip.startX = float(field.OriginX()) + square->position.x;
        chip.startY = float(field.OriginY()) + square->position.y;
        // Base durations are 0.4, 0.6, 0.8 and so on, plus a random part, which spreads the
        // arrivals out. They stay above 0, as ChipProgress needs for its division.
        chip.duration = 0.4f + 0.2f * float(chips_.size()) + float(Core::Rand()) * 0.0000060731836f;
        chip.turn = float(300 + Core::Rand() % 300);
        chips_.push_back(chip);
    }
}

float ChipSunEnergy::ChipProgress(size_t i) const {
    return std::clamp(clock_ / chips_[i].duration, 0.0f, 1.0f);
}

void ChipSunEnergy::Update(float dt) {
    FieldModel* field = Field();
    if (!field || done_) {
        return;
    }
    clock_ += dt;
    for (Chip& chip : chips_) {
        if (chip.arrived || clock_ < chip.duration) {
            continue;
        }
        chip.arrived = true;
        const float shown = field->GetSun().displayedEnergy;
        // The sample's speed rises with the energy shown, from 0.5 when empty through 1.1 at half
        // to nearly 1.7; at full energy it is silent.
        if (shown < 1.0f) {
            field->PlaySampleAtSpeed("SunAdd", 1.2f * shown + 0.5f);
        }
        // The first arrival brings the energy of the whole group; later chips only add sound and
        // glow.
        if (arrivals_++ == 0) {
            field->AddSunEnergy(groupSize_);
        }
        glow_ = 64;
    }
    // Between the first arrival and the last the glow climbs towards 70, and each arrival sets it
    // to 64. After the last it fades by 256 per unit of time, from 64 to 0 in 0.25.
    if (arrivals_ < int(chips_.size())) {
        if (arrivals_ > 0) {
            glow_ = std::min(70.0f, glow_ + 1024 * dt);
        }
        return;
    }
    glow_ -= 256 * dt;
    if (glow_ < 0) {
        // Update returns early once this is set, so the tip is offered a single time.
        done_ = true;
        field->Tips().Offer(TipCase::SunEnergy);
    }
}

bool ChipSunEnergy::IsFinished() {
    return finished_ || done_ || !Field();
}

// ---- BonusDownMover ----

BonusDownMover::BonusDownMover(FieldModel& field, float startX, float startY)
    : FieldEffect(field, "BonusDownMover", 3, kSpeed), startX_(startX), startY_(startY) {
    // This is called as the flight begins and GiveLife not until it lands, so a mover dropped on
    // the way gives no life.
    field.Progress().PrepareExitWithLifeLoss();
    field.PlaySample("LifeBonusFly");
    flame_ = field.StartParticles("LifeFlame", startX, startY);
}

BonusDownMover::~BonusDownMover() {
    StopParticles(flame_);
}

void BonusDownMover::Update(float dt) {
    Advance(dt, speed_);
    if (FieldModel* field = Field()) {
        field->MoveParticles(flame_, X(), Y());
    }
}

// X and Y run in a straight line from the start to (43, 237): from x = 443, half the progress
// gives 243. The clamp keeps the flame on the target if progress overshoots 1.
float BonusDownMover::X() const {
    return startX_ + (43 - startX_) * std::clamp(progress_, 0.0f, 1.0f);
}

float BonusDownMover::Y() const {
    return startY_ + (237 - startY_) * std::clamp(progress_, 0.0f, 1.0f);
}

bool BonusDownMover::IsFinished() {
    FieldModel* field = Field();
    if (finished_ || !field) {
        return true;
    }
    if (progress_ < 1.0f) {
        return false;
    }
    field->GiveLife();
    return true;
}

} // namespace Field
