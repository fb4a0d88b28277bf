#pragma once

#include "game/field/FieldController.h"

namespace Field {

// Slides a square in a straight line (a swap); only when it has arrived does the square take
// its new cell, so finishing it early leaves the square on its old cell.
class SquareMover : public FieldController {
public:
    SquareMover(FieldModel& field, SquarePtr square, int targetX, int targetY, const Core::Vector3& start,
                const Core::Vector3& end, float speed, float alphaFrom, float alphaTo);
    ~SquareMover() override;

    void Update(float dt) override;
    bool IsFinished() override;

    const Square& GetSquare() const { return *square_; }

private:
    void Stop();
    bool counted_ = true; // still counted among the running movers
    SquarePtr square_;
    int targetX_;
    int targetY_;
    Core::Vector3 start_;
    Core::Vector3 end_;
    float speed_;
    float alphaFrom_;
    float alphaTo_;
};

} // namespace Field
