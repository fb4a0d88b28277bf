/*
 * Starts child programs with posix_spawnp, which searches PATH, and waits for them to end.
 */
#include "platform/Process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Platform {

int StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    // The argument vector must end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return int(pid);
}

void WaitForProgram(int pid) {
    // waitpid reads zero and negative ids as groups of children, so the -1 of a failed start must
    // not reach it.
    if (pid <= 0) {
        return;
    }
    int status = 0;
    while (::waitpid(pid_t(pid), &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace Platform
