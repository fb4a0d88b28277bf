/*
 * Two timers that do their work inside IsFinished: once progress reaches 1, the call that returns
 * true also checks for matches or starts the falls. A further call would repeat that work, so a
 * finished runner must not be polled again.
 */
#include "game/field/Runners.h"

namespace Field {

CheckMatchRunner::CheckMatchRunner(FieldModel& field, float speed)
    : FieldController(field, "CheckMatchRunner"), speed_(speed) {}

bool CheckMatchRunner::IsFinished() {
    if (progress_ < 1.0f) {
        return false;
    }
    if (FieldModel* field = Field()) {
        field->CheckMatch3(MatchCheck::Score);
    }
    return true;
}

FallingRunner::FallingRunner(FieldModel& field, float speedFactor, float fallSpeed)
    : FieldController(field, "FallingRunner"), speed_(speedFactor), fallSpeed_(fallSpeed) {}

bool FallingRunner::IsFinished() {
    if (progress_ < 1.0f) {
        return false;
    }
    if (FieldModel* field = Field()) {
        field->PlaySample("ChipFall");
        field->RunFalling(fallSpeed_, 0.01f, 0.01f);
    }
    return true;
}

} // namespace Field
