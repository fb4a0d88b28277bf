#pragma once

#include "game/field/FieldController.h"
#include "game/field/KeyCurve.h"

#include <memory>
#include <vector>

namespace Field {

// A lightning bolt between two points; it stays until its owner removes it. Its two end glows
// take new sizes every 0.05 s.
class Flash : public FieldEffect {
public:
    Flash(FieldModel& field, float x1, float y1, float x2, float y2, float speed = 0);
    ~Flash() override;

    void Update(float dt) override;

    float X1() const { return x1_; }
    float Y1() const { return y1_; }
    float X2() const { return x2_; }
    float Y2() const { return y2_; }
    float GlowSize(int end) const { return glow_[end & 1]; }
    // Alive while the bolt exists, so an owner never touches a removed one.
    std::weak_ptr<bool> Token() const { return token_; }

private:
    float x1_, y1_, x2_, y2_;
    float glowClock_ = 0;
    float glow_[2];
    std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

// The lightning bonus: bolts from the struck chips to every chip of the clicked colour, then
// each struck chip shatters in turn.
class WonderBonus : public FieldController {
public:
    WonderBonus(FieldModel& field, int x, int y, int colour);

    void Update(float dt) override;
    bool IsFinished() override;

    const std::vector<Cell>& Targets() const { return targets_; }
    const std::vector<Cell>& Struck() const { return struck_; }

private:
    struct Bolt {
        Flash* flash;
        std::weak_ptr<bool> alive;
    };
    void RemoveBolt(size_t index);

    std::vector<Cell> targets_;
    std::vector<Cell> struck_;
    std::vector<Bolt> bolts_;
    float clock_ = 0;
    float interval_ = 0;
};

// The time bonus: after 1.5 s the level clock runs back by its amount.
class TimeBonus : public FieldController {
public:
    TimeBonus(FieldModel& field, float amount, float start);
    ~TimeBonus() override;

    void Update(float dt) override;
    bool IsFinished() override;

private:
    float amount_;
    float start_;
    bool spent_ = false;
};

// One square of the swap bonus flying to the other's cell; the last of the pair to arrive
// unblocks the field and runs the match check, which never undoes this swap.
class SwapBonusSquareMover : public FieldEffect {
public:
    SwapBonusSquareMover(FieldModel& field, SquarePtr square, int targetX, int targetY, float speed = 1.0f);
    ~SwapBonusSquareMover() override;

    void Update(float dt) override;
    bool IsFinished() override;

    const Square& GetSquare() const { return *square_; }

private:
    SquarePtr square_;
    int targetX_;
    int targetY_;
    Core::Vector3 start_;
    Core::Vector3 end_;
    bool counted_ = true;
};

// The fired sun: one energy ray per marked cell, each shattering its chip as it arrives.
class KillerSun : public FieldEffect {
public:
    static constexpr float kRayInterval = 0.1f; // between ray starts
    static constexpr float kRayTime = 0.5f;     // flight of one ray
    static constexpr float kStrikeAt = 0.9f;    // part of the flight at which the chip breaks

    struct Ray {
        Cell target;
        float start;  // seconds after the sun fired
        float offset; // sideways bend of the curve, -150..150
        bool started = false;
        bool struck = false;
    };

    KillerSun(FieldModel& field, const std::vector<Cell>& targets);
    ~KillerSun() override;

    void Update(float dt) override;
    bool IsFinished() override;

    const std::vector<Ray>& Rays() const { return rays_; }
    float Clock() const { return clock_; }

private:
    std::vector<Ray> rays_;
    float clock_ = 0;
    float energyStep_ = 0;
    bool done_ = false;
};

// Copies of a matched group's chips flying to the sun; the first to arrive charges it.
class ChipSunEnergy : public FieldEffect {
public:
    struct Chip {
        int kind;
        float startX, startY;
        float duration;
        float turn; // degrees over the whole flight
        bool arrived = false;
    };

    ChipSunEnergy(FieldModel& field, const std::vector<Cell>& group);

    void Update(float dt) override;
    bool IsFinished() override;

    const std::vector<Chip>& Chips() const { return chips_; }
    // Where chip i is along its flight (0..1).
    float ChipProgress(size_t i) const;
    float Glow() const { return glow_; }

private:
    std::vector<Chip> chips_;
    int groupSize_;
    float clock_ = 0;
    float glow_ = 0;
    int arrivals_ = 0;
    bool done_ = false;
};

// A life pick-up flying to the lives counter; a life follows its arrival.
class BonusDownMover : public FieldEffect {
public:
    static constexpr float kSpeed = 0.35f;
    BonusDownMover(FieldModel& field, float startX, float startY);
    ~BonusDownMover() override;

    void Update(float dt) override;
    bool IsFinished() override;

    float X() const;
    float Y() const;

private:
    float startX_;
    float startY_;
    ParticleLink flame_;
};

} // namespace Field
