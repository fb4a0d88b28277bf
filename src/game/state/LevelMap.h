#pragma once

#include <string>
#include <vector>

namespace Game {

struct MapLevel {
    std::string name; // key of the level in the levels file
    int x = 0;
    int y = 0;
    int size = 0;
};

struct MapStage {
    std::string name;
    int x_t = 0; // where the country's title sits on the travel map
    int y_t = 0;
    std::vector<MapLevel> levels;
};

// The countries in playing order; stage n of the game (1-based) is entry n - 1.
using LevelMap = std::vector<MapStage>;

// Reads "LevelMap.xml" text. The first "Stage" child of the root is the first stage and each
// following sibling element the next; inside a stage likewise with "Level". Missing
// attributes read as "" and 0. Returns false (and an empty map) when the text is no XML.
bool ParseLevelMap(const std::string& bytes, LevelMap& map, std::string* error = nullptr);
// Logs a file that cannot be read or parsed (the map is empty then).
bool LoadLevelMapFile(const std::string& path, LevelMap& map);

// The writer's form: root "LevelMap", one "Stage" per stage, one "Level" per level.
std::string LevelMapToXml(const LevelMap& map);
// Writes safely to the existing file of that name whatever its letter case.
bool SaveLevelMapFile(const std::string& path, const LevelMap& map, std::string* error = nullptr);

} // namespace Game
