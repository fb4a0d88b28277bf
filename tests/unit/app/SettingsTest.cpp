#include "core/Settings.h"

#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

using Core::ParseSettings;
using Core::Settings;

TEST(Settings, MissingOrEmptyFileKeepsDefaults) {
    Settings s = ParseSettings("");
    EXPECT_TRUE(s.workingFolder.empty());
    EXPECT_TRUE(s.truncateLog);
    EXPECT_TRUE(s.parentFolderJpegPairs);
    EXPECT_EQ(s.playerFileVersion, 1);
    EXPECT_EQ(s.windowTitle, "Zephyra");
    EXPECT_FALSE(s.countSplashes);
}

TEST(Settings, FirstLineChangesFolderOnlyWithPathKey) {
    EXPECT_EQ(ParseSettings("path=/opt/game\n").workingFolder, "/opt/game");
    Settings other = ParseSettings("folder=/opt/game\nx=1\nx=true\n");
    EXPECT_TRUE(other.workingFolder.empty());
    EXPECT_TRUE(other.useScreensaver) << "later lines are still read by position";
}

TEST(Settings, BoolIsTrueOnlyForTrueOrOne) {
    struct Case {
        const char* value;
        bool expected;
    } cases[] = {{"true", true}, {"1", true},      {"TRUE", false},
                 {"yes", false}, {"true ", false}, {"0", false}};
    for (const Case& c : cases) {
        Settings s = ParseSettings(std::string("p=x\nr=x\nss=") + c.value + "\n");
        EXPECT_EQ(s.useScreensaver, c.expected) << "value \"" << c.value << "\"";
    }
}

TEST(Settings, ValueSkipsBlanksAndEqualsSignsAfterTheFirstEquals) {
    // After the first equals sign come two blanks, another equals sign and a blank; all are
    // skipped and "5" is left.
    std::string text = "p=x\nr=x\nu=x\nfile=  = 5\n";
    EXPECT_EQ(ParseSettings(text).screensaverFile, "5");
    // Only blanks: a tab after the equals sign starts the value.
    EXPECT_EQ(ParseSettings("p=x\nr=x\nu=x\nfile= \t5\n").screensaverFile, "\t5");
}

TEST(Settings, ValueKeepsTrailingBlanksButNotTheCarriageReturn) {
    Settings s = ParseSettings("p=x\r\nr=x\r\nu=x\r\nfile=saver.scr  \r\nu=x\r\n");
    EXPECT_EQ(s.screensaverFile, "saver.scr  ");
    EXPECT_EQ(ParseSettings("p\n\n\n\n\n\n\n\n\n\n\n\ntitle=My Game\r\n").windowTitle, "My Game");
}

TEST(Settings, LinesWithoutKeyOrEqualsOrValueKeepTheDefault) {
    // line 11 (truncate) and 12 (version) have no usable value
    std::string text = "\n\n\n\n\n\n\n\n\n\n";
    EXPECT_TRUE(ParseSettings(text + "=== \nversion\n").truncateLog);
    EXPECT_EQ(ParseSettings(text + "t=false\nversion=\n").playerFileVersion, 1);
    EXPECT_FALSE(ParseSettings(text + "t=false\nversion=7\n").truncateLog);
    // Leading digits are enough: 7abc gives 7, while abc gives no number and leaves 1.
    EXPECT_EQ(ParseSettings(text + "t=false\nversion=7abc\n").playerFileVersion, 7);
    EXPECT_EQ(ParseSettings(text + "t=false\nversion=abc\n").playerFileVersion, 1);
}

TEST(Settings, FiveLinesLeaveTheRestAtDefaults) {
    Settings s = ParseSettings("path=.\nr=1\nu=1\nf=s.scr\ne=1\n");
    EXPECT_TRUE(s.useExternalScreensaver);
    EXPECT_TRUE(s.truncateLog);
    EXPECT_EQ(s.playerFileVersion, 1);
    EXPECT_FALSE(s.countSplashes);
}

