#pragma once

#include <string>

namespace Gui {

class Message;

// Receives the messages of a layer. The base handler ignores them all.
class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual void Handle(const Message& message);
};

// Hands each message to a Lua global function; a script error is logged and the message
// counts as handled.
class ScriptHandler : public MessageHandler {
public:
    explicit ScriptHandler(std::string function) : function_(std::move(function)) {}
    void Handle(const Message& message) override;
    const std::string& Function() const { return function_; }

private:
    std::string function_;
};

} // namespace Gui
