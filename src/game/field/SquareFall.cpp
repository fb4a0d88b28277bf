/*
 * Moves one square down to its target cell by formula rather than by adding up steps.
 * ComputeTiming works out the fall and the bounce beforehand, and Update reads the height from the
 * clock t_. The constructor reports the fall to the field and the destructor reports its end, so
 * the object's lifetime is what the field counts.
 */
#include "game/field/SquareFall.h"

#include "game/field/SquareKind.h"

#include <algorithm>
#include <cmath>

namespace Field {

SquareFall::SquareFall(FieldModel& field, SquarePtr square, int targetX, int targetY,
                       const Core::Vector3& start, const Core::Vector3& end, float alphaFrom, float alphaTo,
                       float initialSpeed, float delay, bool knock)
    : FieldController(field, "SquareFall"), square_(std::move(square)), targetX_(targetX), targetY_(targetY),
      start_(start), end_(end), alphaFrom_(alphaFrom), alphaTo_(alphaTo), t_(-delay), delay_(delay),
      initialSpeed_(initialSpeed), knock_(knock) {
    field.OnFallCreated();
    // Stones never move: they stand on their cell from the start.
    if (SquareKind::Family(square_->kind) == SquareKind::Stone) {
        start_ = end_;
    }
    square_->alpha = alphaFrom_;
    square_->landed = false;
    ComputeTiming();
}

// Puts the square on its target even when the fall is cut short, and does so before the field
// hears of the end. A collected square is left alone.
SquareFall::~SquareFall() {
    FieldModel* field = Field();
    if (!field) {
        return;
    }
    if (!collected_) {
        square_->MoveToCell(targetX_, targetY_);
        square_->position.y = end_.y;
        square_->alpha = alphaTo_;
        square_->landed = true;
    }
    field->OnFallEnded();
}

float SquareFall::FallTime(float h, float v) {
    float root = std::sqrt(std::max(0.0f, 8 * kGravity * h + 4 * v * v));
    return (root - 2 * v) / (2 * kGravity);
}

// A drop of 100 from rest hits at 400, bounces at 80 for 0.2 seconds and lasts 0.7 in all, so the
// landing comes at about 0.71 of the clock.
void SquareFall::ComputeTiming() {
    float h = start_.y - end_.y;
    float v = initialSpeed_;
    float fallTime = FallTime(h, v);
    float impact = v + kGravity * fallTime;
    bounceSpeed_ = -kBounceFactor * impact;
    float bounceTime = 2 * std::fabs(bounceSpeed_) / kGravity;
    float total = fallTime + bounceTime;
    // With no height and no speed the total is zero; the huge rate ends such a fall almost at
    // once.
    inverseDuration_ = total > 0 ? 1 / total : 1e6f;
    fallFraction_ = fallTime * inverseDuration_;
    square_->settleSpeed = bounceSpeed_;
    square_->settleClock = 0;
    square_->settleTime = bounceTime;
    square_->settleGravity = kGravity;
    square_->settleFloor = end_.y;
}

void SquareFall::Retime(float initialSpeed, float delay) {
    initialSpeed_ = initialSpeed;
    delay_ = delay;
    t_ = -delay;
    ComputeTiming();
}

void SquareFall::Update(float dt) {
    FieldModel* field = Field();
    if (!field) {
        return;
    }
    // Below zero t_ counts seconds of delay; from zero on it is a fraction of the whole duration.
    if (t_ < 0) {
        t_ += dt;
    } else {
        t_ += dt * inverseDuration_;
    }
    progress_ = t_;
    if (t_ < 0) {
        return;
    }
    square_->alpha = std::min(alphaTo_, square_->alpha + kAlphaSpeed * dt);
    if (t_ < fallFraction_) {
        float e = t_ / inverseDuration_;
        square_->position.y = start_.y - initialSpeed_ * e - kGravity * e * e / 2;
        return;
    }
    if (!landed_) {
        landed_ = true;
        if (knock_) {
            knock_ = false;
            if (field->TakeKnock(kKnockSpacing)) {
                field->PlaySample("ChipKnock");
            }
        }
        // The square is settled and both flags are set before the field collects it, so the
        // destructor will not place it again.
        if (SquareKind::IsCollectable(square_->kind) && field->IsBottomCell(targetX_, targetY_) &&
            !field->GetFlags().levelFrozen) {
            square_->MoveToCell(targetX_, targetY_);
            square_->position.y = end_.y;
            collected_ = true;
            finished_ = true;
            field->CollectAtBottom(*square_, "SquareFall::Update", true);
            field->CheckCompleteLevel();
            return;
        }
    }
    if (noBounce_) {
        square_->position.y = end_.y;
        finished_ = true;
        if (dampSettle_) {
            square_->settleSpeed /= 2;
            square_->settleTime /= 2;
        }
        return;
    }
    if (t_ < 1.0f) {
        // bounceSpeed_ is negative, so subtracting it lifts the square: at 80, the peak is 4
        // pixels after 0.1 seconds.
        float e = (t_ - fallFraction_) / inverseDuration_;
        square_->position.y = std::max(end_.y, end_.y - bounceSpeed_ * e - kGravity * e * e / 2);
    }
}

} // namespace Field
