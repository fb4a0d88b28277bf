/*
 * Finds the running binary's folder and, from it, the installed game data. Both functions return
 * an empty string on failure, and an empty program folder passes straight through as an empty
 * result.
 */
#include "platform/InstallLayout.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

std::string ProgramFolder() {
    char buffer[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return {};
    }
    // readlink adds no terminating zero, so the length must be given.
    std::string path(buffer, static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {};
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string InstalledGameFolder(const std::string& programFolder) {
    if (programFolder.empty()) {
        return {};
    }
    std::string candidate = programFolder + "/../share/zephyra/game";
    char resolved[PATH_MAX];
    struct stat st;
    // realpath removes the "..", turning "/usr/bin/../share" into "/usr/share", and fails if the
    // path does not exist.
    if (!::realpath(candidate.c_str(), resolved) || ::stat(resolved, &st) != 0 || !S_ISDIR(st.st_mode)) {
        return {};
    }
    return resolved;
}

} // namespace Platform
