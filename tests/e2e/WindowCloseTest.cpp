// A window close ends the game also while a script is stuck in a loop: the script is stopped
// at once, not after its whole time budget, and the game ends as after any close.
#include "e2e/CloseRequest.h"
#include "e2e/RealWindow.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace E2E;

TEST(WindowClose, ClosingTheWindowEndsAGameStuckInAScript) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    XServer x;
    ASSERT_TRUE(x.Start());

    TestSupport::TempDir root;
    std::filesystem::copy(ZEPHYRA_GAME_DIR, root / "game", std::filesystem::copy_options::recursive);
    TestSupport::WriteFile(root / "fsdata/splash1.jpg", ""); // so the window opens visible
    TestSupport::WriteFile(root / "game/KeyMap.xml",
                           R"(<KeyMap><Key key="L" script="while true do end"/></KeyMap>)");
    Child game;
    game.Start({ZEPHYRA_BINARY, "--no-splash-delay"}, root / "game",
               {"DISPLAY=" + x.display, "XDG_DATA_HOME=" + (root / "home"), "ZEPHYRA_TRACE_INPUT=1",
                "ALSOFT_DRIVERS=null", "SDL_AUDIODRIVER=dummy"},
               true);
    std::string seen;
    ASSERT_TRUE(game.WaitFor("input ready\n", seen)) << seen;
    std::string window = RunXdotool(x.display, {"search", "--sync", "--onlyvisible", "--name", "^Zephyra$"});
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty());

    // The key's script starts right after the key is traced. (The pointer starts at the middle
    // of the screen, where a --sync move to the window's middle would wait for ever.)
    RunXdotool(x.display, {"mousemove", "--window", window, "--sync", "300", "200"});
    RunXdotool(x.display, {"key", "l"});
    ASSERT_TRUE(game.WaitFor("input key 76\n", seen)) << seen;
    ASSERT_TRUE(AskWindowToClose(x.display, std::stoul(window)));

    EXPECT_EQ(game.Stop(0), 0);
    const std::string log = TestSupport::ReadFile(root / "home/Korvane/Zephyra/log.htm");
    EXPECT_NE(log.find("[string \"while true do end\"]:1: stopped in the main chunk: the game is closing"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Application shutdown!"), std::string::npos);
}
