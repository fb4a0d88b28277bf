#pragma once

#include <pugixml.hpp>
#include <string>

namespace Game {

// Number rules of the game-state files: a present attribute whose text is no number reads
// as 0, a missing one leaves the value as it was. Integers are decimal, reals that are not
// finite read as 0, and both are held within ±kLargestStoredNumber: far beyond any real
// score or count, and far enough from the int limits that the game's own arithmetic on them
// (a level more, a stage back, points added) cannot overflow.
constexpr int kLargestStoredNumber = 1000000000;
int ParseDecimalInt(const char* text);
float ParseDecimalFloat(const char* text);

void ReadInt(const pugi::xml_node& node, const char* name, int& value);
void ReadFloat(const pugi::xml_node& node, const char* name, float& value);
// A number that is not 0 is true.
void ReadNumberBool(const pugi::xml_node& node, const char* name, bool& value);
void ReadString(const pugi::xml_node& node, const char* name, std::string& value);

// Whole part of a real, saturated at the int range (0 for NaN), so writing back a huge or
// broken value read from a file stays defined.
int TruncateToInt(float value);

void WriteInt(pugi::xml_node& node, const char* name, int value);

// Parses a game-state file's text; false with the parser's message and offset in `error`.
bool ParseStateText(const std::string& bytes, pugi::xml_document& doc, std::string* error);
// Reads a game-state file; on failure logs the file, what was wrong and `consequence` (what the
// game does instead) and answers false.
bool ReadStateFile(const std::string& path, std::string& bytes);
void ReportStateFile(const std::string& path, const std::string& problem, const std::string& consequence);

} // namespace Game
