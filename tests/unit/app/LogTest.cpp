/*
 * Writes records through the log and compares the resulting file, or standard error, with the
 * expected HTML. Clocks supplied by the tests make the time stamps predictable and let seconds
 * pass without waiting. Opening writes the header and closing writes the footer, also when the log
 * is closed by its destructor, so several tests end a scope or call Close before reading. Later
 * tests cover the folding of repeated records, the size ceiling and logs that cannot be written.
 */
#include "core/Log.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using Core::Log;
using TestSupport::ReadFile;
using TestSupport::TempDir;

namespace {

// A fixed clock. tm_year counts from 1900 and tm_mon from 0, so 111 and 0 give January 2011; the
// time stays at midnight.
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

// The expected text shows where the kinds differ: WritePlain has no stamp, and WriteError with one
// argument takes the title "ERROR".
TEST(Log, EveryRecordKindByteForByte) {
    TempDir dir;
    std::string path = dir / "log.htm";
    {
        // The inner scope ends the log, so the footer is in the file before it is read.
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

// Without truncation the second run is added after the first, so the file holds two whole
// documents.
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
    // This log is still open, so there is a header but no footer yet.
    EXPECT_EQ(ReadFile(path), kHeader);
}

// Month and day are the ones easily mixed up: tm_mon 4 is May, and the day comes first.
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
    // The ampersands become &amp; once; the & of the new entities is not escaped again.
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

namespace {

// A clock the test moves by hand.
struct ManualClock {
    std::tm now = NewYear2011();
    // The function refers to this object, so the clock must outlive the log that uses it; the
    // tests declare it first.
    Log::Clock Function() {
        return [this] { return now; };
    }
    void Advance(int seconds) {
        now.tm_sec += seconds;
        // timegm carries extra seconds into minutes, hours and days, so 59 + 1 becomes the next
        // minute. It works in UTC, and the local time zone plays no part.
        std::time_t t = timegm(&now);
        gmtime_r(&t, &now);
    }
};

// Counts pieces that do not overlap. The piece must not be empty: it would be found at the same
// place again and the loop would not end.
size_t Count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) {
        ++n;
    }
    return n;
}

} // namespace

TEST(Log, RepeatedRecordsAreWrittenAFewTimesThenSummarisedOnceASecond) {
    TempDir dir;
    ManualClock clock;
    Log log(clock.Function());
    log.Open(dir / "log.htm", true);
    // Stops before the closing tags, so the same text can be matched with a plain ending or with a
    // "repeated" ending.
    const std::string error = "LUA Error calling [OnMessage] : </B></Font>"
                              "<Font Size = 1 Color = Black Face = Verdana>attempt to call a nil value";
    // The clock stands still: three of the hundred records are written and 97 are counted.
    for (int frame = 0; frame < 100; ++frame) {
        log.WriteError("LUA Error calling [OnMessage]", "attempt to call a nil value");
    }
    std::string text = ReadFile(dir / "log.htm");
    EXPECT_EQ(Count(text, error + "</Font><BR>"), 3u) << "three copies in full, the rest counted";
    EXPECT_EQ(Count(text, "repeated"), 0u) << "no summary within the same second";

    clock.Advance(1);
    // The first record in a new second brings out the summary, itself included: 97 + 1 = 98. The
    // next one starts a new count at 1.
    log.WriteError("LUA Error calling [OnMessage]", "attempt to call a nil value");
    log.WriteError("LUA Error calling [OnMessage]", "attempt to call a nil value");
    text = ReadFile(dir / "log.htm");
    EXPECT_EQ(Count(text, error + " ... repeated 98 times</Font><BR>"), 1u) << text;

    // Other records go on being written in full while the repeats are counted.
    log.WriteBlack("a different note");
    clock.Advance(1);
    // Four in the same second: three are written, and the fourth is still waiting as a count when
    // Close is called.
    log.WritePlain("plain");
    log.WritePlain("plain");
    log.WritePlain("plain");
    log.WritePlain("plain");
    log.Close();
    text = ReadFile(dir / "log.htm");
    EXPECT_EQ(Count(text, "a different note"), 1u);
    EXPECT_EQ(Count(text, error + " ... repeated 1 time</Font><BR>"), 1u) << "the count left at the end";
    EXPECT_EQ(Count(text, ">plain</Font><BR>"), 3u);
    EXPECT_EQ(Count(text, ">plain ... repeated 1 time</Font><BR>"), 1u);
    // The counts still waiting are written before the footer, which stays last.
    EXPECT_EQ(text.substr(text.size() - kFooter.size()), kFooter);
}

