/*
 * Exercises messages as plain values, then the queue that carries them, then the helpers that
 * build messages from key codes. Queue tests take everything into one reused message, so each
 * check depends on the takes before it. No services or window are set up.
 */
#include "gui/Message.h"

#include "gui/KeyMessages.h"
#include "gui/MessageQueue.h"

#include <gtest/gtest.h>

using namespace Core;
using namespace Gui;

TEST(Message, FourFormsFillDataAndParameter) {
    struct Case {
        Gui::Message message;
        const char* data;
        int param;
    } cases[] = {
        {Gui::Message("A"), "", 0},
        {Gui::Message("A", "text"), "text", 0},
        {Gui::Message("A", 7), "", 7},
        {Gui::Message("A", "text", -3), "text", -3},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.message.Publisher(), "A");
        EXPECT_EQ(c.message.Data(), c.data);
        EXPECT_EQ(c.message.IntegerParam(), c.param);
        EXPECT_TRUE(c.message.Variables().Empty());
    }
}

TEST(Message, IsComparesPublisherAndOptionallyData) {
    Gui::Message m("B", "press");
    EXPECT_TRUE(m.Is("B"));
    EXPECT_TRUE(m.Is("B", "press"));
    EXPECT_FALSE(m.Is("B", "down"));
    // Matching is case-sensitive, and the one-argument form looks at the publisher alone, so the
    // data "press" does not match below.
    EXPECT_FALSE(m.Is("b"));
    EXPECT_FALSE(m.Is("press"));
}

TEST(Message, VariablesAreTheMessagesOwnAndCopiedWithIt) {
    Gui::Message m("Cmd");
    m.Variables().SetInt("n", 4);
    Gui::Message copy = m;
    // Changed only after copying: if the two shared their variables, m would read 5 as well.
    copy.Variables().SetInt("n", 5);
    EXPECT_EQ(m.Variables().GetInt("n"), 4);
    EXPECT_EQ(copy.Variables().GetInt("n"), 5);
}

TEST(MessageQueue, DeliversInPostingOrderAndClearDropsPending) {
    Gui::MessageQueue queue;
    Gui::Message original("First", "x");
    queue.Post(original);
    original.Variables().SetBool("late", true); // the queue holds its own copy
    queue.Post(Gui::Message("Second"));
    queue.Post(Gui::Message("Third"));
    Gui::Message out;
    ASSERT_TRUE(queue.TakeFirst(out));
    EXPECT_TRUE(out.Is("First", "x"));
    EXPECT_FALSE(out.Variables().Has("late"));
    ASSERT_TRUE(queue.TakeFirst(out));
    EXPECT_TRUE(out.Is("Second"));
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    // A failed take returns false and leaves its argument alone, so out still holds "Second" from
    // the last successful take.
    EXPECT_FALSE(queue.TakeFirst(out));
    EXPECT_TRUE(out.Is("Second"));
}

TEST(KeyMessages, KeyPressCarriesTheDecimalCodeAndOnlyEscapeAndEnterAreQueued) {
    EXPECT_TRUE(Gui::KeyPressMessage('A').Is("KeyPress", "65"));
    // A code above 127 must stay positive; passed through a signed 8-bit char, 233 would come out
    // as -23.
    EXPECT_TRUE(Gui::KeyPressMessage(233).Is("KeyPress", "233"));
    Gui::MessageQueue queue;
    // The result tells whether a message was queued. The two refused keys leave nothing behind, so
    // the first take below yields Enter.
    EXPECT_FALSE(Gui::PostKeyCommand(queue, 'a'));
    EXPECT_FALSE(Gui::PostKeyCommand(queue, 8));
    EXPECT_TRUE(Gui::PostKeyCommand(queue, 13));
    EXPECT_TRUE(Gui::PostKeyCommand(queue, 27));
    Gui::Message out;
    ASSERT_TRUE(queue.TakeFirst(out));
    EXPECT_TRUE(out.Is("Enter", ""));
    ASSERT_TRUE(queue.TakeFirst(out));
    EXPECT_TRUE(out.Is("Escape", ""));
    EXPECT_TRUE(queue.Empty());
}
