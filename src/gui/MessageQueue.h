#pragma once

#include "gui/Message.h"

#include <cstddef>
#include <deque>

namespace Gui {

// Reports posted by widgets, drained in order by the active layer once per frame and
// dropped whenever the active layer changes.
class MessageQueue {
public:
    void Post(const Message& message) { messages_.push_back(message); }
    // Removes the first message into `out`; false when the queue is empty.
    bool TakeFirst(Message& out);
    void Clear() { messages_.clear(); }
    bool Empty() const { return messages_.empty(); }
    size_t Size() const { return messages_.size(); }

private:
    std::deque<Message> messages_;
};

// The one queue the whole GUI shares.
MessageQueue& messageQueue();

} // namespace Gui
