#pragma once

#include <string>

namespace Core {

// Maps a data path to the file on disk: "\" is read as "/", each component is matched
// without regard to letter case, ".." is the folder above. A component that matches
// nothing is kept as written, so the result also names files still to be created.
std::string ResolvePath(const std::string& path);

bool FileExists(const std::string& path);                      // resolves the path first
bool ReadWholeFile(const std::string& path, std::string& out); // resolves the path first

} // namespace Core
