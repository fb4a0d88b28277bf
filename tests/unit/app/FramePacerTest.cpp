#include "core/FramePacer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A nanosecond counter moved only by the test: the frame's own work and the pacer's sleeps.
class SimulatedClock : public Core::Clock {
public:
    int64_t now = 1000000;
    int64_t Now() override { return now; }
    int64_t Frequency() override { return 1000000000; }
};

constexpr int64_t kMs = 1000000;

struct PacedLoop {
    SimulatedClock clock;
    int64_t oversleep = 0; // every sleep wakes this much late, as real sleeps do
    std::vector<int64_t> sleeps;
    Core::FramePacer pacer{clock, [this](int64_t ticks) {
                               sleeps.push_back(ticks);
                               clock.now += ticks + oversleep;
                           }};

    // Runs `frames` frames whose work takes work(i) ticks; returns the frames per second.
    template <typename Work> double Frames(int frames, Work work) {
        pacer.FrameDone(); // the frame before the measurement
        sleeps.clear();
        int64_t start = clock.now;
        for (int i = 0; i < frames; ++i) {
            clock.now += work(i);
            pacer.FrameDone();
        }
        return frames * 1e9 / double(clock.now - start);
    }
};

} // namespace

TEST(FramePacer, CapHoldsItsRateWhateverTheFramesCostAndHowLateSleepsWake) {
    struct Case {
        const char* what;
        int fps;
        int64_t oversleep;
        int64_t workMs[3]; // frame costs, repeated
    };
    const Case cases[] = {
        {"cheap frames", 60, 0, {1, 1, 1}},
        {"uneven frames", 60, 0, {2, 15, 7}},
        {"sleeps wake 1.5 ms late", 60, 3 * kMs / 2, {3, 3, 3}},
        {"uneven and late", 60, kMs, {1, 12, 5}},
        {"a lower cap", 30, kMs / 2, {4, 20, 9}},
        {"a high cap", 144, kMs / 5, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        PacedLoop run;
        run.oversleep = c.oversleep;
        run.pacer.Cap(c.fps);
        double fps = run.Frames(600, [&](int i) { return c.workMs[i % 3] * kMs; });
        EXPECT_NEAR(fps, c.fps, 1.0) << c.what;
    }
}

TEST(FramePacer, SlowFramesAreNotDelayedAndALongStallDoesNotCauseARace) {
    PacedLoop run;
    run.pacer.Cap(60);
    // Frames slower than the cap never sleep.
    double fps = run.Frames(100, [](int) { return 25 * kMs; });
    EXPECT_NEAR(fps, 40.0, 0.01);
    EXPECT_TRUE(run.sleeps.empty());

    // After a half-second stall the loop goes back to the cap instead of drawing the lost
    // frames back to back.
    fps = run.Frames(120, [](int i) { return i == 0 ? 500 * kMs : 2 * kMs; });
    // Every frame after the stall waits for its slot in full (2 ms of work, 14.7 ms asleep).
    int fullSleeps = 0;
    for (int64_t s : run.sleeps) {
        fullSleeps += s > 14 * kMs ? 1 : 0;
    }
    EXPECT_EQ(fullSleeps, 119);
    EXPECT_NEAR(fps, 120 / (0.5 + 119 / 60.0), 0.5);
}

TEST(FramePacer, UncappedNeverSleeps) {
    PacedLoop run;
    run.pacer.Cap(0);
    double fps = run.Frames(1000, [](int) { return kMs; });
    EXPECT_NEAR(fps, 1000.0, 0.01);
    EXPECT_TRUE(run.sleeps.empty());
}

TEST(FramePacer, RetraceWaitThatHoldsIsLeftAloneOneThatDoesNotFallsBackToTheCap) {
    // The swap itself waits for the 60 Hz retrace: the pacer only watches.
    PacedLoop held;
    held.pacer.WatchVsync(60, 60);
    double fps = held.Frames(300, [](int) { return 16666667; });
    EXPECT_NEAR(fps, 60.0, 0.01);
    EXPECT_TRUE(held.sleeps.empty());
    EXPECT_TRUE(held.pacer.Watching());

    // A driver that took the setting and ignores it: 2 ms frames. Within the watch window
    // the pacer caps at 60 and the rate over the run settles there.
    PacedLoop ignored;
    ignored.pacer.WatchVsync(60, 60);
    ignored.Frames(Core::FramePacer::kWatchFrames + 1, [](int) { return 2 * kMs; });
    EXPECT_EQ(ignored.pacer.CapRate(), 60);
    EXPECT_FALSE(ignored.pacer.Watching());
    fps = ignored.Frames(600, [](int) { return 2 * kMs; });
    EXPECT_NEAR(fps, 60.0, 1.0);

    // A 144 Hz display that holds its retrace is not mistaken for a broken one.
    PacedLoop fast;
    fast.pacer.WatchVsync(144, 60);
    fps = fast.Frames(300, [](int) { return 1000000000 / 144; });
    EXPECT_NEAR(fps, 144.0, 0.5);
    EXPECT_TRUE(fast.sleeps.empty());
}
