// A data file past the size a data file may have is refused before any of it is read: a
// player file that is a gigabyte of nothing costs no memory, and the game goes on as with
// any file it cannot read.
#include "app/Program.h"
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

using TestSupport::Installation;

TEST(OversizeDataRun, AnOversizeDataFileIsRefusedUnread) {
    constexpr uintmax_t kGigabyte = uintmax_t(1) << 30;
    struct Case {
        const char* what;
        std::string file; // below the installation's root
        std::string named;
        int exitCode;
    } cases[] = {
        {"the player file", "home/Korvane/Zephyra/GameInfo.xml", "", 0},
        {"the start script", "game/start.lua", "start.lua", App::kExitCannotStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation inst;
        const std::string path = inst.root / c.file;
        TestSupport::WriteFile(path, "");
        std::filesystem::resize_file(path, kGigabyte); // sparse: no room taken on disk
        auto run = inst.RunHeadless(3);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        const std::string named = c.named.empty() ? path : c.named;
        EXPECT_NE(
            inst.Log().find("Data file refused : </B></Font><Font Size = 1 Color = Black Face = Verdana>" +
                            named + " is larger than the 16 MB a data file may have; it is not read"),
            std::string::npos)
            << inst.Log();
        EXPECT_LT(run.peakMemoryKb, long(kGigabyte / 1024 / 2)) << "none of it was read";
        EXPECT_NE(inst.PlayerFile().find("name=\"Default\""), std::string::npos)
            << "a whole player file again";
    }
}
