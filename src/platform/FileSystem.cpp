#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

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
    while (pos <= normal.size()) {
        size_t slash = normal.find('/', pos);
        std::string component =
            normal.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? normal.size() + 1 : slash + 1;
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

bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error) {
    std::string target = ResolvePath(path);
    std::string temp = target + ".tmp";
    auto fail = [&](const char* what) {
        if (error) {
            *error = std::string(what) + " " + temp + ": " + std::strerror(errno);
        }
        ::unlink(temp.c_str());
        return false;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) {
            *error = "cannot create " + temp + ": " + std::strerror(errno);
        }
        return false;
    }
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return fail("cannot write");
        }
        written += size_t(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("cannot sync");
    }
    if (::close(fd) != 0) {
        return fail("cannot close");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        return fail("cannot rename");
    }
    // Make the rename itself durable.
    std::string folder =
        target.substr(0, target.find_last_of('/') == std::string::npos ? 0 : target.find_last_of('/'));
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool MakeDirectories(const std::string& path, mode_t mode) {
    if (path.empty()) {
        return false;
    }
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        std::string part = path.substr(0, pos);
        if (part.empty() || Exists(part)) {
            continue;
        }
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

} // namespace Platform
