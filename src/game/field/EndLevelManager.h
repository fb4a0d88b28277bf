#pragma once

#include "game/field/FieldController.h"

namespace Field {

// The end of a level, won or lost: the clock left turns into points, the result goes to the
// player's record, and the statistics, lose-life or game-over layers come up.
class EndLevelManager : public FieldController {
public:
    static constexpr float kDrainRate = 0.158125f; // of the level time per second
    static constexpr float kMinDrainTime = 5.5f;
    static constexpr float kLossWait = 3.5f;

    EndLevelManager(FieldModel& field, bool lost);
    ~EndLevelManager() override;

    void Update(float dt) override;
    bool IsFinished() override;

    bool Lost() const { return lost_; }
    int StartScore() const { return startScore_; }
    int FinalScore() const { return finalScore_; }
    float TimeLeft() const { return timeLeft_; }
    bool Drained() const { return drained_; }
    // " [EASY]", " [NORMAL]" or " [HARD]" by the share of time left.
    static const char* DifficultyLabel(float shareLeft);

private:
    void Start(FieldModel& field);
    // The level-complete letters, or the lost life and its text.
    void AnnounceWin(FieldModel& field);
    void AnnounceLoss(FieldModel& field);
    void Drain(FieldModel& field, float dt);
    void ShowLayers(FieldModel& field);
    void EndLoss(FieldModel& field);

    bool lost_;
    float clock_ = 0;
    int startScore_ = 0;
    int finalScore_ = 0;
    float timeLeft_ = 0;
    float timeUsed_ = 0; // the level clock when the level ended
    bool started_ = false;
    bool drained_ = false;
    bool layersShown_ = false;
    bool lossWaitOver_ = false;
    float drainEnd_ = 0;
};

} // namespace Field
