#pragma once

#include <string>
#include <vector>

namespace Game {

struct HiScoresElem {
    std::string name;
    int score = 0;
    int cycle = 1;
    int uid = 0; // 0: an entry that belongs to no profile (the shipped table's names)
};

constexpr size_t kHiScoreLines = 10;

// Enters a player's latest result: the player's previous entry (same non-zero uid) goes,
// the new one is placed below every entry with a score at least as high, and the table is
// cut to ten lines. An empty table simply gets the entry as its first line.
void InsertHiScore(std::vector<HiScoresElem>& table, const HiScoresElem& entry);

} // namespace Game
