#pragma once

#include <pugixml.hpp>
#include <string>

namespace Core {

// The one loader for every XML data file: resolves the path (letter case ignored) and
// parses it. On failure `error` says why; the document is then empty. Files past the size
// of a data file are refused unread (core/Path.h).
bool LoadDataFile(const std::string& path, pugi::xml_document& doc, std::string* error = nullptr);

// Attribute readers with the data files' rules: a missing attribute keeps the default,
// integers read as "%d", reals as "%f", a bool is true exactly for "true" or "1". A number
// that does not scan, and a real that is not finite, keep the default too; numbers are held
// within ±kLargestDataNumber (core/Numbers.h).
void ReadAttr(const pugi::xml_node& node, const char* name, int& value);
void ReadAttr(const pugi::xml_node& node, const char* name, float& value);
void ReadAttr(const pugi::xml_node& node, const char* name, bool& value);
void ReadAttr(const pugi::xml_node& node, const char* name, std::string& value);

bool ParseBool(const char* text);

} // namespace Core
