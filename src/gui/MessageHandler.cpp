#include "gui/MessageHandler.h"

#include "app/Services.h"
#include "gui/Message.h"
#include "script/ScriptHost.h"

namespace Core {

void MessageHandler::Handle(const Message&) {}

void ScriptHandler::Handle(const Message& message) {
    if (ScriptHost* script = services().script) {
        script->CallFunction(function_, message);
    }
}

} // namespace Core
