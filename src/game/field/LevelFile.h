#pragma once

#include "game/field/FieldGrids.h"

#include <array>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Field {

// A level's parameters from "level.xml". Reading keeps the value of every absent attribute.
struct LevelParameters {
    float levelTime = 0;
    float tipTime = 0;
    int trashInterval = 0; // qMusor
    std::array<float, 16> sunIncrements{};
    std::vector<int> chipColours;
    int artefactBegin = 0;
};

// A level's cells as the "Line" rows give them, bottom row first.
struct LevelLayout {
    int columns = 0;
    int rows = 0;
    CellLayout cells;
};

enum class LevelReadStatus {
    Loaded,
    NotFound, // no level element of that name
    Rejected, // the level does not fit the field's tables (logged)
};

// Reads and parses the level file. On failure the log names the file, the parser's message
// and offset, the level wanted and what the game does instead (the field stays empty).
bool LoadLevelFile(const std::string& path, const std::string& levelName, pugi::xml_document& doc);

// The first child of the root whose `name` equals the name, whatever its tag; null when none
// (the log then names the level that is missing).
pugi::xml_node FindLevel(const pugi::xml_document& doc, const std::string& name);

// Reads one level element. `takenCounts` are the pick-ups already taken in this level per
// slot; each letter that a positive count turns into an ordinary cell uses one up.
LevelReadStatus ReadLevel(const pugi::xml_node& level, std::array<int, 7> takenCounts,
                          LevelParameters& params, LevelLayout& layout);

// The layout value of one level letter; 'A' consumes the next artefact piece number.
int LetterCell(char letter, int& nextPiece, std::array<int, 7>& takenCounts);

} // namespace Field
