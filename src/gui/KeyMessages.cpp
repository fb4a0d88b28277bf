/*
 * Turns character codes into messages: KeyPressMessage builds one for direct delivery, whereas
 * PostKeyCommand queues a command for Escape or Enter and leaves the queue untouched for other
 * codes.
 */
#include "gui/KeyMessages.h"

#include "gui/MessageQueue.h"

#include <string>

namespace Gui {

Message KeyPressMessage(int characterCode) {
    return Message("KeyPress", std::to_string(characterCode));
}

bool PostKeyCommand(MessageQueue& queue, int characterCode) {
    if (characterCode == kEscapeCharacter) {
        queue.Post(Message("Escape"));
        return true;
    }
    if (characterCode == kEnterCharacter) {
        queue.Post(Message("Enter"));
        return true;
    }
    return false;
}

} // namespace Gui
