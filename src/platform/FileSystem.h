#pragma once

#include <string>
#include <sys/types.h>

namespace Platform {

// Maps a data path to the file on disk: "\" is read as "/", each component is matched
// without regard to letter case, ".." is the folder above. A component that matches
// nothing is kept as written, so the result also names files still to be created.
std::string ResolvePath(const std::string& path);

bool FileExists(const std::string& path);                      // resolves the path first
bool ReadWholeFile(const std::string& path, std::string& out); // resolves the path first

// Writes a temporary file beside the target, flushes and syncs it, then renames it over
// the target, so an interrupted write never leaves a half-written file.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error = nullptr);

// Creates every missing folder of the path with the given mode.
bool MakeDirectories(const std::string& path, mode_t mode);

} // namespace Platform
