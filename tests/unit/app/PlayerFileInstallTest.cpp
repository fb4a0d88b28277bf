/*
 * Runs InstallPlayerFile on real files in temporary folders and checks what it leaves on disk,
 * returns and logs. A file of the wanted version or newer stays, a missing one is filled from the
 * default, and a damaged or older one is kept under a stamped name before it is replaced. When the
 * default is missing or no name is free for the copy, the call fails and the player's file stays
 * as it was. Tests that read the log create a LoggedInstall before the call, because it points the
 * shared services at its own log.
 */
#include "app/PlayerFileInstall.h"

#include "core/Log.h"
#include "core/Services.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

using App::InstallPlayerFile;
using App::PlayerFileInstall;
using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

const char* kDefault = "<GameInfo version=\"4\"><Default/></GameInfo>";

// Files in the folder whose names start with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a plain
        // prefix test.
        if (name.rfind(prefix, 0) == 0) {
            names.push_back(name);
        }
    }
    // The directory iterator gives entries in no fixed order; sorting lets callers compare with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// The log of one install, read back as text.
struct LoggedInstall {
    TempDir logDir;
    Core::Log log;
    LoggedInstall() {
        log.Open(logDir / "log.htm", true);
        // Members are constructed before this body runs, so services_ already exists and undoes
        // this pointer when the struct is destroyed.
        Core::services().log = &log;
    }
    // The file is read while the log is still open, so a record is seen only if it has already
    // reached the disk.
    std::string Text() const { return ReadFile(logDir / "log.htm"); }
    // Last: the services are put back before the log goes.
    TestSupport::ScopedServices services_;
};

} // namespace

TEST(PlayerFileInstall, KeepsCurrentFilesAndInstallsWhenMissing) {
    struct Case {
        const char* existing; // nullptr: no file
        PlayerFileInstall expected;
    } cases[] = {
        {"<GameInfo version=\"4\"><Mine/></GameInfo>", PlayerFileInstall::Kept},
        {"<GameInfo version=\"5\"><Mine/></GameInfo>", PlayerFileInstall::Kept},
        {nullptr, PlayerFileInstall::Installed},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir / "install/GameInfo.xml", kDefault);
        // The unrelated file makes the data folder exist even in the missing case.
        WriteFile(dir / "data/other.txt", "");
        if (c.existing) {
            WriteFile(dir / "data/GameInfo.xml", c.existing);
        }
        App::PlayerFileInstallResult result =
            InstallPlayerFile(dir / "data/GameInfo.xml", dir / "install/GameInfo.xml", 4);
        EXPECT_EQ(result.status, c.expected) << (c.existing ? c.existing : "(missing)");
        EXPECT_EQ(result.notice, "") << "nothing to tell";
        // The dot at the end of the prefix leaves out GameInfo.xml itself, so just the copies kept
        // aside are listed.
        EXPECT_EQ(FilesStartingWith(dir / "data", "GameInfo.xml."), std::vector<std::string>{});
        std::string now = ReadFile(dir / "data/GameInfo.xml");
        if (c.expected == PlayerFileInstall::Kept) {
            EXPECT_EQ(now, c.existing);
        } else {
            EXPECT_EQ(App::PlayerFileVersion(dir / "data/GameInfo.xml"), 4);
        }
    }
}

