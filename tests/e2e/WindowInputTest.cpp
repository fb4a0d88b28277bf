/*
 * Clicks in a running game window through xdotool and compares the game's reported input with the
 * points clicked. The X server must be up before the game starts on its display, and the window id
 * comes from the started game.
 */
#include "e2e/RealWindow.h"
#include "support/TestSupport.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace E2E;

TEST(WindowInput, RealClicksReachTheGameAtYUpwards) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    XServer x;
    ASSERT_TRUE(x.Start());

    TestSupport::TempDir root;
    GameWindow game;
    ASSERT_TRUE(game.Start(x, root, {})) << game.seen;
    const std::string& window = game.window;
    std::string& seen = game.seen;

    RunXdotool(x.display, {"mousemove", "--window", window, "--sync", "100", "100", "click", "1"});
    RunXdotool(x.display, {"mousemove", "--window", window, "--sync", "250", "550", "click", "3"});

    // xdotool counts y from the top, the game from the bottom: in a 600-high window 100 becomes
    // 600 - 100 = 500, and 550 becomes 50.
    EXPECT_TRUE(game.WaitFor("input down 100 500\ninput up 100 500\n")) << seen;
    EXPECT_TRUE(game.WaitFor("input down 250 50\ninput up 250 50\n")) << seen;
    EXPECT_NE(seen.find("input move 100 500\n"), std::string::npos) << seen;

    // A polite end (as from the session) closes the window normally.
    EXPECT_EQ(game.process.Stop(SIGTERM), 0);
    EXPECT_NE(TestSupport::ReadFile(root / "home/Korvane/Zephyra/log.htm").find("Application shutdown!"),
              std::string::npos);
}
