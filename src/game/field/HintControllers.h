#pragma once

#include "game/field/FieldController.h"

#include <vector>

namespace Field {

// Lights the hinted chip: an ordinary, unselected chip plays its lit frames in a loop until
// the hint ends.
class SquareLight : public FieldController {
public:
    static constexpr int kFirstLitFrame = 36;
    static constexpr int kLastLitFrame = 71;

    SquareLight(FieldModel& field, SquarePtr square, float duration);
    ~SquareLight() override;

    void Update(float dt) override;
    bool IsFinished() override { return finished_ || progress_ >= 1.0f || !Field(); }

private:
    bool Lightable() const;

    SquarePtr square_;
    float speed_;
};

// The hint's frame of moving dots around the two cells of the move.
class SimpleFrame : public FieldEffect {
public:
    static constexpr int kDotSpacing = 4;
    static constexpr int kMaxDots = 500; // a frame this long is not drawn

    SimpleFrame(FieldModel& field, float x, float y, float w, float h, float duration);

    void Update(float dt) override;
    bool IsFinished() override;

    float X() const { return x_; }
    float Y() const { return y_; }
    float W() const { return w_; }
    float H() const { return h_; }
    float Alpha() const { return alpha_; }
    float Clock() const { return clock_; }
    int DotCount() const;

private:
    float x_, y_, w_, h_;
    float alpha_ = 1;
    float clock_;
};

// Recolours a field without moves, keeping every square's family on its cell, and shows the
// new colours in a wave from a centre cell.
class Reshuffle : public FieldController {
public:
    Reshuffle(FieldModel& field, float speed, int centreX, int centreY, float delay);
    ~Reshuffle() override;

    void Update(float dt) override;
    bool IsFinished() override;

    struct Entry {
        SquarePtr square;
        int newKind;
        float light;
    };
    const std::vector<Entry>& Entries() const { return entries_; }
    const KindGrid& OldKinds() const { return oldKinds_; }

private:
    void Recolour(int centreX, int centreY);

    float speed_;
    float phase_ = 0;
    KindGrid oldKinds_;
    std::vector<Entry> entries_;
    bool ended_ = false;
};

} // namespace Field
