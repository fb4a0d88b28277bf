#include "app/PlayerFileInstall.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using App::InstallPlayerFile;
using App::PlayerFileInstall;
using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {
const char* kDefault = "<GameInfo version=\"4\"><Default/></GameInfo>";
}

TEST(PlayerFileInstall, ReplacesOlderUnparsableOrMissingFilesAndKeepsCurrentOnes) {
    struct Case {
        const char* existing; // nullptr: no file
        PlayerFileInstall expected;
    } cases[] = {
        {"<GameInfo version=\"3\"><Mine/></GameInfo>", PlayerFileInstall::Installed},
        {"<GameInfo version=\"4\"><Mine/></GameInfo>", PlayerFileInstall::Kept},
        {"<GameInfo version=\"5\"><Mine/></GameInfo>", PlayerFileInstall::Kept},
        {"<GameInfo><Mine/></GameInfo>", PlayerFileInstall::Installed},
        {"<GameInfo version=\"9\"><Mine>", PlayerFileInstall::Installed},
        {nullptr, PlayerFileInstall::Installed},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir / "install/GameInfo.xml", kDefault);
        WriteFile(dir / "data/other.txt", "");
        if (c.existing) {
            WriteFile(dir / "data/GameInfo.xml", c.existing);
        }
        EXPECT_EQ(InstallPlayerFile(dir / "data/GameInfo.xml", dir / "install/GameInfo.xml", 4), c.expected)
            << (c.existing ? c.existing : "(missing)");
        std::string now = ReadFile(dir / "data/GameInfo.xml");
        if (c.expected == PlayerFileInstall::Kept) {
            EXPECT_EQ(now, c.existing);
        } else {
            EXPECT_NE(now.find("<Default"), std::string::npos) << now;
            EXPECT_EQ(App::PlayerFileVersion(dir / "data/GameInfo.xml"), 4);
        }
    }
}

TEST(PlayerFileInstall, MissingDefaultLeavesThePlayerFileAlone) {
    TempDir dir;
    WriteFile(dir / "GameInfo.xml", "<GameInfo version=\"1\"/>");
    EXPECT_EQ(InstallPlayerFile(dir / "GameInfo.xml", dir / "nowhere.xml", 2), PlayerFileInstall::Failed);
    EXPECT_EQ(ReadFile(dir / "GameInfo.xml"), "<GameInfo version=\"1\"/>");
}
