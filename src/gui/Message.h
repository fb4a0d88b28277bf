#pragma once

#include "gui/VariableSet.h"

#include <cstdint>
#include <string>

namespace Gui {

// What widgets report, what scripts and the engine tell widgets, and what queries answer.
// A report carries the widget's name as publisher and the event as data; a command carries the
// command as publisher and its argument in data or in the integer parameter.
class Message {
public:
    Message() = default;
    explicit Message(std::string publisher) : publisher_(std::move(publisher)) {}
    Message(std::string publisher, std::string data)
        : publisher_(std::move(publisher)), data_(std::move(data)) {}
    Message(std::string publisher, int32_t integerParam)
        : publisher_(std::move(publisher)), integerParam_(integerParam) {}
    Message(std::string publisher, std::string data, int32_t integerParam)
        : publisher_(std::move(publisher)), data_(std::move(data)), integerParam_(integerParam) {}

    bool Is(const std::string& name) const { return publisher_ == name; }
    bool Is(const std::string& name, const std::string& data) const {
        return publisher_ == name && data_ == data;
    }

    const std::string& Publisher() const { return publisher_; }
    const std::string& Data() const { return data_; }
    int32_t IntegerParam() const { return integerParam_; }
    // The message's own set, so a sender can fill it before sending.
    VariableSet& Variables() { return variables_; }
    const VariableSet& Variables() const { return variables_; }

private:
    std::string publisher_;
    std::string data_;
    int32_t integerParam_ = 0;
    VariableSet variables_;
};

} // namespace Gui
