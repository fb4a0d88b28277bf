/*
 * Runs the built program as a child process and checks what it leaves behind: exit code, printed
 * text, log, player file and marker. Each test builds its own Installation and, where needed,
 * writes settings.ini before the start. Several tests run the program twice on the same folders,
 * because what they check only shows when a second start meets the files of the first.
 */
#include "platform/SingleInstance.h"
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using TestSupport::ReadFile;
using TestSupport::RunProgram;
using TestSupport::TempDir;
using TestSupport::WriteFile;

using TestSupport::Installation;

TEST(Program, HelpAndVersion) {
    Installation inst;
    auto help = inst.Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    auto version = inst.Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("Zephyra ", 0), 0u);
    // The option is given without its number, so the start has to fail and name the option in its
    // message.
    auto bad = inst.Run({"--frames"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.errors.find("--frames"), std::string::npos);
}

TEST(Program, StartPreparesDataFolderLogAndPlayerFile) {
    Installation inst;
    auto run = inst.Run({"--headless", "--frames", "1", "--no-splash-delay"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::string log = ReadFile(inst.dataFolder + "/log.htm");
    EXPECT_NE(log.find("<Font Size = 1 Color = Black Face = Verdana>" + std::string(55, '*') + "</Font><BR>"),
              std::string::npos);
    EXPECT_NE(log.find("Color = Magenta Face = Verdana>Application start!</Font><BR>"), std::string::npos);
    EXPECT_NE(log.find("Color = DarkBlue Face = Verdana>Application shutdown!</Font><BR>"),
              std::string::npos);
    // The footer is exactly 28 characters long, so this also fails if anything is written after
    // it.
    EXPECT_EQ(log.substr(log.size() - 28), "</Font> </P> </Body> </Html>");
    EXPECT_NE(log.find("Select player : </Font><Font Size = 1 Color = Black Face = Verdana>Default</Font>"),
              std::string::npos)
        << "the player data is loaded";
    std::string saved = ReadFile(inst.dataFolder + "/GameInfo.xml");
    EXPECT_NE(saved.find("<Player name=\"Default\" lives=\"3\""), std::string::npos)
        << "the installed player file is loaded and saved again at the end: " << saved;
}

TEST(Program, LogInInstallationFolderWithoutTruncation) {
    Installation inst;
    // The blank lines put log=1 on the tenth line and trunc=0 on the eleventh; dropping one would
    // shift both.
    WriteFile(inst.game + "/settings.ini", "p\n\n\n\n\n\n\n\n\nlog=1\ntrunc=0\n");
    inst.Run({"--headless", "--frames", "1", "--no-splash-delay"});
    inst.Run({"--headless", "--frames", "1", "--no-splash-delay"});
    std::string log = ReadFile(inst.game + "/log.htm");
    size_t first = log.find("<Title>Log File</Title>");
    ASSERT_NE(first, std::string::npos);
    // Footer and header are searched for as one string, so the two logs must join with nothing
    // between them.
    EXPECT_NE(log.find("</Body> </Html><Title>Log File</Title>", first), std::string::npos)
        << "the second header follows the first run's footer";
    EXPECT_FALSE(TestSupport::Exists(inst.dataFolder + "/log.htm"));
}

TEST(Program, SecondCopyExitsWithZeroWhileTheFirstHoldsTheLock) {
    Installation inst;
    // This run leaves the log that the later comparison needs; without it there would be no
    // earlier text to find unchanged.
    ASSERT_EQ(inst.Run({"--headless", "--frames", "1", "--no-splash-delay"}).exitCode, 0);
    std::string firstLog = ReadFile(inst.dataFolder + "/log.htm");

    Platform::SingleInstance first;
    // The test process itself holds the lock while the child starts, so the outcome does not
    // depend on the timing of two children.
    ASSERT_EQ(first.Acquire(inst.dataFolder + "/instance.lock"), Platform::SingleInstance::Lock::Acquired);
    auto second = inst.Run({"--headless", "--frames", "1", "--no-splash-delay"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(ReadFile(inst.dataFolder + "/log.htm"), firstLog) << "a second copy writes no log";
}

TEST(Program, FirstLineMovesToTheNamedFolder) {
    Installation inst;
    // The log=1 setting sends the log to the installation folder, so the place where log.htm turns
    // up shows which folder the program moved to.
    WriteFile(inst.root / "start/settings.ini", "path=" + inst.game + "\n\n\n\n\n\n\n\n\nlog=1\n");
    RunProgram(ZEPHYRA_BINARY, {"--headless", "--frames", "1", "--no-splash-delay"}, inst.root / "start",
               inst.env);
    EXPECT_TRUE(TestSupport::Exists(inst.game + "/log.htm"));
    EXPECT_FALSE(TestSupport::Exists(inst.root / "start/log.htm"));
}

TEST(Program, DataFolderIsPrivateToTheUser) {
    Installation inst;
    inst.Run({"--headless", "--frames", "1", "--no-splash-delay"});
    struct stat st;
    ASSERT_EQ(::stat(inst.dataFolder.c_str(), &st), 0);
    // The mask drops the file type bits, so a folder with mode 040700 compares as 0700; any right
    // for group or others fails.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(Program, FirstLaunchToolRunsOncePerMachine) {
    Installation inst;
    WriteFile(inst.game + "/settings.ini", "p\n\n\n\n\n\n\n\ntool=1\n");
    // The tool appends a line each time it runs, so a second run would show.
    WriteFile(inst.game + "/resourcer", "#!/bin/sh\necho \"$1\" >> ran.txt\n");
    ::chmod((inst.game + "/resourcer").c_str(), 0755);
    inst.Run({"--headless", "--frames", "1"});
    inst.Run({"--headless", "--frames", "1"});
    // One line means one run, and "-u" is the first argument the tool was given; a second run
    // would leave "-u" twice.
    EXPECT_EQ(ReadFile(inst.game + "/ran.txt"), "-u\n");
    EXPECT_TRUE(TestSupport::Exists(inst.dataFolder + "/launch.dat"));
}

TEST(Program, MissingFirstLaunchToolStillLeavesTheMarker) {
    Installation inst;
    WriteFile(inst.game + "/settings.ini", "p\n\n\n\n\n\n\n\ntool=1\n");
    EXPECT_EQ(inst.Run({"--headless", "--frames", "1"}).exitCode, 0);
    EXPECT_TRUE(TestSupport::Exists(inst.dataFolder + "/launch.dat"));
}
