#pragma once

#include "game/field/FieldGrids.h"

#include <string>
#include <vector>

namespace Game {

struct Square;

// Plays the field's samples; the sound system stands behind it.
class IFieldSound {
public:
    virtual ~IFieldSound() = default;
    virtual void PlaySample(const std::string& name) = 0;
};

// Everything the field's rules hand to their surroundings: the player's profile, the level
// flow, the tips, the bonuses and the particle effects. Each call is a no-op by default so the
// rules run without a screen; the widget overrides what it provides.
class IFieldHost {
public:
    virtual ~IFieldHost() = default;

    // Profile writes.
    virtual void PrepareExitWithoutLoss() {}
    virtual void PrepareExitWithLifeLoss() {}
    virtual void SetTimeToLevel(float) {}
    virtual void AddMatches(int) {}
    virtual void AddTiles(int) {}
    virtual void SetScore(int) {}
    virtual void SetLives(int) {}
    virtual void AddPieces(int) {}
    virtual void SetArtefactSwapped() {}
    virtual void SetBonusStock(int /*slot*/, int /*count*/) {}
    virtual void AddTakenBonus(int /*slot*/) {}
    virtual void AddUsedBonus(int /*slot*/) {}

    // Level flow, hints and tips.
    virtual void CheckCompleteLevel() {}
    virtual void CheckNoMoves() {}
    virtual void StartArtefactFlash() {}
    virtual void OfferTip(int /*tipCase*/) {}
    virtual void RequestCloseTipBox() {}
    virtual void ShowSlotCaption(int /*slot*/) {}
    virtual void ShowSecondSwapCaption() {}
    virtual void SetHandCursor(bool) {}
    virtual void SendFieldMessage(const std::string&) {}
    // A text resource by key; the key itself when there is none.
    virtual std::string Text(const std::string& key) { return key; }

    // Bonuses and the sun.
    virtual void ApplyLightning(int /*x*/, int /*y*/) {}
    // Answers whether the swap bonus accepted the pair.
    virtual bool ApplySwapBonus(Square& /*clicked*/, Square& /*selected*/) { return false; }
    virtual void ApplyBomb(int /*x*/, int /*y*/) {}
    virtual void ApplyTimeBonus() {}
    virtual void FireSun() {}
    // A group of four or more chips sends its energy to the sun.
    virtual void StartSunEnergy(const std::vector<Cell>& /*group*/) {}
    // A life pick-up reached the bottom at this screen point.
    virtual void CollectLifeBonus(float /*x*/, float /*y*/) {}

    // Drawing-side effects.
    virtual void StartParticleEffect(const std::string& /*name*/, float /*x*/, float /*y*/) {}
    // Screen point of an artefact piece's place in the artefact panel.
    virtual void ArtefactPanelPoint(int /*piece*/, float& x, float& y) {
        x = 720;
        y = 300;
    }
};

} // namespace Game
