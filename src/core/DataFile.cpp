/*
 * Loads an XML file into a pugixml document and reads typed attributes from its nodes, overwriting
 * the caller's variable only when a usable value is found, so whatever it held before serves as
 * the default.
 */
#include "core/DataFile.h"

#include "core/Numbers.h"
#include "core/Path.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Core {

bool LoadDataFile(const std::string& path, pugi::xml_document& doc, std::string* error) {
    doc.reset();
    std::string bytes;
    if (!Core::ReadWholeFile(path, bytes, error)) {
        return false;
    }
    pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size());
    if (!result) {
        if (error) {
            *error = path + ": " + result.description() + " at offset " + std::to_string(result.offset);
        }
        // A failed parse can leave the nodes read before the error, so they are dropped here.
        doc.reset();
        return false;
    }
    return true;
}

bool ParseBool(const char* text) {
    return std::strcmp(text, "true") == 0 || std::strcmp(text, "1") == 0;
}

void ReadAttr(const pugi::xml_node& node, const char* name, int& value) {
    if (pugi::xml_attribute a = node.attribute(name)) {
        const char* text = a.value();
        char* end = nullptr;
        // Text after the digits is ignored ("12px" gives 12), and strtol saturates on overflow, so
        // clamping before the cast to int keeps a huge number's sign.
        long read = std::strtol(text, &end, 10);
        if (end != text) {
            value = int(std::clamp<long>(read, -kLargestDataNumber, kLargestDataNumber));
        }
    }
}

void ReadAttr(const pugi::xml_node& node, const char* name, float& value) {
    if (pugi::xml_attribute a = node.attribute(name)) {
        const char* text = a.value();
        char* end = nullptr;
        float read = std::strtof(text, &end);
        // strtof accepts "inf" and "nan" and overflows to infinity, so the scan succeeding is not
        // enough.
        if (end != text && std::isfinite(read)) {
            value = std::clamp(read, -float(kLargestDataNumber), float(kLargestDataNumber));
        }
    }
}

void ReadAttr(const pugi::xml_node& node, const char* name, bool& value) {
    if (pugi::xml_attribute a = node.attribute(name)) {
        // Any other text present, even "True", overwrites the default with false.
        value = ParseBool(a.value());
    }
}

void ReadAttr(const pugi::xml_node& node, const char* name, std::string& value) {
    if (pugi::xml_attribute a = node.attribute(name)) {
        value = a.value();
    }
}

} // namespace Core
