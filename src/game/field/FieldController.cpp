/*
 * Ties controllers to their field through a link, and enters effects in the field's register for
 * as long as they live.
 */
#include "game/field/FieldController.h"

namespace Field {

FieldController::FieldController(FieldModel& field, const std::string& type)
    : link_(field.GetLink()), type_(type) {
    SetName(field.ControllerName(type));
}

void FieldController::Advance(float dt, float speed) {
    // Below 0 the progress is a delay in plain time: from -0.5 at speed 2 it waits 0.5, then
    // reaches 1 after another 0.5.
    progress_ += progress_ < 0 ? dt : dt * speed;
}

FieldEffect::FieldEffect(FieldModel& field, const std::string& type, int drawLayer, float speed)
    : FieldController(field, type), drawLayer_(drawLayer), speed_(speed) {
    field.RegisterEffect(this);
}

FieldEffect::~FieldEffect() {
    if (FieldModel* field = Field()) {
        field->UnregisterEffect(this);
    }
}

} // namespace Field
