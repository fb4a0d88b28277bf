/*
 * Feeds short literal texts to ParseSettings and compares the fields of the Settings it returns,
 * then checks CountSplashes on its own. The cases pin a format read by line position: the first
 * line sets the folder only under the key "path", while later lines are reached by filler lines
 * with throwaway keys. A line without a usable value leaves its default in place, so a short or
 * empty text still gives complete settings.
 */
#include "core/Settings.h"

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
    // The keys "x" on lines two and three carry no meaning: line three sets useScreensaver because
    // of where it stands.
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
        // Two filler lines push the tested value onto line three, the one read into
        // useScreensaver.
        Settings s = ParseSettings(std::string("p=x\nr=x\nss=") + c.value + "\n");
        EXPECT_EQ(s.useScreensaver, c.expected) << "value \"" << c.value << "\"";
    }
}

TEST(Settings, ValueSkipsBlanksAndEqualsSignsAfterTheFirstEquals) {
    // The first equals sign ends the key, leaving "  = 5". Blanks and further equals signs are
    // then skipped, so the value is "5".
    std::string text = "p=x\nr=x\nu=x\nfile=  = 5\n";
    EXPECT_EQ(ParseSettings(text).screensaverFile, "5");
    // Only blanks: a tab after the equals sign starts the value.
    EXPECT_EQ(ParseSettings("p=x\nr=x\nu=x\nfile= \t5\n").screensaverFile, "\t5");
}

TEST(Settings, ValueKeepsTrailingBlanksButNotTheCarriageReturn) {
    Settings s = ParseSettings("p=x\r\nr=x\r\nu=x\r\nfile=saver.scr  \r\nu=x\r\n");
    EXPECT_EQ(s.screensaverFile, "saver.scr  ");
    // Twelve line breaks after "p" put the title on line thirteen.
    EXPECT_EQ(ParseSettings("p\n\n\n\n\n\n\n\n\n\n\n\ntitle=My Game\r\n").windowTitle, "My Game");
}

TEST(Settings, LinesWithoutKeyOrEqualsOrValueKeepTheDefault) {
    // line 11 (truncate) and 12 (version) have no usable value
    std::string text = "\n\n\n\n\n\n\n\n\n\n";
    // The ten line breaks make "=== " line eleven. It has no key before its first equals sign, so
    // truncateLog stays true.
    EXPECT_TRUE(ParseSettings(text + "=== \nversion\n").truncateLog);
    EXPECT_EQ(ParseSettings(text + "t=false\nversion=\n").playerFileVersion, 1);
    EXPECT_FALSE(ParseSettings(text + "t=false\nversion=7\n").truncateLog);
    // Leading digits are enough for a number: "7abc" gives 7, whereas "abc" has none and keeps 1.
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
    // Line six turns on countSplashes with "whatever", a text the true-or-1 rule of the third line
    // would read as false.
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
