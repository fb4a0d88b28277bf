#pragma once

#include "game/state/BonusRecord.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace Game {

constexpr int kStageCount = 7;
// Dynamic difficulty: lower is harder; five fast (or slow) wins move it one step.
constexpr int kHardestDifficulty = -7;
constexpr int kEasiestDifficulty = 20;
constexpr int kWinsPerDifficultyStep = 5;

// Everything the game remembers about one player (the "Player" element of the player file).
struct PlayerProfile {
    int uid = 0; // 1..31999 once given; 0 links the profile to no high-score entry
    std::string name;
    int lives = 3;
    int score = 0;
    int lastScore = 0;
    int tiles = 0;
    int pieces = 0;
    int cycle = 1;
    int menuParam1 = 0;
    int wiseTipNumber = 0;
    bool win = false;
    bool showSSTip = false;
    bool ignoreShowHints = false;
    bool viewHistory = false;
    bool showHelp = true;
    int timeBonus = 0; // not saved
    bool isArtefactSwapped = false;
    bool needShowArtefactTip = true;
    float levelTime = 0.0f;
    float timeToLevel = 0.0f;
    float totalTime = 0.0f;
    int difficultyLevel = 0;     // -7..20, lower is harder
    int completeLevelFactor = 0; // -5..5
    int level = 1;               // 1-based, inside stage
    int stage = 1;               // 1..7
    int maxLevel = 1;
    int maxStage = 1; // 8 once all seven countries are done
    bool levelNotComp = false;
    bool hintsEnabled = true;
    std::array<int, kBonusKinds> bonuses{};
    int bonusInLevel = 0;
    int numMatches = 0;
    bool firstMultIsShow = false;
    std::array<BonusRecord, kStageCount> stageInfo{}; // only base slots 0..3 are used
    std::vector<std::vector<BonusRecord>> levelInfo;  // per stage, per level
    float sunEnergy = 0.0f;
    std::set<std::string> shownTips;
};

// Copy of the active profile's counters taken when a level starts.
struct LevelStartSnapshot {
    int tiles = 0;
    int numMatches = 0;
    int score = 0;
    int pieces = 0;
    std::array<int, kBonusKinds> bonuses{};
    std::array<int, kBonusKinds> taken{}; // taken slots 0..3 of the level's record
};

} // namespace Game
