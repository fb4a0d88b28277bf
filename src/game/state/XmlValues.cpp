/*
 * Reads and writes the attribute values of the game-state files under one set of number rules. The
 * attribute readers leave their target alone when the attribute is missing and otherwise pass its
 * text through the decimal parsers, which limit the result. Whole files go through a read step, a
 * parse step and a report to the log, which the caller strings together.
 */
#include "game/state/XmlValues.h"

#include "core/Error.h"
#include "core/Log.h"
#include "core/Path.h"
#include "core/Services.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Game {

// Leading digits are enough: "12abc" gives 12, while "abc" gives 0. Text too long for a long is
// saturated by strtol, so it also ends at the limit below.
int ParseDecimalInt(const char* text) {
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text) {
        return 0;
    }
    if (value > kLargestStoredNumber) {
        return kLargestStoredNumber;
    }
    if (value < -kLargestStoredNumber) {
        return -kLargestStoredNumber;
    }
    return int(value);
}

float ParseDecimalFloat(const char* text) {
    char* end = nullptr;
    float value = std::strtof(text, &end);
    // Text such as "inf", or a number too large for a float, becomes 0, whereas the finite "2e9"
    // is cut to 1000000000.
    if (end == text || !std::isfinite(value)) {
        return 0.0f;
    }
    constexpr float kLimit = float(kLargestStoredNumber);
    return value > kLimit ? kLimit : value < -kLimit ? -kLimit : value;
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

// The text goes through the integer parser, so "true" and "0.5" both read as false.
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
    // The nearest float to INT_MAX is 2147483648, so this test catches exactly the values whose
    // conversion to int would be undefined.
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

bool ParseStateText(const std::string& bytes, pugi::xml_document& doc, std::string* error) {
    pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        return Core::Fail(error,
                          std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
    }
    return true;
}

bool ReadStateFile(const std::string& path, std::string& bytes) {
    return Core::ReadWholeFile(path, bytes);
}

void ReportStateFile(const std::string& path, const std::string& problem, const std::string& consequence) {
    Core::log().WriteError("Data file load error", path + ": " + problem + "; " + consequence);
}

} // namespace Game
