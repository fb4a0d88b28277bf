// A damaged settings.ini: the game starts with the defaults of what it could not read, says
// so in the log, and never echoes a huge line back.
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

using TestSupport::Installation;
using TestSupport::WriteFile;

namespace {

// Shared start of both tests' expected log records, matched with its HTML markup, so a change in
// how the log formats a record breaks both tests.
const std::string kRecord =
    "Settings file : </B></Font><Font Size = 1 Color = Black Face = Verdana>settings.ini: ";

} // namespace

TEST(DamagedSettingsRun, AHugeLineIsNamedInTheLogAndNotEchoed) {
    Installation inst;
    const std::string huge(10 * 1024 * 1024, 'x');
    WriteFile(inst.game + "/settings.ini", "path=" + huge + "\n\n\n\n\n\n\n\n\n\n\nversion=one\n");
    auto run = inst.RunHeadless(2);
    ASSERT_EQ(run.exitCode, 0) << run.errors.substr(0, 2000);
    // The output is cut to 2000 characters so that a failure doesn't itself print megabytes.
    EXPECT_LT(run.errors.size(), 4096u) << run.errors.substr(0, 2000);

    const std::string log = inst.Log();
    EXPECT_LT(log.size(), 64u * 1024u);
    EXPECT_NE(log.find(kRecord + "line 1 (\"path=xxx"), std::string::npos) << log.substr(0, 4000);
    // 10485765 is the 5 bytes of "path=" plus 10 * 1024 * 1024; the line break isn't counted.
    EXPECT_NE(
        log.find("bytes)\") is 10485765 bytes long, more than a setting can be (4096); its setting keeps "
                 "its default"),
        std::string::npos)
        << log.substr(0, 4000);
    EXPECT_NE(log.find(kRecord + "line 12 (player-file version) \"one\" is no number; the version stays 1"),
              std::string::npos)
        << log.substr(0, 4000);
}

TEST(DamagedSettingsRun, ASettingsFileThatCannotBeReadIsNamed) {
    Installation inst;
    std::filesystem::remove(inst.game + "/settings.ini");
    // A folder under the file's name exists but can't be read as a file, whatever the user's
    // permissions; the file must be removed first to free the name.
    std::filesystem::create_directory(inst.game + "/settings.ini");
    auto run = inst.RunHeadless(1);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(
        inst.Log().find(kRecord + "it cannot be read (it is a folder); every setting keeps its default"),
        std::string::npos)
        << inst.Log();
}
