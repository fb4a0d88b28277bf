#pragma once

#include "autoplay/Player.h"

#include <chrono>
#include <string>

namespace Core {
class Log;
}

namespace App {

class Application;

// The exit status of a run in which the player bot met a fault.
constexpr int kExitAutoplayFault = 4;

// Connects the player bot to a kernel: the bot's input goes in where a replay's would, and it
// hears the event trace, the log's error records and every frame's time.
class AutoplayRun {
public:
    AutoplayRun(Autoplay::PlayerOptions options, Application& kernel, Core::Log& log, std::string reportPath);
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    // After the run: prints the report, writes the Markdown file, and answers the exit status
    // (0, or kExitAutoplayFault with the fault on standard error).
    int Finish();

private:
    Autoplay::Player player_;
    Application& kernel_;
    Core::Log& log_;
    std::string reportPath_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace App
