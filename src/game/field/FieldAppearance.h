#pragma once

#include "game/field/FieldController.h"

namespace Field {

// Lights the cells up (or darkens them) in a wave across the field.
// Wave modes: 1 diagonal from the bottom left, 2 from the left, 3 from the right, 4 from the middle.
class FieldAppearance : public FieldEffect {
public:
    FieldAppearance(FieldModel& field, float speed, int mode, bool out = false, float delay = 0);

    void Update(float dt) override;
    bool IsFinished() override;

    // The light of cell (x, y) at progress p.
    static int CellLight(float p, int mode, bool out, int x, int y, int columns, int rows);

private:
    void Apply(float p);

    int mode_;
    bool out_;
};

} // namespace Field
