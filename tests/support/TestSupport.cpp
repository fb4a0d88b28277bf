/*
 * Gives tests temporary folders, whole-file reading and writing, and child processes whose output
 * and exit they can check. RunProgram blocks until the child ends and collects its output from
 * files. RunningProgram leaves the child running with its standard output on a pipe: WaitForLine
 * follows that output, Signal acts on the child, and Wait gathers the rest and the exit status.
 * Both keep the child's error output in a file of a temporary folder.
 */
#include "support/TestSupport.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zephyra-test-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer with a
    // closing zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    if (!::mkdtemp(buffer.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = buffer.data();
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// The current folder belongs to the whole process, so nested objects must go in reverse order, as
// locals do.
ScopedCurrentFolder::ScopedCurrentFolder(const std::string& folder) {
    char buffer[PATH_MAX];
    previous_ = ::getcwd(buffer, sizeof buffer) ? buffer : "/";
    if (::chdir(folder.c_str()) != 0) {
        throw std::runtime_error("chdir failed: " + folder);
    }
}

ScopedCurrentFolder::~ScopedCurrentFolder() {
    if (::chdir(previous_.c_str()) != 0) {
        // A destructor cannot throw, and going on would resolve later relative paths in the wrong
        // folder.
        std::abort();
    }
}

void WriteFile(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    file << contents;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& folder, const std::vector<std::string>& environment) {
    TempDir capture;
    // Files, unlike a pipe, cannot fill up and block the child while the parent only waits.
    std::string outPath = capture / "out", errPath = capture / "err";
    pid_t pid = ::fork();
    if (pid == 0) {
        // From here the child leaves only through execv or _exit, which does not flush stdio
        // buffers copied from the parent. Exit code 126 means the folder could not be entered, 127
        // that the program could not be started. A relative program path counts from this folder.
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(126);
        }
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, 0);
        for (const std::string& entry : environment) {
            ::putenv(const_cast<char*>(entry.c_str()));
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    RunResult result;
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    result.peakMemoryKb = usage.ru_maxrss;
    // A normal exit gives its code, death by a signal the negated signal number: SIGKILL (9) gives
    // -9.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    result.output = ReadFile(outPath);
    result.errors = ReadFile(errPath);
    return result;
}

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const std::string& folder, const std::vector<std::string>& environment) {
    int pipeEnds[2];
    // Each side closes the end it does not use. If the parent kept the write end open, its reads
    // would never see the end of the output.
    if (::pipe(pipeEnds) != 0) {
        throw std::runtime_error("no pipe");
    }
    const std::string errPath = capture_ / "err";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(126);
        }
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(pipeEnds[1], 1);
        ::dup2(err, 2);
        int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, 0);
        for (const std::string& entry : environment) {
            ::putenv(const_cast<char*>(entry.c_str()));
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    pid_ = pid;
    output_ = pipeEnds[0];
}

RunningProgram::~RunningProgram() {
    // Wait sets pid_ to -1, so a child already collected is not signalled again; one still running
    // is killed and reaped here.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) {
        ::close(output_);
    }
}

bool RunningProgram::WaitForLine(const std::string& line) {
    for (;;) {
        // scanned_ is the start of the first line not yet examined. With "a\nbc" read, "a" is
        // compared and scanned_ becomes 2; "bc" stays until its newline arrives. Lines passed over
        // are not examined again, so a later call finds only later lines.
        for (size_t end = read_.find('\n', scanned_); end != std::string::npos;
             end = read_.find('\n', scanned_)) {
            const bool found =
                read_.compare(scanned_, end - scanned_, line) == 0 && end - scanned_ == line.size();
            scanned_ = end + 1;
            if (found) {
                return true;
            }
        }
        char buffer[4096];
        ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // The output ended or failed before the line came. There is no time limit: a silent child
        // that keeps running keeps the caller waiting.
        if (n <= 0) {
            return false;
        }
        read_.append(buffer, size_t(n));
    }
}

void RunningProgram::Signal(int signal) {
    if (pid_ > 0) {
        ::kill(pid_, signal);
    }
}

RunResult RunningProgram::Wait() {
    RunResult result;
    char buffer[4096];
    // Drain the pipe before waiting for the exit, since a child blocked on a full pipe would never
    // end.
    for (;;) {
        ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        read_.append(buffer, size_t(n));
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid_, &status, 0, &usage);
    pid_ = -1;
    result.peakMemoryKb = usage.ru_maxrss;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    // read_ still holds what WaitForLine consumed, so this is the output from the very start.
    result.output = read_;
    result.errors = ReadFile(capture_ / "err");
    return result;
}

} // namespace TestSupport
