// The window opens hidden when there is no splash picture to show while the game loads; it
// must still be on the screen once the first screen is ready.
#include "e2e/RealWindow.h"
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace E2E;

namespace {

struct NoSplash {
    const char* what;
    bool splashPicture;                // "../fsdata/splash1.jpg" beside the game
    const char* settings;              // the whole settings.ini, or null to remove it
    const char* startScript = nullptr; // replaces start.lua when given
};

} // namespace

TEST(WindowShown, WithoutSplashesTheWindowIsShownWhenTheMainLoopStarts) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    XServer x;
    ASSERT_TRUE(x.Start());
    // Each way the splash count is 0: line 6 decides whether pictures are counted at all.
    const char* const shippedSettings = "path=.\nreserved=false\nUseScreensaver=false\nScreensaverFile=\n"
                                        "UseExternalScreensaver=false\nSplashes=1\n";
    const NoSplash cases[] = {
        {"no splash picture", false, shippedSettings},
        {"no settings.ini", true, nullptr},
        {"no value on line 6", true,
         "path=.\nreserved=false\nUseScreensaver=false\nScreensaverFile=\n"
         "UseExternalScreensaver=false\nSplashes=\n"},
        // The kernel does not rely on the scripts to show it: this one only shows an empty
        // screen of its own.
        {"a start script of its own", false, shippedSettings, TestSupport::kBlankScreen},
    };
    for (const NoSplash& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempDir root;
        GameWindow::CopyGame(root);
        if (c.splashPicture) {
            TestSupport::WriteFile(root / "fsdata/splash1.jpg", "");
        }
        if (c.settings) {
            TestSupport::WriteFile(root / "game/settings.ini", c.settings);
        } else {
            std::filesystem::remove(root / "game/settings.ini");
        }
        if (c.startScript) {
            TestSupport::WriteFile(root / "game/blank.xml", "<GUI><Layer name=\"Blank\"/></GUI>");
            TestSupport::WriteFile(root / "game/start.lua", c.startScript);
        }
        GameWindow game;
        ASSERT_TRUE(game.Launch(x, root, {})) << game.seen;
        // Showing a window waits until the server has mapped it, so it is visible by now.
        const std::string shown = RunXdotool(x.display, {"search", "--onlyvisible", "--name", "^Zephyra$"});
        EXPECT_FALSE(shown.empty()) << "the game runs in a hidden window";
        EXPECT_EQ(game.process.Stop(SIGTERM), 0);
    }
}
