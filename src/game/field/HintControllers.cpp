/*
 * Shows a hint on the field and carries out the recolouring of a field, each object being stepped
 * by Update and polled through IsFinished. The light and the dotted frame run for a given time,
 * though the frame stays on while the tip box is open. The reshuffle settles the new kinds in its
 * constructor, puts the old ones back on the squares and then reveals the new ones cell by cell.
 * Its ending happens inside IsFinished, so polling it changes the field.
 */
#include "game/field/HintControllers.h"

#include "core/Random.h"
#include "game/field/SquareKind.h"

#include <algorithm>
#include <cmath>

namespace Field {

// ---- SquareLight ----

SquareLight::SquareLight(FieldModel& field, SquarePtr square, float duration)
    : FieldController(field, "SquareLight"), square_(std::move(square)),
      speed_(duration > 0 ? 1.0f / duration : 1.0f) {
    if (Lightable()) {
        square_->animation.Play(kFirstLitFrame, kLastLitFrame, true);
    }
}

SquareLight::~SquareLight() {
    // Tested afresh here: a chip selected or turned into another family since the hint began keeps
    // whatever animation it has now.
    if (Lightable()) {
        square_->animation.Rest();
    }
}

bool SquareLight::Lightable() const {
    return square_ && SquareKind::IsOrdinary(square_->kind) && !square_->selected;
}

void SquareLight::Update(float dt) {
    progress_ += dt * speed_;
}

// ---- SimpleFrame ----

SimpleFrame::SimpleFrame(FieldModel& field, float x, float y, float w, float h, float duration)
    : FieldEffect(field, "SimpleFrame", 2, duration > 0 ? 1.0f / duration : 1.0f), x_(x), y_(y), w_(w), h_(h),
      clock_(float(Core::Rand() % 101)) {}

int SimpleFrame::DotCount() const {
    // The perimeter over the spacing: a 100 by 50 frame gives 300 / 4 = 75 dots.
    return int(2 * (w_ + h_)) / kDotSpacing;
}

void SimpleFrame::Update(float dt) {
    FieldModel* field = Field();
    clock_ += dt;
    if (progress_ < 1.0f) {
        Advance(dt, speed_);
    } else if (field && !field->Tips().Box().open) {
        // Fades from 1 to 0 in about a third of a second, starting only when the time is up and
        // the tip box is closed.
        alpha_ -= 3 * dt;
    }
}

bool SimpleFrame::IsFinished() {
    return finished_ || alpha_ <= 0 || !Field();
}

// ---- Reshuffle ----

Reshuffle::Reshuffle(FieldModel& field, float speed, int centreX, int centreY, float delay)
    : FieldController(field, "Reshuffle"), speed_(speed) {
    // Negative progress is the delay still to run; the field is already blocked meanwhile and
    // shows its old kinds.
    progress_ = -delay;
    field.SetBlocked(true, "Reshuffle::Reshuffle");
    field.SetReshuffleRunning(true);
    field.RebuildKindGrid();
    // Taken before Recolour, whose refill replaces the kinds this copy must preserve.
    oldKinds_ = field.Kinds();
    Recolour(centreX, centreY);
}

void Reshuffle::Recolour(int centreX, int centreY) {
    FieldModel& field = **link_;
    CellLayout& layout = field.MutableLayout();
    std::vector<Cell> wereEmpty;
    for (int x = 0; x < field.Columns(); ++x) {
        for (int y = 0; y < field.Rows(); ++y) {
            if (!layout.Exists(x, y)) {
                continue;
            }
            int kind = oldKinds_[x][y];
            int family = SquareKind::Family(kind);
            int value = 1;
            if (kind < 0) {
                // Zero holds only during the refill; the cell gets the ordinary value 1 back
                // afterwards.
                value = 0;
                wereEmpty.push_back({x, y});
            } else if (SquareKind::IsOrdinary(kind)) {
                value = 1;
            } else if (family == SquareKind::Locked || family == SquareKind::DoubleLocked ||
                       family == SquareKind::Ice || family == SquareKind::FixedLocked ||
                       family == SquareKind::FixedDoubleLocked) {
                value = family;
            } else if (family == SquareKind::Stone) {
                value = SquareKind::Stone;
            } else {
                value = kind; // trash, pick-ups and artefact pieces as they are
            }
            layout.Set(x, y, value);
        }
    }
    field.FillField();
    for (const Cell& cell : wereEmpty) {
        layout.Set(cell.x, cell.y, 1);
    }
    for (const SquarePtr& square : field.Squares()) {
        Entry entry;
        entry.square = square;
        entry.newKind = square->kind;
        int old = oldKinds_[square->x][square->y];
        // The square wears its old kind until the wave reaches it; one with no old kind shows its
        // new kind at once.
        if (old >= 0) {
            square->kind = old;
        }
        float d = std::sqrt(float((square->x - centreX) * (square->x - centreX) +
                                  (square->y - centreY) * (square->y - centreY)));
        // Farther cells start lower and so light later. A cell 3 across and 4 up from the centre
        // has d = 5 and starts between -75 and -109.
        entry.light = -float(Core::Rand() % 35) - 15 * std::floor(d);
        entries_.push_back(entry);
    }
}

Reshuffle::~Reshuffle() {
    if (FieldModel* field = Field(); field && !ended_) {
        field->SetReshuffleRunning(false);
    }
}

void Reshuffle::Update(float dt) {
    FieldModel* field = Field();
    if (!field) {
        return;
    }
    if (progress_ < 0) {
        progress_ += dt;
        return;
    }
    if (phase_ < 3.14159f) {
        // Swells from 2 to 4 and back as the phase runs to pi, in about 1.6 seconds.
        field->SetCellGlow((std::sin(phase_) + 1) * 2);
        phase_ += 2 * dt;
    } else {
        field->SetCellGlow(2);
    }
    for (Entry& entry : entries_) {
        entry.light += speed_ * dt;
        // The kind changes at 64, while the light is still rising towards 255.
        if (entry.light >= 64) {
            entry.square->kind = entry.newKind;
        }
        field->SetCellLight(entry.square->x, entry.square->y, int(std::clamp(entry.light, 0.0f, 255.0f)));
    }
}

bool Reshuffle::IsFinished() {
    FieldModel* field = Field();
    if (finished_ || !field) {
        return true;
    }
    if (progress_ < 0) {
        return false;
    }
    for (const Entry& entry : entries_) {
        if (entry.light < 255) {
            return false;
        }
    }
    // Set first so that the destructor does not clear the running flag a second time.
    ended_ = true;
    field->SetReshuffleRunning(false);
    field->SetBlocked(false, "Reshuffle::~Reshuffle");
    field->CheckNoMoves();
    return true;
}

} // namespace Field
