#pragma once

#include "core/Color.h"
#include "core/Point.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

namespace Gui {

class Widget;

// The order is the tag value and must not change.
enum class VariableKind { Bool = 0, Int = 1, Float = 2, String = 3, Color = 4, Point = 5, Widget = 6 };

const char* KindName(VariableKind kind);

// Raised by a typed read of a value that holds another kind.
class BadGet : public std::runtime_error {
public:
    BadGet(const std::string& name, VariableKind stored, VariableKind requested);
};

// One tagged value; a default one is the bool false. A widget value never owns the widget.
class Variable {
public:
    Variable() = default;
    explicit Variable(bool value) : value_(value) {}
    explicit Variable(int32_t value) : value_(value) {}
    explicit Variable(float value) : value_(value) {}
    explicit Variable(std::string value) : value_(std::move(value)) {}
    explicit Variable(const char* value) : value_(std::string(value)) {}
    explicit Variable(const Core::Color& value) : value_(value) {}
    explicit Variable(const Core::Point& value) : value_(value) {}
    explicit Variable(Widget* value) : value_(value) {}

    VariableKind Kind() const { return VariableKind(value_.index()); }

    // Null when the value is of another kind.
    template <class T> const T* If() const { return std::get_if<T>(&value_); }

    bool operator==(const Variable& o) const { return value_ == o.value_; }

private:
    std::variant<bool, int32_t, float, std::string, Core::Color, Core::Point, Widget*> value_{false};
};

} // namespace Gui
