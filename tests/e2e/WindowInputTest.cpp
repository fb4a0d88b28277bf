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

    // The real game data, with a splash picture beside it so the window opens visible.
    TestSupport::TempDir root;
    std::filesystem::copy(ZEPHYRA_GAME_DIR, root / "game", std::filesystem::copy_options::recursive);
    TestSupport::WriteFile(root / "fsdata/splash1.jpg", "");

    Child game;
    game.Start({ZEPHYRA_BINARY, "--no-splash-delay"}, root / "game",
               {"DISPLAY=" + x.display, "XDG_DATA_HOME=" + (root / "home"), "ZEPHYRA_TRACE_INPUT=1",
                "ALSOFT_DRIVERS=null", "SDL_AUDIODRIVER=dummy"},
               true);
    // Events sent before the main loop runs could reach a window still being set up.
    std::string seen;
    ASSERT_TRUE(game.WaitFor("input ready\n", seen)) << seen;
    std::string window = RunXdotool(x.display, {"search", "--sync", "--onlyvisible", "--name", "^Zephyra$"});
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty());

    RunXdotool(x.display, {"mousemove", "--window", window, "--sync", "100", "100", "click", "1"});
    RunXdotool(x.display, {"mousemove", "--window", window, "--sync", "250", "550", "click", "3"});

    EXPECT_TRUE(game.WaitFor("input down 100 500\ninput up 100 500\n", seen)) << seen;
    EXPECT_TRUE(game.WaitFor("input down 250 50\ninput up 250 50\n", seen)) << seen;
    EXPECT_NE(seen.find("input move 100 500\n"), std::string::npos) << seen;

    // A polite end (as from the session) closes the window normally.
    EXPECT_EQ(game.Stop(SIGTERM), 0);
    EXPECT_NE(TestSupport::ReadFile(root / "home/Korvane/Zephyra/log.htm").find("Application shutdown!"),
              std::string::npos);
}
