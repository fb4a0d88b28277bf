/*
 * Hands messages out oldest first, from one queue built on first use; an empty queue leaves `out`
 * untouched.
 */
#include "gui/MessageQueue.h"

#include <utility>

namespace Gui {

bool MessageQueue::TakeFirst(Message& out) {
    if (messages_.empty())
        return false;
    out = std::move(messages_.front());
    messages_.pop_front();
    return true;
}

MessageQueue& messageQueue() {
    static MessageQueue queue;
    return queue;
}

} // namespace Gui
