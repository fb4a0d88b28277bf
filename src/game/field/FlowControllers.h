#pragma once

#include "core/Color.h"
#include "game/field/FieldController.h"
#include "game/field/KeyCurve.h"

#include <vector>

namespace Field {

// The field's per-frame duties; it lives as long as the field.
class GameFieldObserver : public FieldController {
public:
    explicit GameFieldObserver(FieldModel& field) : FieldController(field, "GameFieldObserver") {}
    void Update(float dt) override;
    bool IsFinished() override { return finished_ || !Field(); }
};

// Waits 0.8 s, then starts the level: "InitLevelView", "Start", "SetActive" 1.
class RunStart : public FieldController {
public:
    explicit RunStart(FieldModel& field) : FieldController(field, "RunStart") {}
    void Update(float dt) override { progress_ += dt / 0.8f; }
    bool IsFinished() override;
};

// The level gauge fills up at the start of a level: the shown elapsed time runs from the level
// time to 0 after a second's wait.
class FillTimer : public FieldController {
public:
    explicit FillTimer(FieldModel& field);
    ~FillTimer() override;
    void Update(float dt) override;
    bool IsFinished() override;
};

// One artefact piece kind's flash: its brightness rises and falls once after a random wait.
class ArtefactFlash : public FieldController {
public:
    ArtefactFlash(FieldModel& field, int kind);
    ~ArtefactFlash() override;
    void Update(float dt) override;
    bool IsFinished() override { return finished_ || progress_ >= 1.0f || !Field(); }
    int Kind() const { return kind_; }

private:
    int kind_;
    float speed_;
    KeyCurve brightness_{2, 7, 2};
};

// Sparks running along a path of "traces.xml"; over the level gauge they follow the time left.
class LevelLighting : public FieldEffect {
public:
    struct Params {
        int sparks = 80;
        float spread = 2.0f;
        float speed = 1.0f;
        std::string path;
        int tile = 17;
        int clipX = 301, clipY = 12, clipW = 472, clipH = 12;
        bool timer = false;
        float brightness = 1.0f;
        bool closed = false;
        int offsetY = 0;
    };

    LevelLighting(FieldModel& field, const Params& params);

    void Update(float dt) override;
    bool IsFinished() override;

    const Params& GetParams() const { return params_; }
    const std::vector<float>& Positions() const { return positions_; }
    int OffsetX() const { return offsetX_; }
    // The point at a fraction of the path's length (with the offsets); false when outside the
    // clip rectangle or when the path is empty.
    bool PointAt(float p, float& x, float& y) const;
    // Alpha of the j-th visible spark.
    int SparkAlpha(int j) const;
    // The drawing reports each frame whether every spark stood at 1 or more; an open run ends
    // after such a frame. A run nobody draws ends by its positions alone.
    void MarkDrawn(bool allPast) {
        drawn_ = true;
        endSeen_ = endSeen_ || allPast;
    }

private:
    Params params_;
    std::vector<TracePoint> points_;
    std::vector<float> lengths_; // cumulative, one per segment end
    float total_ = 0;
    std::vector<float> positions_;
    int offsetX_ = 0;
    bool drawn_ = false;
    bool endSeen_ = false;
};

// A light travelling once around the frame of the cells.
class LevelContourLighting : public FieldEffect {
public:
    explicit LevelContourLighting(FieldModel& field, float speed = 0.1f)
        : FieldEffect(field, "LevelContourLighting", 0, speed) {}
    float Position() const { return 3000 * progress_ - 1500; }
};

// A ring around the charged sun.
class SunRing : public FieldEffect {
public:
    SunRing(FieldModel& field, const Core::Color& colour);

    float Alpha() const { return 128 * alpha_.At(Clamped()); }
    float Scale() const { return scale_.At(Clamped()); }
    float Turn() const { return turn_.At(Clamped()); }
    const Core::Color& Colour() const { return colour_; }

private:
    float Clamped() const { return progress_ < 0 ? 0 : (progress_ > 1 ? 1 : progress_); }

    Core::Color colour_;
    KeyCurve alpha_{0, 1, 0};
    KeyCurve scale_{1, 1.05f, 0.98f, 1};
    KeyCurve turn_;
};

// Takes one life: at once while the field shows fewer than four hearts, otherwise after 3 s.
class DecLives : public FieldEffect {
public:
    explicit DecLives(FieldModel& field);

    void Update(float dt) override;
    bool IsFinished() override;

    bool Taken() const { return taken_; }
    float Clock() const { return clock_; }
    // The breaking heart's place.
    float HeartX() const { return heartX_; }
    static constexpr float kHeartY = 240;
    // The two halves of the broken heart (0 left, 1 right) once the life is taken: where they
    // are and how far they have turned (degrees).
    float HalfX(int half) const;
    float HalfY(int half) const;
    float HalfTurn(int half) const;

private:
    void Take();

    float clock_ = 0;
    float takeAt_;
    float endAt_;
    float heartX_ = 0;
    bool taken_ = false;
    float halfVx_[2];
    float halfVy_[2];
    float halfSpin_[2];
    float sparkClock_ = 0;
};

// The hand-over to the artefact shield once a whole artefact is collected.
class ArtefactCollecting : public FieldController {
public:
    ArtefactCollecting(FieldModel& field, int artefactNumber, float artX, float artY);

    void Update(float dt) override;
    bool IsFinished() override;

    int Phase() const { return phase_; }
    float Assembly() const { return assembly_; }
    float OverlayAlpha() const { return alpha_; }

private:
    int phase_ = 1;
    float clock_ = 0;
    float assembly_ = 0;
    float alpha_ = 0;
    int artefact_;
    float artX_;
    float artY_;
    int menuX_ = 0;
    int menuY_ = 0;
    bool menuKnown_ = false;
};

} // namespace Field