// Five records give three in full and two counted. After the quiet time the sixth brings out the
// summary of 2 and is itself written in full, which makes four.
TEST(Log, RecordQuietForAMinuteIsWrittenInFullAgain) {
    TempDir dir;
    ManualClock clock;
    Log log(clock.Function());
    log.Open(dir / "log.htm", true);
    for (int i = 0; i < 5; ++i) {
        log.Write("Select player", "Green");
    }
    clock.Advance(Log::kRepeatQuietSeconds);
    log.Write("Select player", "Green");
    std::string text = ReadFile(dir / "log.htm");
    EXPECT_EQ(Count(text, ">Select player</Font><BR>"), 4u);
    EXPECT_EQ(Count(text, ">Select player ... repeated 2 times</Font><BR>"), 1u);
}

TEST(Log, SizeCeilingEndsWithAFinalNoteAndTheFooter) {
    TempDir dir;
    std::string path = dir / "log.htm";
    {
        Log log(NewYear2011);
        // Set before Open, which already checks an existing file against the limit.
        log.SetSizeLimit(8192);
        log.Open(path, true);
        for (int i = 0; i < 1000; ++i) {
            // The number makes each record different, so none is folded as a repeat and the file
            // really grows.
            log.WriteError("Distinct error", std::to_string(i));
        }
    }
    std::string text = ReadFile(path);
    // The ceiling includes the final note and the footer, so room for both has to be kept back.
    EXPECT_LE(text.size(), 8192u);
    EXPECT_EQ(Count(text, "the log has reached its size limit of 8192 bytes; later records are left out"),
              1u);
    EXPECT_EQ(text.find(">999</Font>"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - kFooter.size()), kFooter);

    // A run that does not truncate starts afresh rather than beyond the ceiling.
    TestSupport::WriteFile(path, std::string(9000, 'x'));
    Log next(NewYear2011);
    next.SetSizeLimit(8192);
    // The 9000 bytes already there are over 8192, so the file is emptied although truncation was
    // not asked for.
    next.Open(path, false);
    text = ReadFile(path);
    // The header at position 0 shows that the old text is gone.
    EXPECT_EQ(text.rfind(kHeader, 0), 0u);
    EXPECT_NE(text.find("The log had reached its size limit of 8192 bytes and was emptied"),
              std::string::npos);
}

// Records sent to standard error have the same header, stamps and footer as a file, but Path stays
// empty.
TEST(Log, StandardErrorKeepsTheRecordFormat) {
    Log log(NewYear2011);
    testing::internal::CaptureStderr();
    log.OpenStandardError();
    log.WriteError("Player file save error", "no room");
    log.Close();
    std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, kHeader + kStamp +
                           "<B><Font Size = 1 Color = Red Face = Verdana>Player file save error : </B></Font>"
                           "<Font Size = 1 Color = Black Face = Verdana>no room</Font><BR>" +
                           kFooter);
    EXPECT_EQ(log.Path(), "");
}

// On Linux, /dev/full can be opened but writing to it fails for lack of space, so the trouble
// shows at a write rather than at Open.
TEST(Log, FullDiskIsNotedOnceOnStandardError) {
    ASSERT_TRUE(TestSupport::Exists("/dev/full"));
    Log log(NewYear2011);
    testing::internal::CaptureStderr();
    log.Open("/dev/full", false);
    log.WriteError("Player file save error", "no room");
    log.Write("Application shutdown!", "DarkBlue");
    log.Close();
    std::string told = testing::internal::GetCapturedStderr();
    // Two records and a Close all meet the same failure, yet one note is given.
    EXPECT_EQ(Count(told, "zephyra: the log /dev/full cannot be written (No space left on device)"), 1u)
        << told;
    EXPECT_EQ(told.find("no room"), std::string::npos) << "a note, not the records: " << told;
}

TEST(Log, LogThatCannotBeOpenedIsNotedOnce) {
    Log log(NewYear2011);
    testing::internal::CaptureStderr();
    log.Open("/nonexistent-folder/log.htm", true);
    // Opening has already failed; these two records must neither crash nor add further notes.
    log.WriteError("x");
    log.WriteError("y");
    std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(told, "zephyra: the log /nonexistent-folder/log.htm cannot be written (No such file or "
                          "directory)"),
              1u)
        << told;
}
