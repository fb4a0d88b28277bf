#pragma once

#include "game/field/FieldController.h"

#include <vector>

namespace Field {

// A destroyed chip: it leaves the field's square list at once and this effect owns it until
// the end. Flying chips arc away and spin, shrinking flyers also shrink, shattered chips
// burst into pieces.
class SquareDestroyer : public FieldEffect {
public:
    enum class Style { Flying, Shrinking, Shattering };

    // Pieces as one contiguous array of eight floats each, so they draw in one batch.
    struct Piece {
        float x, y, vx, vy, gravity, angle, angularSpeed, spare;
    };

    // Flying and shrinking: velocity (vx, vy), vertical acceleration ay, spin w.
    static SquareDestroyer* Flyer(FieldModel& field, Square& square, bool shrinking, float vx, float vy,
                                  float ay, float spin);
    // Shattering, pushed by (a, b).
    static SquareDestroyer* Shatter(FieldModel& field, Square& square, float a, float b);

    void Update(float dt) override;
    bool IsFinished() override;

    Style GetStyle() const { return style_; }
    const Square* GetSquare() const { return square_.get(); }
    const std::vector<Piece>& Pieces() const { return pieces_; }
    int Colour() const { return colour_; }
    float Size() const { return size_; }
    float Angle() const { return angle_; }
    float Alpha() const;

private:
    SquareDestroyer(FieldModel& field, Square& square, Style style);

    Style style_;
    SquarePtr square_;
    int colour_ = 0;
    float vx_ = 0, vy_ = 0, ay_ = 0, spin_ = 0, angle_ = 0;
    float size_ = kCellSize;
    std::vector<Piece> pieces_;
};

} // namespace Field
