// start.lua drives the resource manager through the script functions.
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

TEST(ResourceScripts, StartScriptLoadsUploadsAndReleasesByGroupAndName) {
    TestSupport::TempDir root;
    const std::string game = root / "game";
    std::filesystem::copy(std::string(ZEPHYRA_FIXTURES_DIR) + "/resources", game,
                          std::filesystem::copy_options::recursive);
    TestSupport::WriteFile(game + "/GameInfo.xml", "<GameInfo version=\"1\"><Default/></GameInfo>");
    TestSupport::WriteFile(game + "/settings.ini", "\n");
    const std::string home = root / "home";
    auto run = TestSupport::RunProgram(ZEPHYRA_BINARY, {"--headless", "--frames", "3", "--no-splash-delay"},
                                       game, {"XDG_DATA_HOME=" + home});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string log = TestSupport::ReadFile(home + "/Korvane/Zephyra/log.htm");

    EXPECT_EQ(Count(log, "<Font Size = 1 Color = DarkBlue Face = Verdana>Load resources : </Font>"
                         "<Font Size = 1 Color = Black Face = Verdana>res.xml</Font><BR>"),
              1);
    EXPECT_EQ(Count(log, "Resource file load error : </B></Font>"
                         "<Font Size = 1 Color = Black Face = Verdana>missing.xml</Font><BR>"),
              1);
    EXPECT_EQ(Count(log, "Load resources : </Font><Font Size = 1 Color = Black Face = Verdana>missing.xml"),
              0);
    // Declared without upload, the menu picture is decoded by the group upload and again by
    // the upload by name after its release; the map group is never asked for.
    EXPECT_EQ(Count(log, "menu_back.png"), 2) << log;
    EXPECT_EQ(Count(log, "map_back.png"), 0);
    EXPECT_NE(log.find("Application shutdown!"), std::string::npos);
}
