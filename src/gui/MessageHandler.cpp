#include "gui/MessageHandler.h"

#include "core/Services.h"
#include "gui/Message.h"
#include "gui/ScriptCalls.h"

namespace Core {

void MessageHandler::Handle(const Message&) {}

void ScriptHandler::Handle(const Message& message) {
    if (ScriptCalls* script = services().script) {
        script->CallFunction(function_, message);
    }
}

} // namespace Core
