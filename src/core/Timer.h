#pragma once

#include <cstdint>

namespace Core {

// A monotonic counter: ticks and ticks per second.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t Now() = 0;
    virtual int64_t Frequency() = 0;
};

// The steady clock of the system in nanoseconds.
class SteadyClock : public Clock {
public:
    int64_t Now() override;
    int64_t Frequency() override { return 1000000000; }
};

// Frame timing: the time since the last restart, less the time spent in excluded work
// (mode switches, resource uploads, saving), which must not move the game on.
class Timer {
public:
    explicit Timer(Clock& clock);

    void ReadFrequency();
    void RestartTimer();
    // Restarts the measurement without forgetting excluded work (used on reactivation).
    void ResetStart();
    float Elapsed();

    void BeginExcluded();
    void EndExcluded();

    // The game's time step for one frame: the elapsed time, a stall of 0.8 s or more
    // counting as 0.02 s, never negative; the timer restarts for the next frame.
    float TakeFrameTime();

    // Milliseconds of the clock, for the splash minimum.
    int64_t Milliseconds();

    Clock& GetClock() { return clock_; }

private:
    Clock& clock_;
    int64_t start_ = 0;
    int64_t excluded_ = 0;
    int64_t pauseStart_ = 0;
    int64_t frequency_ = 1;
    float secondsPerCount_ = 1.0f;
};

// Leaves the time of one piece of work out of the next frame's time step.
class ExcludedTime {
public:
    explicit ExcludedTime(Timer* timer) : timer_(timer) {
        if (timer_) {
            timer_->BeginExcluded();
        }
    }
    ~ExcludedTime() {
        if (timer_) {
            timer_->EndExcluded();
        }
    }
    ExcludedTime(const ExcludedTime&) = delete;
    ExcludedTime& operator=(const ExcludedTime&) = delete;

private:
    Timer* timer_;
};

// The running kernel's frame timer, for work whose time must not count (none without a
// kernel): `ExcludedTime scope(KernelTimer());`.
Timer* KernelTimer();

} // namespace Core
