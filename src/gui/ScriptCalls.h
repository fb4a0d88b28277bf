#pragma once

#include <string>

namespace Gui {

class Message;

// What the GUI asks of the script host: run the scripts a GUI file includes, and call a
// screen's handler functions. The script host implements it; the program installs it in
// the services, so the GUI never depends on the scripting layer above it.
class ScriptCalls {
public:
    virtual ~ScriptCalls() = default;
    // Each answers whether the script ran without error.
    virtual bool RunFile(const std::string& path) = 0;
    virtual bool CallFunction(const std::string& name) = 0;
    // The message goes to the script as its own copy.
    virtual bool CallFunction(const std::string& name, const Message& argument) = 0;
};

} // namespace Gui
