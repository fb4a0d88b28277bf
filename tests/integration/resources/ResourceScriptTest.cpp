// start.lua drives the resource manager through the script functions.
#include "support/Installation.h"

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
    TestSupport::Installation inst;
    std::filesystem::copy(std::string(ZEPHYRA_FIXTURES_DIR) + "/resources", inst.game,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    auto run = inst.RunHeadless(3);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string log = inst.Log();

    EXPECT_EQ(Count(log, "<Font Size = 1 Color = DarkBlue Face = Verdana>Load resources : </Font>"
                         "<Font Size = 1 Color = Black Face = Verdana>res.xml</Font><BR>"),
              1);
    EXPECT_EQ(Count(log, "Resource file load error : </B></Font>"
                         "<Font Size = 1 Color = Black Face = Verdana>cannot open missing.xml; none of its "
                         "resources are declared</Font><BR>"),
              1);
    EXPECT_EQ(Count(log, "Load resources : </Font><Font Size = 1 Color = Black Face = Verdana>missing.xml"),
              0);
    // Declared without upload, the menu picture is decoded by the group upload and again by
    // the upload by name after its release; the map group is never asked for.
    EXPECT_EQ(Count(log, "menu_back.png"), 2) << log;
    EXPECT_EQ(Count(log, "map_back.png"), 0);
    EXPECT_NE(log.find("Application shutdown!"), std::string::npos);
}
