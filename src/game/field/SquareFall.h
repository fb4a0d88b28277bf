#pragma once

#include "game/field/FieldController.h"

namespace Field {

// One square falling to its cell under gravity, with a small bounce, after an optional delay.
// When the last fall of the field ends, the field decides what follows.
class SquareFall : public FieldController {
public:
    static constexpr float kGravity = 800;
    static constexpr float kBounceFactor = 0.2f;
    static constexpr float kAlphaSpeed = 512;
    static constexpr float kKnockSpacing = 0.6f;

    // initialSpeed is the downward speed at the start in pixels per second.
    SquareFall(FieldModel& field, SquarePtr square, int targetX, int targetY, const Core::Vector3& start,
               const Core::Vector3& end, float alphaFrom, float alphaTo, float initialSpeed, float delay,
               bool knock);
    ~SquareFall() override;

    void Update(float dt) override;
    bool IsFinished() override { return finished_ || t_ >= 1.0f || !Field(); }

    // Time to fall a height h from an initial downward speed v.
    static float FallTime(float h, float v);
    // New timing from the synchronised landing.
    void Retime(float initialSpeed, float delay);
    void SetNoBounce(bool dampSettle) {
        noBounce_ = true;
        dampSettle_ = dampSettle;
    }

    const Square& GetSquare() const { return *square_; }
    int TargetX() const { return targetX_; }
    int TargetY() const { return targetY_; }
    float Drop() const { return start_.y - end_.y; }
    float Delay() const { return delay_; }
    float InitialSpeed() const { return initialSpeed_; }
    bool NoBounce() const { return noBounce_; }
    // Seconds from the end of the delay to the landing.
    float LandingTime() const { return fallFraction_ / inverseDuration_; }

private:
    void ComputeTiming();

    SquarePtr square_;
    int targetX_;
    int targetY_;
    Core::Vector3 start_;
    Core::Vector3 end_;
    float alphaFrom_;
    float alphaTo_;
    float t_;
    float delay_;
    float initialSpeed_;
    float fallFraction_ = 1;
    float bounceSpeed_ = 0;
    float inverseDuration_ = 1;
    bool noBounce_ = false;
    bool dampSettle_ = false;
    bool knock_;
    bool landed_ = false;
    bool collected_ = false;
};

} // namespace Field
