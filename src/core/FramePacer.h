#pragma once

#include "core/Timer.h"

#include <cstdint>
#include <functional>

namespace Core {

// Holds the main loop to a frame rate by sleeping after each presented frame until the
// next frame's slot. Slots lie at fixed steps from the start, so a late wake-up is made up
// by a shorter sleep next time and the rate holds; a loop that falls more than a frame
// behind starts counting afresh instead of racing to catch up.
//
// With the display's retrace wait in force the pacer only watches: if frames still come
// much faster than the display refreshes (drivers that accept the setting and ignore it),
// it falls back to sleeping at the fallback rate.
class FramePacer {
public:
    // Sleeps for about the given number of clock ticks.
    using Sleeper = std::function<void(int64_t ticks)>;

    static constexpr int kDefaultRate = 60;
    // Frames measured before deciding whether the retrace wait works.
    static constexpr int kWatchFrames = 30;

    FramePacer(Clock& clock, Sleeper sleeper);

    // A sleeping cap of `fps` frames a second; 0 lets the loop run uncapped.
    void Cap(int fps);
    // The retrace wait is in force on a display of `refreshHz` (0: unknown, taken as 60);
    // if it does not hold the rate, cap at `fallbackFps`.
    void WatchVsync(int refreshHz, int fallbackFps);

    // Called once after every presented frame.
    void FrameDone();

    int CapRate() const { return fps_; }
    bool Watching() const { return watchRefresh_ > 0; }

private:
    void CheckVsync(int64_t now);

    Clock& clock_;
    Sleeper sleeper_;
    int fps_ = 0;
    int64_t frequency_ = 1;
    int64_t base_ = 0; // clock at slot 0
    int64_t slot_ = 0; // index of the next slot
    bool started_ = false;

    int watchRefresh_ = 0;
    int watchFallback_ = 0;
    int watchFrames_ = 0;
    int64_t watchStart_ = 0;
};

} // namespace Core
