/*
 * Finds files whose names may differ from the disk in letter case or slash direction. ResolvePath
 * tries the path as written, then rebuilds it folder by folder, listing a folder only where the
 * exact name is absent. FileExists and ReadWholeFile both go through it.
 */
#include "core/Path.h"

#include <cstdio>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace Core {

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Finds the entry of `folder` whose name equals `name` ignoring case; empty when none.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        return {};
    }
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            // An exact match ends the search; otherwise the last name that differs only in case
            // wins.
            if (found == name) {
                break;
            }
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

std::string ResolvePath(const std::string& path) {
    std::string normal = path;
    for (char& c : normal) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (normal.empty() || Exists(normal)) {
        return normal;
    }

    std::string result;
    size_t pos = 0;
    if (normal[0] == '/') {
        result = "/";
        pos = 1;
    }
    // Once a component matches nothing, the rest is copied unchecked, as nothing can exist below
    // it.
    bool matching = true;
    while (pos <= normal.size()) {
        size_t slash = normal.find('/', pos);
        std::string component =
            normal.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        // Going one past the end stops the loop after the last component.
        pos = slash == std::string::npos ? normal.size() + 1 : slash + 1;
        // Doubled slashes collapse here: "a//b" becomes "a/b".
        if (component.empty()) {
            continue;
        }
        std::string chosen = component;
        if (matching && component != "." && component != "..") {
            std::string candidate = result + component;
            if (!Exists(candidate)) {
                std::string found = FindEntryIgnoringCase(result, component);
                if (found.empty()) {
                    matching = false;
                } else {
                    chosen = found;
                }
            }
        }
        result += chosen;
        if (slash != std::string::npos) {
            result += '/';
        }
    }
    return result;
}

bool FileExists(const std::string& path) {
    return Exists(ResolvePath(path));
}

// If the file cannot be opened, `out` keeps its old contents; after a read error it holds the part
// read so far.
bool ReadWholeFile(const std::string& path, std::string& out) {
    std::FILE* file = std::fopen(ResolvePath(path).c_str(), "rb");
    if (!file) {
        return false;
    }
    out.clear();
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        out.append(buffer, n);
    }
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

} // namespace Core
