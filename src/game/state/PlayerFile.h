#pragma once

#include "game/state/HiScores.h"
#include "game/state/LevelMap.h"
#include "game/state/PlayerProfile.h"

#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Game {

// The player's options and the start-up values offered to the scripts.
struct PlayerOptions {
    bool fullscreen = false;
    int musicVolume = 0; // 0..100, the sound system's scale
    int soundVolume = 0;
    bool customCursor = false;
    int numOfSplashes = 0;
    bool useExternalScreensaver = false;
    bool useScreensaver = false;
};

// Profiles ordered by the bytes of their names (upper case before lower case).
using ProfileMap = std::map<std::string, PlayerProfile>;

// Reading the player file ("GameInfo.xml"). Rules for what the file leaves out, chosen so that
// a damaged or hand-edited file loses as little as possible:
// - a missing attribute keeps the default (a profile's defaults, the current option);
// - a present attribute that is no number reads as 0;
// - a "Bonus" without a usable "number" (or one out of range) is skipped;
// - level records past the level map's total (or all of them while the map is missing) are
//   kept together as one further stage, so saving writes them back in the same order.

// Fills `profile` (already holding the defaults) from a "Player" element; the level map
// groups the per-level records into stages.
void ReadProfile(const pugi::xml_node& player, const LevelMap& map, PlayerProfile& profile);
// Brings the profile's country and level (current and furthest) onto the level map, so that
// they always name a level: within the map's countries (at most seven) and the country's
// levels. A furthest country one past the last, with furthest level 1, stays: it is what the
// game keeps once every country is done. Returns one sentence per value changed; nothing is
// changed while the map is empty.
std::vector<std::string> FitProfileToMap(PlayerProfile& profile, const LevelMap& map);
// Appends a "Player" element.
void WriteProfile(pugi::xml_node& profiles, const PlayerProfile& profile, const LevelMap& map);

void ReadOptions(const pugi::xml_node& options, PlayerOptions& values);
void WriteOptions(pugi::xml_node& root, const PlayerOptions& values);

HiScoresElem ReadHiScore(const pugi::xml_node& element);

// The whole player file as text, in the order the game writes it.
std::string PlayerFileToXml(int version, const ProfileMap& profiles, const std::string& activeName,
                            const PlayerOptions& options, const std::vector<HiScoresElem>& hiScores,
                            const LevelMap& map);

// A copy of the profile's level record, or an all-zero record when it has none there.
BonusRecord LevelRecordOf(const PlayerProfile& profile, int stageIndex, int levelIndex);

} // namespace Game
