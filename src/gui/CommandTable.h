#pragma once

#include "gui/Message.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Gui {

class Widget;

// The commands a widget takes, by name, in one table: what a widget understands is read in one
// place, and a command it does not know is logged instead of lost.
template <class W> class CommandTable {
public:
    using Handler = void (*)(W& widget, const Message& message);
    struct Entry {
        const char* name;
        Handler run;
    };

    CommandTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    // Runs the message's command; an unknown one is logged (see LogUnknownCommand).
    void Run(W& widget, const Message& message) const {
        for (const Entry& entry : entries_) {
            if (message.Publisher() == entry.name) {
                entry.run(widget, message);
                return;
            }
        }
        LogUnknownCommand(widget, message);
    }

    bool Takes(const std::string& command) const {
        for (const Entry& entry : entries_) {
            if (command == entry.name) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<Entry> entries_;
};

// A note in the log naming the widget and the command it does not take. Key presses are handed
// to every widget of a layer and are not commands, so they are never logged.
void LogUnknownCommand(const Widget& widget, const Message& message);

} // namespace Gui
