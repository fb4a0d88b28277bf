#pragma once

#include "platform/Window.h"

#include <string>
#include <vector>

namespace App {

// Recorded input, fed to the game as if it came from the window. A text file, one event a
// line: the frame number (the first frame is 1) before which the event arrives, the event
// name and its numbers. "#" starts a comment line.
//   12 move 400 300      pointer to window pixel (400, 300), y downwards
//   12 ldown / lup / ldouble / rdown / rup   (optionally followed by x y: a move first)
//   13 keydown 65 / keyup 65                 Windows virtual-key codes
//   14 char 97                               a typed character (Latin-1 code)
//   after layer Gallery                      waits for a line of the event trace: the events
//                                            below it count their frames from the frame that
//                                            line came in (at the earliest once the events
//                                            above it are all delivered)
class InputReplay {
public:
    // Reads the file; lines that cannot be read are reported in `errors` and skipped.
    bool Load(const std::string& path, std::vector<std::string>& errors);
    bool Parse(const std::string& text, std::vector<std::string>& errors);

    // The next event due at or before `frame`, in file order.
    bool Next(long frame, Platform::InputEvent& event);
    bool Empty() const { return next_ >= events_.size(); }
    // Whether the file waits for any trace line (the game then tells it every one).
    bool Waits() const { return !waits_.empty(); }
    // A line of the event trace came in during `frame`.
    void Notice(const std::string& line, long frame);

private:
    struct Timed {
        long frame;
        Platform::InputEvent event;
        size_t part; // 0 before the first "after" line, then one more after each
    };
    std::vector<Timed> events_;
    size_t next_ = 0;
    std::vector<std::string> waits_; // the line that part i + 1 waits for
    std::vector<long> starts_;       // the frame each part starts from; -1 while still waited for
};

} // namespace App
