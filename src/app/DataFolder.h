#pragma once

#include <string>

namespace App {

// The per-user data folder, as the XDG base-directory rules give it: $XDG_DATA_HOME/Korvane/Zephyra
// when that variable is an absolute path, else <home>/.local/share/Korvane/Zephyra, the home
// being $HOME when it is an absolute path, else the account's home folder from the password
// database. Empty when there is no home at all.
std::string DataFolderPath();
// The same from given values (null: the variable is not set; accountHome empty: none).
std::string DataFolderPathFrom(const char* xdgDataHome, const char* home, const std::string& accountHome);

// Creates the folder and its missing parents, readable by the user alone, and checks that
// files can be made in it; false with the reason otherwise.
bool PrepareDataFolder(const std::string& folder, std::string* error = nullptr);

// Where the single-instance lock goes when the data folder cannot hold it: a file in
// $XDG_RUNTIME_DIR named after the data folder, so every copy using that folder finds the
// same one. Empty when there is no runtime folder.
std::string FallbackLockPath(const std::string& dataFolder);

} // namespace App
