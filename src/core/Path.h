#pragma once

#include <cstddef>
#include <string>

namespace Core {

// Maps a data path to the file on disk: "\" is read as "/", each component is matched
// without regard to letter case, ".." is the folder above. A component that matches
// nothing is kept as written, so the result also names files still to be created.
std::string ResolvePath(const std::string& path);

// The most a data file (XML, script, text) may hold: hundreds of times the largest shipped one.
constexpr size_t kLargestDataFile = size_t(16) << 20;

bool FileExists(const std::string& path); // resolves the path first
// Reads a data file (the path resolved first). A file larger than kLargestDataFile, or one that
// is not a regular file (a device, a pipe), is refused with an error record in the log; `error`
// says why any read failed.
bool ReadWholeFile(const std::string& path, std::string& out, std::string* error = nullptr);

} // namespace Core
