#pragma once

#include "game/field/FieldController.h"

namespace Field {

// Runs the match check once the swap it follows has had its time (1 / speed seconds).
class CheckMatchRunner : public FieldController {
public:
    CheckMatchRunner(FieldModel& field, float speed);
    void Update(float dt) override { progress_ += dt * speed_; }
    bool IsFinished() override;

private:
    float speed_;
};

// Starts the falls 1 / speed seconds after a match or a collection.
class FallingRunner : public FieldController {
public:
    FallingRunner(FieldModel& field, float speedFactor, float fallSpeed);
    void Update(float dt) override { progress_ += dt * speed_; }
    bool IsFinished() override;

private:
    float speed_;
    float fallSpeed_;
};

} // namespace Field
