/*
 * Fades the existing cells in or out as a wave by rewriting their light on each update. The
 * constructor blocks the field and sets the starting light, then Update moves the progress on and
 * Apply passes it through CellLight for each cell. Progress starts at minus the delay and is
 * clamped to 0..1, so the starting light holds until the delay has passed.
 */
#include "game/field/FieldAppearance.h"

#include <algorithm>
#include <cstdlib>

namespace Field {

FieldAppearance::FieldAppearance(FieldModel& field, float speed, int mode, bool out, float delay)
    : FieldEffect(field, "FieldAppearance", 2, speed), mode_(mode), out_(out) {
    progress_ = -delay;
    field.SetBlocked(true, "FieldAppearance::FieldAppearance", ".\\Effect");
    Apply(0);
}

int FieldAppearance::CellLight(float p, int mode, bool out, int x, int y, int columns, int rows) {
    float w = 0;
    switch (mode) {
    case 1:
        w = float(x + y) / float(std::max(1, columns + rows));
        break;
    case 2:
        w = float(x) / float(std::max(1, columns));
        break;
    case 3:
        w = float(columns - x - 1) / float(std::max(1, columns));
        break;
    default:
        w = float(std::abs(columns / 2 - x) + std::abs(rows / 2 - y)) / float(std::max(1, columns + rows));
        break;
    }
    // The 510 spans two full light ranges, so even a cell with w near 1 reaches 255 by p = 1. With
    // w = 0.5 a cell stays dark until p = 0.25 and is full at 0.75.
    float light = out ? 510 - 510 * p - 255 * w : 510 * p - 255 * w;
    return int(std::clamp(light, 0.0f, 255.0f));
}

void FieldAppearance::Apply(float p) {
    FieldModel* field = Field();
    if (!field) {
        return;
    }
    for (int x = 0; x < field->Columns(); ++x) {
        for (int y = 0; y < field->Rows(); ++y) {
            if (field->Layout().Exists(x, y)) {
                field->SetCellLight(x, y, CellLight(p, mode_, out_, x, y, field->Columns(), field->Rows()));
            }
        }
    }
}

void FieldAppearance::Update(float dt) {
    Advance(dt, speed_);
    Apply(std::clamp(progress_, 0.0f, 1.0f));
}

bool FieldAppearance::IsFinished() {
    if (finished_) {
        return true;
    }
    if (progress_ < 1.0f) {
        return false;
    }
    Apply(1);
    return true;
}

} // namespace Field