TEST(Settings, AllFourteenLines) {
    Settings s =
        ParseSettings("path=/g\nr=1\nu=true\nf=s.scr\ne=1\nsplash=whatever\npng=1\npairs=0\ntool=1\nlog=1\n"
                      "trunc=0\nver=4\ntitle=Zephyra Deluxe\next=1\n");
    EXPECT_EQ(s.workingFolder, "/g");
    EXPECT_TRUE(s.reserved);
    EXPECT_TRUE(s.useScreensaver);
    EXPECT_EQ(s.screensaverFile, "s.scr");
    EXPECT_TRUE(s.countSplashes);
    EXPECT_TRUE(s.pngTextures);
    EXPECT_FALSE(s.parentFolderJpegPairs);
    EXPECT_TRUE(s.firstLaunchTool);
    EXPECT_TRUE(s.logInInstallFolder);
    EXPECT_FALSE(s.truncateLog);
    EXPECT_EQ(s.playerFileVersion, 4);
    EXPECT_EQ(s.windowTitle, "Zephyra Deluxe");
    EXPECT_TRUE(s.extendedNameLetters);
}

TEST(Settings, SplashCountFromTheFilesPresent) {
    EXPECT_EQ(Core::CountSplashes(true, true), 2);
    EXPECT_EQ(Core::CountSplashes(true, false), 1);
    EXPECT_EQ(Core::CountSplashes(false, true), 1);
    EXPECT_EQ(Core::CountSplashes(false, false), 0);
}

TEST(Settings, DamagedLinesKeepTheirDefaultsAndAreNotedBriefly) {
    const std::string huge(10 * 1024 * 1024, 'x');
    // The explicit length of 6 keeps the NUL and what follows it in the string; the message below
    // shows that byte as a question mark.
    const std::string withNul("f=a\0b\n", 6);
    Settings s = ParseSettings("path=" + huge + "\nr=x\nu=true\n" + withNul +
                               "\n\n\n\n\n\n\nversion=abc\ntitle=" + huge + "\n");
    EXPECT_TRUE(s.workingFolder.empty());
    EXPECT_TRUE(s.useScreensaver) << "the lines between still read";
    EXPECT_TRUE(s.screensaverFile.empty());
    EXPECT_EQ(s.playerFileVersion, 1);
    EXPECT_EQ(s.windowTitle, "Zephyra");
    ASSERT_EQ(s.problems.size(), 4u);
    EXPECT_EQ(s.problems[0].rfind("line 1 (\"path=xxx", 0), 0u) << s.problems[0];
    // The whole line is measured, key included: 10485760 bytes of x and 5 for "path=" make
    // 10485765.
    EXPECT_NE(s.problems[0].find("... (10485765 bytes)\") is 10485765 bytes long, more than a setting can be "
                                 "(4096); its setting keeps its default"),
              std::string::npos)
        << s.problems[0];
    EXPECT_EQ(s.problems[1],
              "line 4 (\"f=a?b\") holds the control character 0; its setting keeps its default");
    EXPECT_EQ(s.problems[2], "line 12 (player-file version) \"abc\" is no number; the version stays 1");
    EXPECT_EQ(s.problems[3].rfind("line 13 (\"title=", 0), 0u) << s.problems[3];
    for (const std::string& problem : s.problems) {
        EXPECT_LT(problem.size(), 200u) << "a long value is cut";
    }

    EXPECT_TRUE(ParseSettings("path=.\nr=1\n\n\tf=saver.scr\n").problems.empty()) << "a tab is no damage";
}

TEST(Settings, AFileThatIsThereButCannotBeReadIsNoted) {
    TestSupport::TempDir dir;
    // A folder under the file's name exists but cannot be read as text, which sets it apart from a
    // missing file.
    std::filesystem::create_directory(dir / "settings.ini");
    Settings s = Core::LoadSettings(dir / "settings.ini");
    EXPECT_EQ(s.windowTitle, "Zephyra");
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.problems[0], "it cannot be read (it is a folder); every setting keeps its default");
    EXPECT_TRUE(Core::LoadSettings(dir / "missing.ini").problems.empty()) << "a missing file is no damage";
}
