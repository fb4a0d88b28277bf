#pragma once

#include "game/field/FieldHost.h"

namespace Game {
class GameInfo;
} // namespace Game

namespace Field {

class FieldModel;

// The field's surroundings as far as the model itself provides them: the rule hooks go back to
// the field's own rules, and the profile writes go to the active profile of a GameInfo. The
// widget derives from it and adds what needs a screen (texts, layers, particles, tip boxes).
class GameInfoFieldHost : public IFieldHost {
public:
    GameInfoFieldHost(FieldModel& field, Game::GameInfo& info);

    // Makes this the field's host and its GameInfo the field's player data.
    void Attach();
    Game::GameInfo& Info() { return info_; }

    // Profile writes.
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

    // The field's own rules.
    void CheckCompleteLevel() override;
    void CheckNoMoves() override;
    void StartArtefactFlash() override;
    void OfferTip(TipCase tip, ClickBonus slot = ClickBonus::Lightning) override;
    void RequestCloseTipBox() override;
    void ShowSlotCaption(ClickBonus bonus) override;
    void ShowSecondSwapCaption() override;
    void SendFieldMessage(const std::string& message) override;
    void ApplyLightning(int x, int y) override;
    bool ApplySwapBonus(Square& clicked, Square& selected) override;
    void ApplyBomb(int x, int y) override;
    void ApplyTimeBonus() override;
    void FireSun() override;
    void StartSunEnergy(const std::vector<Cell>& group) override;
    void CollectLifeBonus(float x, float y) override;

    // Particle effects go to the field's particle sink.
    void StartParticleEffect(const std::string& name, float x, float y) override;
    void RemoveParticleEffect(const std::string& name) override;
    void StopSunGlow() override;
    void StartSunSparkle(const Core::Color& colour) override;
    void SpinDecorations() override;

protected:
    FieldModel& Field() const { return field_; }

private:
    // The record of the level being played, by the field's stage and level.
    void ChangeLevelRecord(int slot, int group);
    void SetConfirmTexts(const std::string& key);

    FieldModel& field_;
    Game::GameInfo& info_;
};

} // namespace Field
