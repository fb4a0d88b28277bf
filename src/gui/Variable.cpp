/*
 * Turns variable kinds into text and builds from them the message of a failed typed read.
 */
#include "gui/Variable.h"

namespace Gui {

const char* KindName(VariableKind kind) {
    switch (kind) {
    case VariableKind::Bool:
        return "bool";
    case VariableKind::Int:
        return "int";
    case VariableKind::Float:
        return "float";
    case VariableKind::String:
        return "string";
    case VariableKind::Color:
        return "Color";
    case VariableKind::Point:
        return "Point";
    case VariableKind::Widget:
        return "Widget";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// Reading a string variable "x" as an int gives: bad get: variable "x" holds string, not int.
BadGet::BadGet(const std::string& name, VariableKind stored, VariableKind requested)
    : std::runtime_error("bad get: variable \"" + name + "\" holds " + KindName(stored) + ", not " +
                         KindName(requested)) {}

} // namespace Gui
