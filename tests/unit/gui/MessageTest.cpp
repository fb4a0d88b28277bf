/*
 * Checks the GUI's message type, the first-in first-out queue it travels through and the helpers
 * that turn key codes into messages. A message carries a publisher, a data text, an integer and a
 * set of variables, and a posted or copied message no longer shares its variables with the
 * original. Key codes take two routes: one helper builds a message with the code as decimal text,
 * the other posts a command to a queue and returns whether it did.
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
        EXPECT_EQ(c.message.getPublisher(), "A");
        EXPECT_EQ(c.message.getData(), c.data);
        EXPECT_EQ(c.message.getIntegerParam(), c.param);
        EXPECT_TRUE(c.message.getVariables().Empty());
    }
}

TEST(Message, IsComparesPublisherAndOptionallyData) {
    Gui::Message m("B", "press");
    EXPECT_TRUE(m.is("B"));
    EXPECT_TRUE(m.is("B", "press"));
    EXPECT_FALSE(m.is("B", "down"));
    // Publishers compare case-sensitively, and the data text alone does not match as a publisher.
    EXPECT_FALSE(m.is("b"));
    EXPECT_FALSE(m.is("press"));
}

TEST(Message, VariablesAreTheMessagesOwnAndCopiedWithIt) {
    Gui::Message m("Cmd");
    m.getVariables().setInt("n", 4);
    Gui::Message copy = m;
    copy.getVariables().setInt("n", 5);
    EXPECT_EQ(m.getVariables().getInt("n"), 4);
    EXPECT_EQ(copy.getVariables().getInt("n"), 5);
}

TEST(MessageQueue, DeliversInPostingOrderAndClearDropsPending) {
    Gui::MessageQueue queue;
    Gui::Message original("First", "x");
    queue.Post(original);
    original.getVariables().setBool("late", true); // the queue holds its own copy
    queue.Post(Gui::Message("Second"));
    queue.Post(Gui::Message("Third"));
    Gui::Message out;
    ASSERT_TRUE(queue.TakeFirst(out));
    EXPECT_TRUE(out.is("First", "x"));
    EXPECT_FALSE(out.getVariables().Has("late"));
    ASSERT_TRUE(queue.TakeFirst(out));
    EXPECT_TRUE(out.is("Second"));
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    // A failed take returns false and leaves its output argument alone, so out still holds the
    // message taken before the clear.
    EXPECT_FALSE(queue.TakeFirst(out));
    EXPECT_TRUE(out.is("Second"));
}

TEST(KeyMessages, KeyPressCarriesTheDecimalCodeAndOnlyEscapeAndEnterAreQueued) {
    EXPECT_TRUE(Gui::KeyPressMessage('A').is("KeyPress", "65"));
    EXPECT_TRUE(Gui::KeyPressMessage(233).is("KeyPress", "233"));
    Gui::MessageQueue queue;
    // A refused key returns false and adds nothing: of the four codes tried, 13 and 27 alone leave
    // a message, in that order.
    EXPECT_FALSE(Gui::PostKeyCommand(queue, 'a'));
    EXPECT_FALSE(Gui::PostKeyCommand(queue, 8));
    EXPECT_TRUE(Gui::PostKeyCommand(queue, 13));
    EXPECT_TRUE(Gui::PostKeyCommand(queue, 27));
    Gui::Message out;
    ASSERT_TRUE(queue.TakeFirst(out));
    EXPECT_TRUE(out.is("Enter", ""));
    ASSERT_TRUE(queue.TakeFirst(out));
    EXPECT_TRUE(out.is("Escape", ""));
    EXPECT_TRUE(queue.Empty());
}
