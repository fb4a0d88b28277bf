#pragma once

#include <string>

namespace App {

enum class PlayerFileInstall { Kept, Installed, Failed };

// The "version" attribute of the player file's root element; 0 when the file is
// missing, does not parse or has no version.
int PlayerFileVersion(const std::string& path);

// Keeps the player file when its version is at least `requiredVersion`; otherwise
// replaces it with the installation's default copy (written safely, see
// WriteFileAtomically). Failures are logged.
PlayerFileInstall InstallPlayerFile(const std::string& playerFile, const std::string& defaultFile,
                                    int requiredVersion);

} // namespace App
