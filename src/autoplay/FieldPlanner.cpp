#include "autoplay/FieldPlanner.h"

#include "game/field/FieldModel.h"

namespace Autoplay {

FieldAction FieldPlanner::Plan(const Field::FieldModel&) {
    return {};
}

} // namespace Autoplay
