#pragma once

#include "game/field/FieldProgress.h"

#include <string>

namespace Game {
class GameInfo;
} // namespace Game

namespace Field {

class IFieldScreen;
struct LevelContext;

// The player's progress kept in the active profile of a GameInfo: counts, score, lives and
// bonus stock, the record of the level being played (by the level's place in `level`), and the
// cost of leaving, which the exit dialogs of the screen also tell.
class GameInfoProgress : public IFieldProgress {
public:
    GameInfoProgress(const LevelContext& level, Game::GameInfo& info, IFieldScreen& screen);

    void PrepareExitWithoutLoss() override;
    void PrepareExitWithLifeLoss() override;
    void SetTimeToLevel(float t) override;
    void AddMatches(int n) override;
    void AddTiles(int n) override;
    void SetScore(int score) override;
    void SetLives(int lives) override;
    void AddPieces(int n) override;
    void SetArtefactSwapped() override;
    void SetBonusStock(int slot, int count) override;
    void AddTakenBonus(int slot) override;
    void AddUsedBonus(int slot) override;

private:
    // The record of the level being played, by the field's stage and level.
    void ChangeLevelRecord(int slot, int group);
    void SetConfirmTexts(const std::string& key);

    const LevelContext& level_;
    Game::GameInfo& info_;
    IFieldScreen& screen_;
};

} // namespace Field
