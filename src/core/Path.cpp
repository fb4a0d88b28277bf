/*
 * Finds data files on disk whatever the letter case of their names, and reads them whole within a
 * size limit. ResolvePath tries the path as written once its slashes are turned, and walks it
 * component by component only when nothing is there. FileExists and ReadWholeFile both resolve
 * first, so they agree on which file a path means. When a read fails, LoadSettings takes the
 * reason from errno.
 */
#include "core/Path.h"

#include "core/Error.h"
#include "core/Log.h"
#include "core/Services.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Core {

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Finds the entry of `folder` whose name equals `name` ignoring case; empty when none.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name) {
    // An empty folder is the start of a relative path; opendir would fail on an empty name.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        return {};
    }
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            // An exact spelling ends the search; otherwise the last match readdir returns is kept,
            // in an order the file system decides.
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
    bool matching = true;
    // At the top of each round result is empty or ends in a slash, so a component can be appended
    // directly. Doubled slashes give empty components and vanish, while a trailing one stays.
    while (pos <= normal.size()) {
        size_t slash = normal.find('/', pos);
        std::string component =
            normal.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? normal.size() + 1 : slash + 1;
        if (component.empty()) {
            continue;
        }
        std::string chosen = component;
        // After a component without a match there is no folder to search for the rest, which is
        // copied as written: with only "Images" on disk, "images/new/a.png" becomes
        // "Images/new/a.png".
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

bool ReadWholeFile(const std::string& path, std::string& out, std::string* error) {
    const std::string resolved = ResolvePath(path);
    // Not blocking: a named pipe without a writer would otherwise hang the open.
    const int fd = ::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Fail(error, "cannot open " + path);
    }
    // A device or a pipe never has to end, and a file may grow while it is read: refused,
    // and only so much is read before the size shows.
    auto refuse = [&](const std::string& why, int code) {
        ::close(fd);
        out.clear();
        log().WriteError("Data file refused", path + " " + why + "; it is not read");
        // Set after the close and the log record, as either may change errno.
        errno = code;
        return Fail(error, path + " " + why);
    };
    struct stat st {};
    // Asked of the open descriptor, so the file checked is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return refuse("is not a regular file", EINVAL);
    }
    const std::string tooLarge =
        "is larger than the " + std::to_string(kLargestDataFile >> 20) + " MB a data file may have";
    if (uint64_t(st.st_size) > kLargestDataFile) {
        return refuse(tooLarge, EFBIG);
    }
    out.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            errno = code;
            return Fail(error, "cannot read " + path);
        }
        if (n == 0) {
            break;
        }
        // Tested before the append, so out never exceeds the limit; exactly 16 MB still passes.
        if (out.size() + size_t(n) > kLargestDataFile) {
            return refuse(tooLarge, EFBIG);
        }
        out.append(buffer, size_t(n));
    }
    ::close(fd);
    return true;
}

} // namespace Core
