#pragma once

#include <ctime>
#include <string>

namespace App {

enum class PlayerFileInstall { Kept, Installed, Failed };

struct PlayerFileInstallResult {
    PlayerFileInstall status = PlayerFileInstall::Failed;
    // Where an unreadable or older player file was kept before it was replaced; empty when none.
    std::string keptAs;
    // What the player is to be told once, on screen; empty when there is nothing to tell.
    std::string notice;
};

// What the installer makes of a player file's bytes.
struct PlayerFileCheck {
    bool usable = false;
    bool damaged = false; // unreadable, rather than older than the game
    int version = 0;      // the root's "version", 0 when absent
    std::string problem;  // why it is not usable
};
PlayerFileCheck CheckPlayerFile(const std::string& bytes, int requiredVersion);

// The "version" attribute of the player file's root element; 0 when the file is
// missing, does not parse or has no version.
int PlayerFileVersion(const std::string& path);

// Keeps the player file when it reads and its version is at least `requiredVersion`.
// Otherwise the existing file is first kept aside ("GameInfo.xml.damaged-<date-time>" when it
// cannot be read, "GameInfo.xml.old-<date-time>" when it is older, see Platform::KeepAside),
// then replaced with the installation's default copy (written safely). An existing file that
// cannot be kept aside is not replaced. Everything is logged; `when` names the kept copy.
PlayerFileInstallResult InstallPlayerFile(const std::string& playerFile, const std::string& defaultFile,
                                          int requiredVersion, std::time_t when = std::time(nullptr));

} // namespace App
