#pragma once

#include <array>
#include <string>

namespace Field {

// The gameplay constants the field's rules read ("GameplayConst.xml").
struct FieldConstants {
    int maxTrashOnField = 0;
    int addMaxTrashOnCycle = 0;
    int absoluteMaxTrashOnField = 0;
    int chain5 = 5;
    int chain9 = 9;
    int chain12 = 12;
    int lifeBonusScores = 0;
};

// What the field needs to know about the player and the level map. The owner fills it from
// the active profile before loading a level and keeps the running flags current.
struct LevelContext {
    std::string levelName; // the level map's name for (stage, level)
    int stage = 1;         // 1..7
    int level = 1;
    int maxStage = 1;
    int cycle = 1;
    int difficultyLevel = 0;
    // Pick-ups already taken in this level, per slot 0..6 (all 0 in demo play).
    std::array<int, 7> takenCounts{};
    bool levelNotComp = false; // a level is running
    bool helpPlayback = false;
    bool demoPlay = false;
    FieldConstants constants;
};

} // namespace Field
