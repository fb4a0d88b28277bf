#pragma once

#include <string>

namespace Platform {

// The folder holding the running program's binary (resolved through /proc/self/exe, so a
// symbolic link leads to the real installation); empty when it cannot be read.
std::string ProgramFolder();

// The game folder of an installed binary: PREFIX/bin/zephyra (or PREFIX/games/zephyra, as
// the Debian package has it) keeps its data in PREFIX/share/zephyra/game, so the game folder
// is "../share/zephyra/game" from the binary's folder. Empty when there is none there (a
// build tree, whose binary runs in the current folder).
std::string InstalledGameFolder(const std::string& programFolder);

} // namespace Platform
