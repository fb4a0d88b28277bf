/*
 * Checks a stage and level against the level map and the active profile's furthest point before
 * moving the profile there.
 */
#include "game/state/LevelChoice.h"

#include "game/state/GameInfo.h"

namespace Game {

bool IsLevelReached(const GameInfo& info, int stage, int level) {
    if (stage < 1 || stage > info.StageCount() || level < 1 || level > info.LevelCount(stage)) {
        return false;
    }
    const PlayerProfile& p = info.ActiveProfile();
    // With maxStage 3 and maxLevel 2, level 9 of stage 2 is reached, but level 3 of stage 3 is
    // not.
    return stage < p.maxStage || (stage == p.maxStage && level <= p.maxLevel);
}

bool SelectReachedLevel(GameInfo& info, int stage, int level) {
    if (!IsLevelReached(info, stage, level)) {
        return false;
    }
    PlayerProfile& p = info.ActiveProfile();
    p.stage = stage;
    p.level = level;
    return true;
}

} // namespace Game
