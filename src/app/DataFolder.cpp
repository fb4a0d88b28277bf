/*
 * Works out where a player's data belongs from the environment, with the password database as last
 * resort, and gets that folder ready for use. DataFolderPath gathers the values and leaves the
 * choice to DataFolderPathFrom, which depends on its arguments alone. An empty path stands for "no
 * folder", and PrepareDataFolder refuses it before touching the disk.
 */
#include "app/DataFolder.h"

#include "platform/FileSystem.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <pwd.h>
#include <unistd.h>

namespace App {

namespace {

bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

std::string AccountHome() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry && IsAbsolute(entry->pw_dir) ? std::string(entry->pw_dir) : std::string();
}

} // namespace

std::string DataFolderPathFrom(const char* xdgDataHome, const char* home, const std::string& accountHome) {
    std::string base;
    if (IsAbsolute(xdgDataHome)) {
        base = xdgDataHome;
    } else if (IsAbsolute(home)) {
        base = std::string(home) + "/.local/share";
    } else if (IsAbsolute(accountHome.c_str())) {
        base = accountHome + "/.local/share";
    } else {
        return {};
    }
    // Trailing slashes go so that the join adds just one: "/data//" becomes "/data" and then
    // "/data/Korvane/Zephyra". A lone "/" survives the loop and is swapped for an empty base.
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return (base == "/" ? std::string() : base) + "/Korvane/Zephyra";
}

std::string DataFolderPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The password database is asked only when the environment gives no home.
    return DataFolderPathFrom(xdg, home, IsAbsolute(xdg) || IsAbsolute(home) ? std::string() : AccountHome());
}

bool PrepareDataFolder(const std::string& folder, std::string* error) {
    if (folder.empty()) {
        if (error) {
            *error = "no data folder";
        }
        return false;
    }
    return Platform::MakeDirectories(folder, 0700, error) && Platform::CanCreateFilesIn(folder, error);
}

std::string FallbackLockPath(const std::string& dataFolder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!IsAbsolute(runtime)) {
        return {};
    }
    char name[64];
    // Equal folder strings give equal names, so callers must spell the folder the same way.
    std::snprintf(name, sizeof name, "/zephyra-%zx.lock", std::hash<std::string>{}(dataFolder));
    return runtime + std::string(name);
}

} // namespace App
