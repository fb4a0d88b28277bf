#pragma once

#include "core/Controller.h"
#include "game/field/FieldModel.h"

#include <string>

namespace Field {

// A controller of the play field, named by the field's name, "_" and its type, so the field
// finishes, pauses and resumes its kind by name. It reaches the field through the field's link
// and does nothing once the field is gone.
class FieldController : public Core::IController {
public:
    FieldController(FieldModel& field, const std::string& type);
    const std::string& Type() const { return type_; }

protected:
    FieldModel* Field() const { return *link_; }
    // A negative progress is a delay that passes at rate 1; then progress grows at the speed.
    void Advance(float dt, float speed);

    FieldModel::Link link_;
    std::string type_;
};

// A field controller the field draws: it sits in the field's effect list for its whole life.
class FieldEffect : public FieldController {
public:
    FieldEffect(FieldModel& field, const std::string& type, int drawLayer = 2, float speed = 1.0f);
    ~FieldEffect() override;

    void Update(float dt) override { Advance(dt, speed_); }
    bool IsFinished() override { return finished_ || progress_ >= 1.0f || !Field(); }
    // The drawing pass hook; the field calls it for layers 1, 2 and 3 in turn.
    virtual void Draw() {}

    int DrawLayer() const { return drawLayer_; }
    float Speed() const { return speed_; }

protected:
    int drawLayer_;
    float speed_;
};

} // namespace Field
