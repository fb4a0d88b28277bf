/*
 * Checks that a replay script in text form becomes input events, handed out one by one once their
 * frame is reached, and that malformed lines are reported without stopping the rest.
 */
#include "app/InputReplay.h"

#include <gtest/gtest.h>

using Platform::InputEvent;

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
    // Asking for frame 7 still yields the event of frame 3, so an event is late rather than lost
    // when its frame was skipped.
    ASSERT_TRUE(replay.Next(7, e));
    EXPECT_EQ(e.type, InputEvent::kKeyDown);
    EXPECT_TRUE(replay.Empty());
}

TEST(InputReplay, BadLinesAreReportedAndSkipped) {
    App::InputReplay replay;
    std::vector<std::string> errors;
    EXPECT_FALSE(
        replay.Parse("x move 1 2\n1 jump\n1 move 900 2\n1 keydown\n1 char 300\n1 lup 5\n1 rup\n", errors));
    // Six of the seven lines fail, for example 900 as a position and lup with a single coordinate;
    // only the last, rup without a position, is accepted.
    EXPECT_EQ(errors.size(), 6u);
    InputEvent e;
    ASSERT_TRUE(replay.Next(1, e));
    EXPECT_EQ(e.type, InputEvent::kRightUp);
    EXPECT_TRUE(replay.Empty());
}
