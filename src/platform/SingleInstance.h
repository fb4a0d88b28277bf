#pragma once

#include <string>

namespace Platform {

// Holds an advisory lock on a file for the life of the process, so only one copy runs.
class SingleInstance {
public:
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock; false when another copy holds it.
    // A lock file that cannot be opened counts as acquired: better two copies than none.
    bool Acquire(const std::string& lockPath);

private:
    int fd_ = -1;
};

} // namespace Platform
