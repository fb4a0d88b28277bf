#pragma once

#include <pugixml.hpp>
#include <string>

namespace Game {

// Number rules of the game-state files: a present attribute whose text is no number reads
// as 0, a missing one leaves the value as it was. Integers are decimal and saturate at the
// int range; reals that are not finite read as 0.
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

} // namespace Game
