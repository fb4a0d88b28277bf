#include "game/state/HiScores.h"

namespace Game {

void InsertHiScore(std::vector<HiScoresElem>& table, const HiScoresElem& entry) {
    // The shipped entries carry uid 0; a profile without a uid must not replace them.
    if (entry.uid != 0) {
        for (auto it = table.begin(); it != table.end(); ++it) {
            if (it->uid == entry.uid) {
                table.erase(it);
                break;
            }
        }
    }
    size_t position = 0;
    for (size_t i = table.size(); i-- > 0;) {
        if (table[i].score >= entry.score) {
            position = i + 1;
            break;
        }
    }
    table.insert(table.begin() + long(position), entry);
    if (table.size() > kHiScoreLines) {
        table.resize(kHiScoreLines);
    }
}

} // namespace Game
