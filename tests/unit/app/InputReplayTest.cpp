/*
 * Feeds small scripts to the input replay and checks which events come out at which frame. Parse
 * takes the text and collects errors, then Next is called again and again for a frame until it
 * returns false. Notice reports trace lines to the replay and releases events held behind an
 * "after" line.
 */
#include "app/InputReplay.h"

#include <gtest/gtest.h>

using Platform::InputEvent;

// Frame 3 stands before frame 2 in the text but comes later; within frame 2 the file's order is
// kept.
TEST(InputReplay, EventsArriveByFrameInFileOrder) {
    App::InputReplay replay;
    std::vector<std::string> errors;
    EXPECT_TRUE(replay.Parse("# comment\n"
                             "3 keydown 65\n"
                             "2 ldown 10 20\n"
                             "\n"
                             "2 char 233\n",
                             errors));
    InputEvent e;
    EXPECT_FALSE(replay.Next(1, e));
    ASSERT_TRUE(replay.Next(2, e));
    EXPECT_EQ(e.type, InputEvent::kMouseMove); // a button with a position moves there first
    EXPECT_EQ(e.x, 10);
    EXPECT_EQ(e.y, 20);
    ASSERT_TRUE(replay.Next(2, e));
    EXPECT_EQ(e.type, InputEvent::kLeftDown);
    ASSERT_TRUE(replay.Next(2, e));
    EXPECT_EQ(e.type, InputEvent::kChar);
    EXPECT_EQ(e.code, 233);
    EXPECT_FALSE(replay.Next(2, e));
    // Frames 3 to 6 were never asked for: an event that is overdue is still delivered at the next
    // call.
    ASSERT_TRUE(replay.Next(7, e));
    EXPECT_EQ(e.type, InputEvent::kKeyDown);
    EXPECT_TRUE(replay.Empty());
}

TEST(InputReplay, BadLinesAreReportedAndSkipped) {
    App::InputReplay replay;
    std::vector<std::string> errors;
    // Seven lines, six of them bad: a frame that is no number, an unknown word, a position out of
    // range, a missing code, a character above the range and a lone coordinate. The last line is
    // good.
    EXPECT_FALSE(
        replay.Parse("x move 1 2\n1 jump\n1 move 900 2\n1 keydown\n1 char 300\n1 lup 5\n1 rup\n", errors));
    EXPECT_EQ(errors.size(), 6u);
    InputEvent e;
    ASSERT_TRUE(replay.Next(1, e));
    // A button without a position sends no move first.
    EXPECT_EQ(e.type, InputEvent::kRightUp);
    EXPECT_TRUE(replay.Empty());
}

// "after" waits for a line of the event trace; the events below it count from its frame.
TEST(InputReplay, EventsAfterANamedEventCountFromTheFrameItCameIn) {
    App::InputReplay replay;
    std::vector<std::string> errors;
    EXPECT_TRUE(replay.Parse("5 ldown\n6 lup\nafter layer Gallery\n2 rdown\n", errors));
    EXPECT_TRUE(replay.Waits());
    InputEvent e;
    ASSERT_TRUE(replay.Next(5, e));
    EXPECT_EQ(e.type, InputEvent::kLeftDown);
    // The awaited line before the events above it are delivered does not count.
    replay.Notice("layer Gallery", 5);
    ASSERT_TRUE(replay.Next(6, e));
    EXPECT_EQ(e.type, InputEvent::kLeftUp);
    // Frame 100 is far past 2, yet the event is held until its line is noticed.
    EXPECT_FALSE(replay.Next(100, e));
    replay.Notice("layer MainMenu", 40);
    EXPECT_FALSE(replay.Next(100, e));
    // Noticed in frame 50, so the event marked 2 is due in frame 52, not in 51.
    replay.Notice("layer Gallery", 50);
    EXPECT_FALSE(replay.Next(51, e));
    ASSERT_TRUE(replay.Next(52, e));
    EXPECT_EQ(e.type, InputEvent::kRightDown);
    EXPECT_TRUE(replay.Empty());
}

TEST(InputReplay, AnAfterLineWithoutAnEventIsReported) {
    App::InputReplay replay;
    std::vector<std::string> errors;
    EXPECT_FALSE(replay.Parse("after\n1 lup\n", errors));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(replay.Waits());
}
