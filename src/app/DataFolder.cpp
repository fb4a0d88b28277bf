#include "app/DataFolder.h"

#include "platform/FileSystem.h"

#include <cstdlib>

namespace App {

std::string DataFolderPath() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0]) {
        base = std::string(home) + "/.local/share";
    } else {
        return {};
    }
    return base + "/Korvane/Zephyra";
}

bool PrepareDataFolder(const std::string& folder) {
    return !folder.empty() && Platform::MakeDirectories(folder, 0700);
}

} // namespace App
