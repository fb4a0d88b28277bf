#pragma once

#include <string>
#include <sys/types.h>

namespace Platform {

// Writes a temporary file beside the target, flushes and syncs it, then renames it over
// the target, so an interrupted write never leaves a half-written file.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error = nullptr);

// Creates every missing folder of the path with the given mode.
bool MakeDirectories(const std::string& path, mode_t mode);

} // namespace Platform
