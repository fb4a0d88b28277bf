#include "core/Log.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using Core::Log;
using TestSupport::ReadFile;
using TestSupport::TempDir;

namespace {

std::tm NewYear2011() {
    std::tm t{};
    t.tm_year = 111;
    t.tm_mon = 0;
    t.tm_mday = 1;
    return t;
}

const std::string kHeader = "<Title>Log File</Title><Html> <Body BgColor = Cornsilk>"
                            "<B><Font Size = 3 Color = DarkBlue Face = Verdana>Log file</B><BR>";
const std::string kStamp =
    "<B><Font Size = 1 Color = DarkGreen Face = Verdana><01.01.2011 - 00:00:00> </Font></B>";
const std::string kFooter = "</Font> </P> </Body> </Html>";

} // namespace

TEST(Log, EveryRecordKindByteForByte) {
    TempDir dir;
    std::string path = dir / "log.htm";
    {
        Log log(NewYear2011);
        log.Open(path, true);
        log.Write("Start main loop", "Blue");
        log.WriteBlack("note");
        log.WriteError("LUA ERROR", "bad call");
        log.WriteError("plain error");
        log.WritePlain("OS: Linux 6.1");
        log.WriteLabelled("Load resources", "DarkBlue", "menu.xml");
    }
    std::string expected = kHeader + kStamp +
                           "<Font Size = 1 Color = Blue Face = Verdana>Start main loop</Font><BR>" + kStamp +
                           "<Font Size = 1 Color = Black Face = Verdana>note</Font><BR>" + kStamp +
                           "<B><Font Size = 1 Color = Red Face = Verdana>LUA ERROR : </B></Font>"
                           "<Font Size = 1 Color = Black Face = Verdana>bad call</Font><BR>" +
                           kStamp +
                           "<B><Font Size = 1 Color = Red Face = Verdana>ERROR : </B></Font>"
                           "<Font Size = 1 Color = Black Face = Verdana>plain error</Font><BR>"
                           "<Font Size = 1 Color = Black Face = Verdana>OS: Linux 6.1</Font><BR>" +
                           kStamp +
                           "<Font Size = 1 Color = DarkBlue Face = Verdana>Load resources : </Font>"
                           "<Font Size = 1 Color = Black Face = Verdana>menu.xml</Font><BR>" +
                           kFooter;
    EXPECT_EQ(ReadFile(path), expected);
}

TEST(Log, TwoRunsWithoutTruncationKeepBothHeaders) {
    TempDir dir;
    std::string path = dir / "log.htm";
    for (int run = 0; run < 2; ++run) {
        Log log(NewYear2011);
        log.Open(path, false);
        log.WritePlain("run");
    }
    std::string one = kHeader + "<Font Size = 1 Color = Black Face = Verdana>run</Font><BR>" + kFooter;
    EXPECT_EQ(ReadFile(path), one + one);

    Log truncating(NewYear2011);
    truncating.Open(path, true);
    EXPECT_EQ(ReadFile(path), kHeader);
}

TEST(Log, StampPadsToTwoDigitsAndFullYear) {
    std::tm t{};
    t.tm_year = 110;
    t.tm_mon = 4;
    t.tm_mday = 3;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    EXPECT_EQ(Log::StampText(t), "03.05.2010 - 09:05:07");
}

TEST(Log, MarkupInTextsIsEscaped) {
    TempDir dir;
    Log log(NewYear2011);
    log.Open(dir / "log.htm", true);
    log.WriteError("<t>", "a < b && c > d");
    log.Close();
    std::string text = ReadFile(dir / "log.htm");
    EXPECT_NE(text.find("&lt;t&gt; : </B></Font>"), std::string::npos);
    EXPECT_NE(text.find(">a &lt; b &amp;&amp; c &gt; d</Font><BR>"), std::string::npos);
}

TEST(Log, UnopenedOrUnwritableLogDoesNothing) {
    Log never;
    never.Write("x", "Black"); // no file, no crash
    Log broken(NewYear2011);
    broken.Open("/nonexistent-folder/log.htm", true);
    broken.WriteError("x");
    EXPECT_FALSE(TestSupport::Exists("/nonexistent-folder/log.htm"));
}
