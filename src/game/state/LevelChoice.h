#pragma once

namespace Game {

class GameInfo;

// The travel map's rules for choosing a level. A level is reached when it lies in a country before the active
// player's furthest one, or in that country up to the furthest level; stages and levels are
// 1-based and must exist in the level map.
bool IsLevelReached(const GameInfo& info, int stage, int level);

// Makes a reached level the active player's current one. A level not reached changes
// nothing and answers false, so a stale or forged choice cannot skip ahead.
bool SelectReachedLevel(GameInfo& info, int stage, int level);

} // namespace Game
