#pragma once

#include <string>

namespace App {

// The per-user data folder: $XDG_DATA_HOME/Korvane/Zephyra, by default
// ~/.local/share/Korvane/Zephyra. Empty when neither variable gives a home.
std::string DataFolderPath();

// Creates the folder and its missing parents, readable by the user alone.
bool PrepareDataFolder(const std::string& folder);

} // namespace App
