#include "gui/Message.h"

#include "gui/KeyMessages.h"
#include "gui/MessageQueue.h"

#include <gtest/gtest.h>

using namespace Core;

TEST(Message, FourFormsFillDataAndParameter) {
    struct Case {
        Message message;
        const char* data;
        int param;
    } cases[] = {
        {Message("A"), "", 0},
        {Message("A", "text"), "text", 0},
        {Message("A", 7), "", 7},
        {Message("A", "text", -3), "text", -3},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.message.getPublisher(), "A");
        EXPECT_EQ(c.message.getData(), c.data);
        EXPECT_EQ(c.message.getIntegerParam(), c.param);
        EXPECT_TRUE(c.message.getVariables().Empty());
    }
}

TEST(Message, IsComparesPublisherAndOptionallyData) {
    Message m("B", "press");
    EXPECT_TRUE(m.is("B"));
    EXPECT_TRUE(m.is("B", "press"));
    EXPECT_FALSE(m.is("B", "down"));
    EXPECT_FALSE(m.is("b"));
    EXPECT_FALSE(m.is("press"));
}

TEST(Message, VariablesAreTheMessagesOwnAndCopiedWithIt) {
    Message m("Cmd");
    m.getVariables().setInt("n", 4);
    Message copy = m;
    copy.getVariables().setInt("n", 5);
    EXPECT_EQ(m.getVariables().getInt("n"), 4);
    EXPECT_EQ(copy.getVariables().getInt("n"), 5);
}

TEST(MessageQueue, DeliversInPostingOrderAndClearDropsPending) {
    MessageQueue queue;
    Message original("First", "x");
    queue.Post(original);
    original.getVariables().setBool("late", true); // the queue holds its own copy
    queue.Post(Message("Second"));
    queue.Post(Message("Third"));
    Message out;
    ASSERT_TRUE(queue.TakeFirst(out));
    EXPECT_TRUE(out.is("First", "x"));
    EXPECT_FALSE(out.getVariables().Has("late"));
    ASSERT_TRUE(queue.TakeFirst(out));
    EXPECT_TRUE(out.is("Second"));
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    EXPECT_FALSE(queue.TakeFirst(out));
    EXPECT_TRUE(out.is("Second"));
}

TEST(KeyMessages, KeyPressCarriesTheDecimalCodeAndOnlyEscapeAndEnterAreQueued) {
    EXPECT_TRUE(KeyPressMessage('A').is("KeyPress", "65"));
    EXPECT_TRUE(KeyPressMessage(233).is("KeyPress", "233"));
    MessageQueue queue;
    EXPECT_FALSE(PostKeyCommand(queue, 'a'));
    EXPECT_FALSE(PostKeyCommand(queue, 8));
    EXPECT_TRUE(PostKeyCommand(queue, 13));
    EXPECT_TRUE(PostKeyCommand(queue, 27));
    Message out;
    ASSERT_TRUE(queue.TakeFirst(out));
    EXPECT_TRUE(out.is("Enter", ""));
    ASSERT_TRUE(queue.TakeFirst(out));
    EXPECT_TRUE(out.is("Escape", ""));
    EXPECT_TRUE(queue.Empty());
}
