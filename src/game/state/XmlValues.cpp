#include "game/state/XmlValues.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Game {

int ParseDecimalInt(const char* text) {
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text) {
        return 0;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return int(value);
}

float ParseDecimalFloat(const char* text) {
    char* end = nullptr;
    float value = std::strtof(text, &end);
    if (end == text || !std::isfinite(value)) {
        return 0.0f;
    }
    return value;
}

void ReadInt(const pugi::xml_node& node, const char* name, int& value) {
    if (pugi::xml_attribute a = node.attribute(name)) {
        value = ParseDecimalInt(a.value());
    }
}

void ReadFloat(const pugi::xml_node& node, const char* name, float& value) {
    if (pugi::xml_attribute a = node.attribute(name)) {
        value = ParseDecimalFloat(a.value());
    }
}

void ReadNumberBool(const pugi::xml_node& node, const char* name, bool& value) {
    if (pugi::xml_attribute a = node.attribute(name)) {
        value = ParseDecimalInt(a.value()) != 0;
    }
}

void ReadString(const pugi::xml_node& node, const char* name, std::string& value) {
    if (pugi::xml_attribute a = node.attribute(name)) {
        value = a.value();
    }
}

int TruncateToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0f) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return int(value);
}

void WriteInt(pugi::xml_node& node, const char* name, int value) {
    node.append_attribute(name) = std::to_string(value).c_str();
}

} // namespace Game
