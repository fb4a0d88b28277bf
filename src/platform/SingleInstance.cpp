/*
 * Uses a file lock to decide which process is the running copy and a local socket to pass it raise
 * requests. Acquire stores the lock path, from which Listen derives the socket name, so it has to
 * come first. RaiseRequested is then polled by the holder, while a second copy calls AskToRaise.
 * Both sides must use the same path text, because the name comes from a hash of that text.
 */
#include "platform/SingleInstance.h"

#include "core/Error.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform {

namespace {

// An abstract socket name (no file to clean up) derived from the lock file's path.
socklen_t RaiseAddress(const std::string& lockPath, sockaddr_un& address) {
    // The zero fill also supplies the leading zero byte that marks an abstract name; the text is
    // copied in after it.
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    char name[64];
    // Hashing keeps the name short however long the path is: 14 characters plus at most 16 hex
    // digits with a 64-bit size_t.
    int length = std::snprintf(name, sizeof name, "zephyra-raise-%zx", std::hash<std::string>{}(lockPath));
    std::memcpy(address.sun_path + 1, name, size_t(length));
    // Each byte within the length belongs to an abstract name, so only the zero byte and the text
    // are counted, not the unused rest.
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(length));
}

} // namespace

SingleInstance::~SingleInstance() {
    if (listener_ >= 0) {
        ::close(listener_);
    }
    // Closing the descriptor also releases the lock.
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

SingleInstance::Lock SingleInstance::Acquire(const std::string& lockPath, std::string* error) {
    // A repeated call gives up the earlier lock before trying for the new one.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    lockPath_ = lockPath;
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        // A lock file left in a folder that is no longer writable still locks when read only.
        int createError = errno;
        fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            // The first open's error is reported, as it tells why the file could not be created or
            // opened for writing.
            Core::Fail(error, "cannot open the lock file " + lockPath + ": " + std::strerror(createError));
            return Lock::Failed;
        }
    }
    // LOCK_NB makes the call return at once instead of waiting for the other copy to end.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        int lockError = errno;
        ::close(fd_);
        fd_ = -1;
        if (lockError == EWOULDBLOCK) {
            return Lock::HeldByAnother;
        }
        Core::Fail(error, "cannot lock " + lockPath + ": " + std::strerror(lockError));
        return Lock::Failed;
    }
    return Lock::Acquired;
}

void SingleInstance::Listen() {
    if (listener_ >= 0) {
        return;
    }
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) {
        return;
    }
    sockaddr_un address;
    socklen_t length = RaiseAddress(lockPath_, address);
    // If the name is already bound, this copy goes on without a listener and RaiseRequested keeps
    // returning false.
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(s, 4) != 0) {
        ::close(s);
        return;
    }
    listener_ = s;
}

bool SingleInstance::RaiseRequested() {
    if (listener_ < 0) {
        return false;
    }
    bool requested = false;
    for (;;) {
        // The listener is non-blocking, so accept4 fails once the queue is empty and that ends the
        // loop.
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            break;
        }
        char byte = 0;
        // The request is a single byte; a client that sends nothing still counts.
        (void)::recv(client, &byte, 1, MSG_DONTWAIT);
        ::close(client);
        // Several waiting requests are merged into one true result.
        requested = true;
    }
    return requested;
}

bool SingleInstance::AskToRaise(const std::string& lockPath) {
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        return false;
    }
    sockaddr_un address;
    socklen_t length = RaiseAddress(lockPath, address);
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), length) == 0;
    if (ok) {
        const char request = 'R';
        // MSG_NOSIGNAL turns a connection closed by the other side into an error return instead of
        // a SIGPIPE that could end the process.
        ok = ::send(s, &request, 1, MSG_NOSIGNAL) == 1;
    }
    ::close(s);
    return ok;
}

} // namespace Platform
