#pragma once

namespace Field {

// The player's progress as the field's rules change it: the exit's cost, the level's time,
// the counts, score and lives, and the bonus stock and the level's bonus record. Each call is a
// no-op by default.
class IFieldProgress {
public:
    virtual ~IFieldProgress() = default;

    // Leaving the level now costs nothing, or a life.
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
    // The level's record of pick-ups taken and bonuses used.
    virtual void AddTakenBonus(int /*slot*/) {}
    virtual void AddUsedBonus(int /*slot*/) {}
};

} // namespace Field
