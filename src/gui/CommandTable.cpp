/*
 * Logs the widget's name and the message's publisher, the field a command table matches as the
 * command name, unless it is "KeyPress".
 */
#include "gui/CommandTable.h"

#include "core/Log.h"
#include "core/Services.h"
#include "gui/Widget.h"

namespace Gui {

void LogUnknownCommand(const Widget& widget, const Message& message) {
    if (message.Publisher() == "KeyPress") {
        return;
    }
    Core::log().WriteLabelled("Unknown command", "DarkRed",
                              widget.Name() + " does not take \"" + message.Publisher() + "\"");
}

} // namespace Gui
