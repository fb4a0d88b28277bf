/*
 * Carries pick-ups and artefact pieces along curves to their end points, drops squares off the
 * screen and hands out an extra life. The two flights tell the model of their start in the
 * constructor and of their arrival in IsFinished, once progress reaches 1, and their flame follows
 * them in between. The falling square ends by its position instead, and the life is given during
 * an update.
 */
#include "game/field/Flights.h"

#include "core/Random.h"
#include "game/field/SquareKind.h"

#include <algorithm>

namespace Field {

namespace {

// The particle effect a pick-up starts from as it leaves for its slot.
const char* SlotFlame(ClickBonus bonus) {
    switch (bonus) {
    case ClickBonus::Lightning:
        return "FlashBonusFlame";
    case ClickBonus::Time:
        return "TimeBonusFlame";
    case ClickBonus::Swap:
        return "ReshuffleBonusFlame";
    case ClickBonus::Bomb:
        return "BombBonusFlame";
    }
    return "";
}

} // namespace

BonusMover::BonusMover(FieldModel& field, SquarePtr square, float startX, float startY, float endX,
                       float endY, ClickBonus bonus, float /*speed*/)
    : FieldEffect(field, "BonusMover", 3, kSpeed), square_(std::move(square)), bonus_(bonus) {
    field.PlaySample("FallenVisBonus");
    // The bonus is recorded as taken at take-off, before OnPickupArrived reports it at the slot.
    field.OnPickupFlightStarted();
    field.Progress().AddTakenBonus(BonusNumber(bonus_));
    field.Progress().PrepareExitWithLifeLoss();
    // Both curves share this random bend: with endX 700 and u 600, the third y key lies 40 below
    // endY. Before that, x holds while y dips 60.
    float u = Core::RandomFloat(startX - 50, endX + 50);
    x_.Set({startX, startX, u, endX, endX});
    y_.Set({startY, startY - 60, endY + 0.4f * (u - endX), endY, endY});
    flame_ = field.StartParticles(SlotFlame(bonus_), startX, startY);
}

// Also ends the flame when the effect is destroyed before it arrives.
BonusMover::~BonusMover() {
    StopParticles(flame_);
}

void BonusMover::Update(float dt) {
    Advance(dt, kSpeed);
    if (FieldModel* field = Field()) {
        field->MoveParticles(flame_, X(), Y());
    }
}

bool BonusMover::IsFinished() {
    if (finished_) {
        return true;
    }
    if (progress_ < 1.0f) {
        return false;
    }
    if (FieldModel* field = Field()) {
        field->OnPickupArrived(bonus_);
    }
    return true;
}

// The piece number is read through square_ because the parameter has been moved from by then, so
// square_ must be initialised before piece_ and the square must not be null.
ArtefactMover::ArtefactMover(FieldModel& field, SquarePtr square, float startX, float startY, float endX,
                             float endY, float startScale, float endScale)
    : FieldEffect(field, "ArtefactMover", 3, 0.66f), square_(std::move(square)),
      piece_(square_->kind - SquareKind::Artefact), startScale_(startScale), endScale_(endScale) {
    field.Progress().PrepareExitWithLifeLoss();
    field.PlaySample("FallenArtefact");
    field.OnPieceFlightStarted(startX, startY);
    // One draw sets both middle keys, which keeps them on a slanted line: w = 200 gives the point
    // (450, 250). The jitter of -5 to 5 touches only the fourth keys, so the piece still ends
    // exactly at its target.
    float w = float(Core::Rand() % 500);
    float jitterX = float(Core::Rand() % 11 - 5);
    float jitterY = float(Core::Rand() % 11 - 5);
    x_.Set({startX, startX, 250 + w, endX - 5 + jitterX, endX});
    y_.Set({startY, startY - 60, 0.75f * w + 100, endY + jitterY, endY});
    std::string flame = field.Context().helpPlayback
                            ? "ArtefactFlame3"
                            : "ArtefactFlame" + std::to_string(field.Context().stage);
    flame_ = field.StartParticles(flame, startX, startY);
}

ArtefactMover::~ArtefactMover() {
    StopParticles(flame_);
}

void ArtefactMover::Update(float dt) {
    Advance(dt, speed_);
    if (FieldModel* field = Field()) {
        field->MoveParticles(flame_, X(), Y());
    }
}

bool ArtefactMover::IsFinished() {
    if (finished_) {
        return true;
    }
    if (progress_ < 1.0f) {
        return false;
    }
    if (FieldModel* field = Field()) {
        // The flame is stopped and its link dropped before the model hears of the arrival; the
        // destructor then finds an empty link.
        StopParticles(flame_);
        flame_.reset();
        field->OnPieceArrived(piece_);
    }
    return true;
}

// The turn speed crosses zero at a draw of about 16384, so squares tumble either way.
MusorDestroyer::MusorDestroyer(FieldModel& field, SquarePtr square)
    : FieldEffect(field, "MusorDestroyer", 2, 1.0f), square_(std::move(square)),
      acceleration_(500 + float(Core::Rand()) * 0.006103671f),
      turnSpeed_(float(Core::Rand()) * 0.0018310801f - 30) {}

void MusorDestroyer::Update(float dt) {
    // Works on the square itself, not on a copy of its position, and leaves progress alone. At an
    // acceleration of 500 the fade begins after about 0.2 seconds, and an alpha of 255 then lasts
    // about 1.3 seconds more.
    fallSpeed_ += acceleration_ * dt;
    angle_ += turnSpeed_ * dt;
    square_->position.y -= fallSpeed_ * dt;
    if (fallSpeed_ > 100) {
        square_->alpha = std::max(0.0f, square_->alpha - 200 * dt);
    }
}

bool MusorDestroyer::IsFinished() {
    FieldModel* field = Field();
    // The height test below needs the field's origin, so the effect ends at once when the field is
    // gone.
    if (finished_ || !field) {
        return true;
    }
    // It leaves by falling off the bottom of the screen.
    return float(field->OriginY()) + square_->position.y < -40;
}

AddLife::AddLife(FieldModel& field) : FieldEffect(field, "AddLife", 3, 0.5f) {
    // Starting below zero makes the life wait until progress reaches 0.
    progress_ = -1.0f;
}

void AddLife::Update(float dt) {
    Advance(dt, speed_);
    FieldModel* field = Field();
    if (given_ || progress_ < 0 || !field) {
        return;
    }
    // Set before the life is given, so later updates return early and the life is gained once.
    given_ = true;
    field->StartParticles("LifeBonus", 43, 237);
    field->GainLife();
    field->PlaySample("AddLife");
}

} // namespace Field
