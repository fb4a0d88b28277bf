#pragma once

#include "game/field/FieldController.h"
#include "game/field/KeyCurve.h"

namespace Field {

// A click-bonus pick-up collected at the bottom, flying to its slot button, where it adds one
// to the slot's count. It always takes 1 / 0.35 seconds.
class BonusMover : public FieldEffect {
public:
    static constexpr float kSpeed = 0.35f;
    BonusMover(FieldModel& field, SquarePtr square, float startX, float startY, float endX, float endY,
               ClickBonus bonus, float speed = kSpeed);

    ~BonusMover() override;
    void Update(float dt) override;
    bool IsFinished() override;

    ClickBonus Bonus() const { return bonus_; }
    float X() const { return x_.At(Clamped()); }
    float Y() const { return y_.At(Clamped()); }
    float Scale() const { return scale_.At(Clamped()); }
    const Square& GetSquare() const { return *square_; }

private:
    float Clamped() const { return progress_ > 1 ? 1 : progress_; }

    SquarePtr square_;
    ClickBonus bonus_;
    ParticleLink flame_; // follows the pick-up
    KeyCurve x_;
    KeyCurve y_;
    KeyCurve scale_{1, 1.15f, 1.15f, 1.15f, 1};
};

// An artefact piece collected at the bottom, flying to its place in the artefact panel.
class ArtefactMover : public FieldEffect {
public:
    ArtefactMover(FieldModel& field, SquarePtr square, float startX, float startY, float endX, float endY,
                  float startScale, float endScale);
    ~ArtefactMover() override;

    void Update(float dt) override;
    bool IsFinished() override;

    int Piece() const { return piece_; }
    float X() const { return x_.At(Clamped()); }
    float Y() const { return y_.At(Clamped()); }
    float Scale() const { return startScale_ + (endScale_ - startScale_) * Clamped(); }

private:
    float Clamped() const { return progress_ > 1 ? 1 : progress_; }

    SquarePtr square_;
    ParticleLink flame_; // follows the piece until it arrives
    int piece_;
    float startScale_;
    float endScale_;
    KeyCurve x_;
    KeyCurve y_;
};

// A trash chip collected at the bottom: it drops off the screen, turning and fading.
class MusorDestroyer : public FieldEffect {
public:
    MusorDestroyer(FieldModel& field, SquarePtr square);

    void Update(float dt) override;
    bool IsFinished() override;

    const Square& GetSquare() const { return *square_; }
    float Angle() const { return angle_; }

private:
    SquarePtr square_;
    float fallSpeed_ = 0;
    float acceleration_;
    float turnSpeed_;
    float angle_ = 0;
};

// One more life, after a second: the field's lives and the profile's grow by one.
class AddLife : public FieldEffect {
public:
    explicit AddLife(FieldModel& field);
    void Update(float dt) override;

private:
    bool given_ = false;
};

} // namespace Field
