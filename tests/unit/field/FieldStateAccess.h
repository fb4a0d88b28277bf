#pragma once

#include "game/field/FieldModel.h"

namespace Field {

// Sets up states of the field that play would take many steps to reach: the parts of the field
// name it as a friend.
struct FieldStateAccess {
    static TipBox& Box(FieldModel& field) { return field.Tips().box_; }
    static HelpState& Help(FieldModel& field) { return field.Help().state_; }
};

} // namespace Field
