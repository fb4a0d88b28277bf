#pragma once

#include <ctime>
#include <string>
#include <sys/types.h>

namespace Platform {

// Writes a temporary file beside the target, flushes and syncs it, then renames it over
// the target, so an interrupted write never leaves a half-written file.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error = nullptr);

// Creates every missing folder of the path with the given mode; false with the reason.
bool MakeDirectories(const std::string& path, mode_t mode, std::string* error = nullptr);

// Whether a new file can be made in the folder (tried, not guessed from the permission bits,
// which the super-user ignores and a read-only file system overrides); false with the reason.
bool CanCreateFilesIn(const std::string& folder, std::string* error = nullptr);

// Whether the file can be opened for appending (it is created when missing).
bool CanAppendTo(const std::string& path);

// Keeps a file under a new name beside it, "<path>.<tag>-<yyyymmdd-hhmmss>" (local time of
// `when`, with "-2", "-3", ... when that name is taken), never replacing another file. The
// file itself stays where it is. `keptAs` receives the new name.
bool KeepAside(const std::string& path, const std::string& tag, std::time_t when, std::string* keptAs,
               std::string* error = nullptr);

// Writes the bytes to a new file that must not exist yet, synced; false (the file left
// out) when it exists or cannot be written.
bool WriteNewFile(const std::string& path, const std::string& data, std::string* error = nullptr);

} // namespace Platform
