/*
 * Writes, probes and preserves files with direct POSIX calls, reporting failures as false plus an
 * optional reason taken from errno. The writers loop until the whole text is handed over and sync
 * it before they report success. Replacing a file goes through a temporary file and a rename,
 * while creating one refuses a name that exists. KeepAside builds on the latter when it cannot
 * make a hard link.
 */
#include "platform/FileSystem.h"

#include "core/Error.h"
#include "core/Path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error) {
    std::string target = Core::ResolvePath(path);
    // The temporary file sits in the target's own folder because rename cannot move a file across
    // file systems.
    std::string temp = target + ".tmp";
    auto fail = [&](const char* what) {
        if (error) {
            *error = std::string(what) + " " + temp + ": " + std::strerror(errno);
        }
        ::unlink(temp.c_str());
        return false;
    };
    // O_TRUNC clears what an interrupted earlier run may have left under this name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) {
            *error = "cannot create " + temp + ": " + std::strerror(errno);
        }
        return false;
    }
    size_t written = 0;
    // write may take fewer bytes than asked, so the loop continues from the count reached so far.
    // A call interrupted by a signal is simply repeated.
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
    // The data has to reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete contents.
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
    // A folder that cannot be opened does not make the call fail, because the new file is already
    // in place.
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool MakeDirectories(const std::string& path, mode_t mode, std::string* error) {
    if (path.empty()) {
        return Core::Fail(error, "no folder named");
    }
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading slash, so "/a/b" tries "/a" and then "/a/b". The
        // last search gives npos, which makes substr return the whole path and ends the loop.
        pos = path.find('/', pos + 1);
        std::string part = path.substr(0, pos);
        if (part.empty() || Exists(part)) {
            continue;
        }
        // EEXIST is accepted because another process may create the folder between the check and
        // this call.
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) {
            return Core::Fail(error, "cannot create the folder " + part + ": " + std::strerror(errno));
        }
    }
    struct stat st;
    // The loop accepts any existing name, even a plain file, so the finished path is checked to be
    // a folder.
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return Core::Fail(error, path + " is not a folder");
    }
    return true;
}

bool CanCreateFilesIn(const std::string& folder, std::string* error) {
    std::string probe = (folder.empty() ? std::string(".") : folder) + "/.write-test-XXXXXX";
    // mkstemp replaces the X characters with a unique suffix, so the probe cannot touch an
    // existing file.
    int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return Core::Fail(error, "cannot create files in " + folder + ": " + std::strerror(errno));
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool CanAppendTo(const std::string& path) {
    // Opening is the whole test: nothing is written, and a file created by it stays behind empty.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool WriteNewFile(const std::string& path, const std::string& data, std::string* error) {
    // O_EXCL makes the existence check and the creation one step. The unlink calls below therefore
    // concern a file that this call made.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Core::Fail(error, "cannot create " + path + ": " + std::strerror(errno));
    }
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write that takes nothing also counts as a failure, since repeating it might never end.
        if (n <= 0) {
            // The reason is saved first because close and unlink can change errno.
            std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(path.c_str());
            return Core::Fail(error, "cannot write " + path + ": " + why);
        }
        written += size_t(n);
    }
    bool synced = ::fsync(fd) == 0;
    std::string why = synced ? std::string() : std::strerror(errno);
    // close stands first in the condition so that it runs even after a failed sync, whose reason
    // is then kept.
    if (::close(fd) != 0 && synced) {
        synced = false;
        why = std::strerror(errno);
    }
    if (!synced) {
        ::unlink(path.c_str());
        return Core::Fail(error, "cannot write " + path + ": " + why);
    }
    return true;
}

bool KeepAside(const std::string& given, const std::string& tag, std::time_t when, std::string* keptAs,
               std::string* error) {
    const std::string path = Core::ResolvePath(given);
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = path + "." + tag + "-" + stamp;
    std::string bytes;
    bool haveBytes = false;
    std::string why = "no free name";
    // The plain stem is tried first, then "-2" up to "-100". If all are taken, the loop ends with
    // "no free name".
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::string name = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        // A second link to the same file: nothing is copied, and an existing name is never
        // replaced.
        if (::link(path.c_str(), name.c_str()) == 0) {
            if (keptAs) {
                *keptAs = name;
            }
            return true;
        }
        if (errno == EEXIST) {
            continue;
        }
        // File systems without hard links get a copy.
        if (!haveBytes) {
            if (!Core::ReadWholeFile(path, bytes)) {
                return Core::Fail(error, "cannot keep " + path + " aside: " + std::strerror(errno));
            }
            // The contents are read once and reused if a later name has to be tried.
            haveBytes = true;
        }
        // link can fail for another reason although the name is taken. Without this check
        // WriteNewFile would refuse the name and end the search.
        if (Exists(name)) {
            continue;
        }
        if (WriteNewFile(name, bytes, &why)) {
            if (keptAs) {
                *keptAs = name;
            }
            return true;
        }
        return Core::Fail(error, "cannot keep " + path + " aside: " + why);
    }
    return Core::Fail(error, "cannot keep " + path + " aside: " + why);
}

} // namespace Platform
