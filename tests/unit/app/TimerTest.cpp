#include "core/Timer.h"

#include <gtest/gtest.h>

namespace {

// A counter stepped by hand, 1000 ticks per second.
class ManualClock : public Core::Clock {
public:
    int64_t now = 5000;
    int64_t Now() override { return now; }
    int64_t Frequency() override { return 1000; }
};

} // namespace

TEST(Timer, FrameTimeClampsLongStallsAndNegativeTimes) {
    struct Case {
        int64_t elapsedTicks;
        int64_t excludedTicks;
        float expected;
    };
    const Case cases[] = {
        {1500, 0, 0.02f},                   // a stall of 1.5 s counts as one normal frame
        {800, 0, 0.02f},                    // 0.8 s is already a stall
        {790, 0, 0.79f},                    // just below stays as measured
        {16, 0, 0.016f},  {100, 300, 0.0f}, // more excluded than elapsed: never negative
        {900, 400, 0.5f},                   // excluded work does not count
    };
    ManualClock clock;
    Core::Timer timer(clock);
    for (const Case& c : cases) {
        timer.RestartTimer();
        timer.BeginExcluded();
        clock.now += c.excludedTicks;
        timer.EndExcluded();
        clock.now += c.elapsedTicks - c.excludedTicks;
        EXPECT_FLOAT_EQ(timer.TakeFrameTime(), c.expected)
            << c.elapsedTicks << " ticks, " << c.excludedTicks << " excluded";
    }
}

TEST(Timer, NextFrameCountsFromTheRestart) {
    ManualClock clock;
    Core::Timer timer(clock);
    timer.RestartTimer();
    clock.now += 50;
    EXPECT_FLOAT_EQ(timer.TakeFrameTime(), 0.05f);
    clock.now += 20;
    EXPECT_FLOAT_EQ(timer.TakeFrameTime(), 0.02f);

    // Reactivation: the time spent inactive is dropped, excluded work is kept.
    {
        Core::ExcludedTime excluded(&timer);
        clock.now += 5;
    }
    clock.now += 3000;
    timer.ResetStart();
    clock.now += 30;
    EXPECT_FLOAT_EQ(timer.TakeFrameTime(), 0.025f);
}

TEST(Timer, MillisecondsHoldAfterMonthsOfUptime) {
    // A nanosecond clock a year after the machine started.
    class Uptime : public Core::Clock {
    public:
        int64_t now = 0;
        int64_t Now() override { return now; }
        int64_t Frequency() override { return 1000000000; }
    } clock;
    Core::Timer timer(clock);
    timer.ReadFrequency();
    const int64_t year = 365LL * 24 * 3600;
    clock.now = year * 1000000000 + 123456789;
    EXPECT_EQ(timer.Milliseconds(), year * 1000 + 123);
    clock.now = 1500000;
    EXPECT_EQ(timer.Milliseconds(), 1);
}
