#pragma once

#include "gui/Message.h"

namespace Gui {

class MessageQueue;

constexpr int kEnterCharacter = 13;
constexpr int kEscapeCharacter = 27;

// "KeyPress" with the character code in decimal as data, handed to every widget of the
// active layer.
Message KeyPressMessage(int characterCode);

// Escape and Enter are also queued for the layer's handler, after the "KeyPress" delivery;
// returns whether the character was one of them.
bool PostKeyCommand(MessageQueue& queue, int characterCode);

} // namespace Gui