// Version 9 in the first case would be new enough, but the text breaks off inside a tag, so it
// counts as damaged, not as newer. A root without a version attribute counts as version 0 and so
// as old.
TEST(PlayerFileInstall, DamagedOrOlderFileIsKeptAsideReportedAndReplaced) {
    struct Case {
        // A std::string, because one case holds a NUL byte at which a C string would end.
        std::string existing;
        const char* keptTag;
        const char* problem; // in the log and the notice
    } cases[] = {
        {"<GameInfo version=\"9\"><Profiles><Player name=\"A\" level=\"3\"", "damaged", "at offset"},
        {"", "damaged", "it is empty"},
        {std::string("\x89\x01\xff\x00zz", 6), "damaged", "at offset"},
        {"<GameInfo version=\"3\"><Mine/></GameInfo>", "old", "it has version 3, this game needs 4"},
        {"<GameInfo><Mine/></GameInfo>", "old", "it has version 0, this game needs 4"},
    };
    // 3 May 2010, 09:05:07 local time names the kept copy.
    std::tm when{};
    // tm counts years from 1900 and months from 0, so 110 and 4 mean May 2010.
    when.tm_year = 110;
    when.tm_mon = 4;
    when.tm_mday = 3;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    // With -1 mktime works out itself whether daylight saving applies, so the local hour stays 9.
    when.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&when);
    for (const Case& c : cases) {
        TempDir dir;
        LoggedInstall logged;
        WriteFile(dir / "install/GameInfo.xml", kDefault);
        WriteFile(dir / "data/GameInfo.xml", c.existing);
        // This name is taken below, so the copy must move on to the next one, for example
        // GameInfo.xml.damaged-20100503-090507-2.
        const std::string kept = std::string("GameInfo.xml.") + c.keptTag + "-20100503-090507";
        // A copy kept earlier in the same second is never written over.
        WriteFile(dir / "data/" + kept, "earlier");

        App::PlayerFileInstallResult result =
            InstallPlayerFile(dir / "data/GameInfo.xml", dir / "install/GameInfo.xml", 4, stamp);
        EXPECT_EQ(result.status, PlayerFileInstall::Installed) << c.problem;
        EXPECT_EQ(result.keptAs, dir / "data/" + kept + "-2");
        EXPECT_EQ(ReadFile(dir / "data/" + kept + "-2"), c.existing) << "the player's file is kept as it was";
        EXPECT_EQ(ReadFile(dir / "data/" + kept), "earlier");
        EXPECT_EQ(App::PlayerFileVersion(dir / "data/GameInfo.xml"), 4) << "and a usable one installed";

        std::string log = logged.Text();
        EXPECT_NE(log.find("Color = Red Face = Verdana>Player file"), std::string::npos) << log;
        EXPECT_NE(log.find(dir / "data/GameInfo.xml"), std::string::npos) << "both names: " << log;
        EXPECT_NE(log.find(result.keptAs), std::string::npos) << log;
        EXPECT_NE(log.find(c.problem), std::string::npos) << log;
        EXPECT_NE(result.notice.find(result.keptAs), std::string::npos) << "the player is told where";
        EXPECT_NE(result.notice.find(c.problem), std::string::npos) << result.notice;
    }
}

TEST(PlayerFileInstall, MissingDefaultLeavesThePlayerFileAlone) {
    TempDir dir;
    WriteFile(dir / "GameInfo.xml", "<GameInfo version=\"1\"/>");
    // Version 1 is below the wanted 2, so a replacement is due and the missing default is what
    // stops it.
    EXPECT_EQ(InstallPlayerFile(dir / "GameInfo.xml", dir / "nowhere.xml", 2).status,
              PlayerFileInstall::Failed);
    EXPECT_EQ(ReadFile(dir / "GameInfo.xml"), "<GameInfo version=\"1\"/>");
    EXPECT_EQ(FilesStartingWith(dir.Path(), "GameInfo.xml."), std::vector<std::string>{});
}

TEST(PlayerFileInstall, FileThatCannotBeKeptAsideIsNotReplaced) {
    TempDir dir;
    WriteFile(dir / "install/GameInfo.xml", kDefault);
    // Every name the copy could take is already a folder: there is nowhere to keep it.
    std::filesystem::create_directories(dir / "data");
    WriteFile(dir / "data/GameInfo.xml", "<broken");
    // The same time value builds the blocked names and goes into the call; a second reading of the
    // clock could fall in the next second and find a free name.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The first name carries no number and the others run from -2 to -100.
    for (int n = 1; n <= 100; ++n) {
        std::string name =
            dir / "data/GameInfo.xml.damaged-" + stamp + (n == 1 ? "" : "-" + std::to_string(n));
        std::filesystem::create_directories(name);
    }
    LoggedInstall logged;
    App::PlayerFileInstallResult result =
        InstallPlayerFile(dir / "data/GameInfo.xml", dir / "install/GameInfo.xml", 4, now);
    EXPECT_EQ(result.status, PlayerFileInstall::Failed);
    EXPECT_EQ(ReadFile(dir / "data/GameInfo.xml"), "<broken");
    EXPECT_NE(logged.Text().find("is not replaced"), std::string::npos) << logged.Text();
}
