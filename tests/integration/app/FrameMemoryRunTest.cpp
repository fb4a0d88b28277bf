// Drawing frame after frame must not cost memory: a long run of the real menu peaks where a
// short one does.
#include "support/Installation.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZEPHYRA_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEPHYRA_UNDER_ASAN 1
#endif
#endif

TEST(FrameMemoryRun, ALongRunPeaksWhereAShortOneDoes) {
#ifdef ZEPHYRA_UNDER_ASAN
    GTEST_SKIP() << "the sanitizer keeps freed memory in quarantine";
#endif
    TestSupport::Installation inst;
    inst.CopyWholeGame("<GameInfo version=\"1\"><Profiles><Player name=\"Ann\"/></Profiles>"
                       "<ActivePlayer name=\"Ann\"/></GameInfo>");
    // The menu fills up over its first seconds (fishes, effects, fonts drawn for the first time),
    // so the short run starts after that.
    const auto shortRun = inst.RunHeadless(400);
    const auto longRun = inst.RunHeadless(1000);
    ASSERT_EQ(shortRun.exitCode, 0) << shortRun.errors;
    ASSERT_EQ(longRun.exitCode, 0) << longRun.errors;
    // 600 more frames; a leak of even 50 KB a frame would show as 30 MB.
    EXPECT_LT(longRun.peakMemoryKb - shortRun.peakMemoryKb, 20 * 1024)
        << shortRun.peakMemoryKb << " KB after 400 frames, " << longRun.peakMemoryKb << " KB after 1000";
}
