#include "core/DataFile.h"

#include "core/Path.h"

#include <cstdio>
#include <cstring>

namespace Core {

bool LoadDataFile(const std::string& path, pugi::xml_document& doc, std::string* error) {
    doc.reset();
    std::string bytes;
    if (!Core::ReadWholeFile(path, bytes)) {
        if (error) {
            *error = "cannot open " + path;
        }
        return false;
    }
    pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size());
    if (!result) {
        if (error) {
            *error = path + ": " + result.description() + " at offset " + std::to_string(result.offset);
        }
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
        std::sscanf(a.value(), "%d", &value);
    }
}

void ReadAttr(const pugi::xml_node& node, const char* name, float& value) {
    if (pugi::xml_attribute a = node.attribute(name)) {
        std::sscanf(a.value(), "%f", &value);
    }
}

void ReadAttr(const pugi::xml_node& node, const char* name, bool& value) {
    if (pugi::xml_attribute a = node.attribute(name)) {
        value = ParseBool(a.value());
    }
}

void ReadAttr(const pugi::xml_node& node, const char* name, std::string& value) {
    if (pugi::xml_attribute a = node.attribute(name)) {
        value = a.value();
    }
}

} // namespace Core
