/*
 * Carries one square along a line and keeps the field's count of running movers right. Update sets
 * the position from the current progress before advancing it, so the exact end values come from
 * IsFinished, which also moves the square to its cell.
 */
#include "game/field/SquareMover.h"

#include "core/Random.h"

namespace Field {

SquareMover::SquareMover(FieldModel& field, SquarePtr square, int targetX, int targetY,
                         const Core::Vector3& start, const Core::Vector3& end, float speed, float alphaFrom,
                         float alphaTo)
    : FieldController(field, "SquareMover"), square_(std::move(square)), targetX_(targetX), targetY_(targetY),
      start_(start), end_(end), speed_(speed), alphaFrom_(alphaFrom), alphaTo_(alphaTo) {
    field.OnSquareMoverStarted();
}

SquareMover::~SquareMover() {
    Stop();
}

// Reached from both IsFinished and the destructor; counted_ makes sure the field is told only
// once.
void SquareMover::Stop() {
    if (counted_) {
        counted_ = false;
        if (FieldModel* field = Field()) {
            field->OnSquareMoverStopped();
        }
    }
}

void SquareMover::Update(float dt) {
    square_->position = start_ + (end_ - start_) * progress_;
    square_->alpha = alphaFrom_ + Core::ease(progress_, 1, 1) * (alphaTo_ - alphaFrom_);
    progress_ += dt * speed_;
}

// More than a query: the first call after progress reaches 1 completes the move.
bool SquareMover::IsFinished() {
    if (progress_ < 1.0f) {
        return false;
    }
    square_->position = end_;
    square_->alpha = alphaTo_;
    square_->MoveToCell(targetX_, targetY_);
    // No longer running from here: what the same frame's match check decides must see it so.
    Stop();
    return true;
}

} // namespace Field
