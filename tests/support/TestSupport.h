#pragma once

#include <string>
#include <vector>

namespace TestSupport {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Changes the current folder for the life of the object.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::string& folder);
    ~ScopedCurrentFolder();

private:
    std::string previous_;
};

void WriteFile(const std::string& path, const std::string& contents);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);

struct RunResult {
    int exitCode = -1;     // exit status, or -signal when killed by a signal
    std::string output;    // standard output
    std::string errors;    // standard error
    long peakMemoryKb = 0; // the child's largest resident set
};

// Runs a program with arguments in `folder`, with extra "NAME=value" environment entries (a
// bare "NAME" removes that variable), and waits for it.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& folder, const std::vector<std::string>& environment = {});

// A program running in the background with its standard output on a pipe, for a test that
// acts on what it prints (a signal once it says it is busy).
class RunningProgram {
public:
    RunningProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& folder, const std::vector<std::string>& environment = {});
    // A program still running is killed.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Reads standard output until this whole line has come; false when the output ends first.
    bool WaitForLine(const std::string& line);
    void Signal(int signal);
    // Waits for the end: status, all of standard output, standard error.
    RunResult Wait();

private:
    TempDir capture_;
    int pid_ = -1;
    int output_ = -1;
    std::string read_;
    size_t scanned_ = 0;
};

} // namespace TestSupport
