#pragma once

#include <string>

namespace Platform {

// Holds an advisory lock on a file for the life of the process, so only one copy runs.
// The first copy also listens on a local socket named after the lock file, through which
// a second copy asks it to come to the front.
class SingleInstance {
public:
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum class Lock { Acquired, HeldByAnother, Failed };

    // Acquired when this process now holds the lock. A lock file that cannot be opened or
    // locked gives Failed with the reason: the caller must not assume it runs alone.
    Lock Acquire(const std::string& lockPath, std::string* error = nullptr);

    // Starts listening for raise requests (after Acquire succeeded).
    void Listen();
    // True once for every raise request that arrived since the last call; never blocks.
    bool RaiseRequested();

    // Asks the copy holding the lock to come to the front; false when none listens.
    static bool AskToRaise(const std::string& lockPath);

private:
    int fd_ = -1;
    int listener_ = -1;
    std::string lockPath_;
};

} // namespace Platform
