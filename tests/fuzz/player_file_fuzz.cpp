// Fuzz target: the player file ("GameInfo.xml") read, played on and written back.
#include "game/state/GameInfo.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

Game::LevelMap SmallMap() {
    Game::LevelMap map(7);
    for (size_t s = 0; s < map.size(); ++s) {
        map[s].levels.resize(s % 3 + 1);
    }
    return map;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game::GameInfo info;
    info.GetLevelMap() = SmallMap();
    if (!info.LoadPlayerFileText(std::string(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    // What the game does with a loaded profile must hold for any file content.
    info.RememberLevelStart();
    info.CompleteLevel();
    info.ResetInfoToBeginLevel();
    info.WriteResultToHiScores();
    info.DestroyCountryProgress();
    info.LevelFileName();
    info.HiScoresLine(1);
    info.PlayerName(0);

    std::string text = info.PlayerFileText();
    Game::GameInfo again;
    again.GetLevelMap() = SmallMap();
    if (!again.LoadPlayerFileText(text) || again.PlayerCount() != info.PlayerCount() ||
        again.HiScores().size() != info.HiScores().size() || again.ActiveName() != info.ActiveName()) {
        std::abort(); // what we write must read back
    }
    return 0;
}
