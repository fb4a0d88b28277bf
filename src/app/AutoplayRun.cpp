/*
 * Lets the player bot play through a kernel for as long as the object lives. The constructor hooks
 * the bot into the kernel, the event trace and the log, the destructor unhooks it, and Finish
 * turns the result into an exit status. Kernel and log are held by reference and must outlive the
 * object.
 */
#include "app/AutoplayRun.h"

#include "app/Application.h"
#include "core/EventTrace.h"
#include "core/Log.h"
#include "platform/FileSystem.h"

#include <iostream>

namespace App {

AutoplayRun::AutoplayRun(Autoplay::PlayerOptions options, Application& kernel, Core::Log& log,
                         std::string reportPath)
    : player_(std::move(options)), kernel_(kernel), log_(log), reportPath_(std::move(reportPath)),
      start_(std::chrono::steady_clock::now()) {
    kernel_.SetInputSource(
        [this](long frame, Platform::InputEvent& event) { return player_.Next(frame, event); });
    kernel_.SetFrameObserver([this](float dt, float workMs) { player_.FrameDone(dt, workMs); });
    Core::SetEventListener([this](const std::string& line) { player_.Notice(line); });
    log_.SetErrorListener(
        [this](const std::string& title, const std::string& text) { player_.NoticeError(title, text); });
}

// The callbacks capture this, so they are taken off before player_ is destroyed.
AutoplayRun::~AutoplayRun() {
    kernel_.SetInputSource(nullptr);
    kernel_.SetFrameObserver(nullptr);
    Core::SetEventListener(nullptr);
    log_.SetErrorListener(nullptr);
}

int AutoplayRun::Finish() {
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start_;
    player_.Finish(wall.count());
    // Read after the bot's own Finish, which gets the wall time in seconds.
    const bool complete = player_.Done();
    std::cout << player_.Report().Text();
    if (!reportPath_.empty()) {
        std::string error;
        // A report that cannot be written is only mentioned; the exit status stays the same.
        if (!Platform::WriteFileAtomically(reportPath_, player_.Report().Markdown(), &error)) {
            std::cerr << "zephyra: cannot write the autoplay report " << reportPath_ << ": " << error << "\n";
        }
    }
    // A fault is reported ahead of an unfinished game, though both give the same status.
    if (player_.Failed()) {
        std::cerr << "zephyra: autoplay: " << player_.Failure() << "\n";
        return kExitAutoplayFault;
    }
    if (!complete) {
        std::cerr << "zephyra: autoplay: the game ended before the bot had played it through\n";
        return kExitAutoplayFault;
    }
    return 0;
}

} // namespace App
