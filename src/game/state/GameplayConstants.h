#pragma once

#include <map>
#include <string>

namespace Game {

// Tuning values of the play field from "GameplayConst.xml".
struct GameplayConstants {
    int lifeBonusScores = 0;
    int wiseTipsTotal = 0;
    int maxTrashOnField = 0;
    int addMaxTrashOnCycle = 0;
    int absoluteMaxTrashOnField = 0;
    int chain5 = 0;
    int chain9 = 0;
    int chain12 = 0;
};

using ChainMessages = std::map<int, std::string>;

// Reads "GameplayConst.xml" text: each constant from the first root child of its name. A
// missing element or attribute keeps the constant's current value; the chain messages are
// read afresh (the first text for an n wins). Returns false, changing nothing, when the text
// is no XML.
bool ParseGameplayConstants(const std::string& bytes, GameplayConstants& constants, ChainMessages& messages,
                            std::string* error = nullptr);
// Logs a file that cannot be read or parsed (the constants keep their values then).
bool LoadGameplayConstantsFile(const std::string& path, GameplayConstants& constants,
                               ChainMessages& messages);

} // namespace Game
