#pragma once

#include "game/state/BonusRecord.h"
#include "game/state/LevelMap.h"

#include <string>
#include <vector>

namespace Game {

// Bonus letters each map level's layout places, per stage and level; only base slots 0..4.
using LayoutSummary = std::vector<std::vector<BonusRecord>>;

// Counts the letters of every level of the first seven map stages in "Level.xml" text. A level
// the file does not describe counts as no letters; a map with fewer stages gives fewer lists.
// Returns false, leaving the summary unchanged, when the text is no XML.
bool BuildLayoutSummary(const std::string& levelFileBytes, const LevelMap& map, LayoutSummary& summary,
                        std::string* error = nullptr);
// Logs a file that cannot be read or parsed.
bool BuildLayoutSummaryFromFile(const std::string& path, const LevelMap& map, LayoutSummary& summary);

} // namespace Game
