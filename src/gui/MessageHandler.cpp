/*
 * Passes a layer's messages to a script function by name; without a script host they are dropped.
 */
#include "gui/MessageHandler.h"

#include "core/Services.h"
#include "gui/Message.h"
#include "gui/ScriptCalls.h"

namespace Gui {

void MessageHandler::Handle(const Message&) {}

void ScriptHandler::Handle(const Message& message) {
    if (ScriptCalls* script = Core::services().script) {
        script->CallFunction(function_, message);
    }
}

} // namespace Gui
