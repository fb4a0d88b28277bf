#pragma once

#include "game/field/FieldModel.h"

namespace Field {

// Sets up states of the field that play would take many steps to reach. The model and its parts
// name it as a friend; only tests use it.
struct FieldStateAccess {
    struct Parts {
        Flags& flags;
        Selection& selection;
        Pointer& pointer;
        Scoring& scoring;
        Falls& falls;
        Hints& hints;
        Sun& sun;
        LevelClock& clock;
        LevelStart& levelStart;
        Display& display;
        TipBox& tipBox;
        DemoState& demo;
        HelpState& help;
        std::vector<int>& artefactPieces;
    };
    static Parts Of(FieldModel& f) {
        return {f.flags_,     f.selection_,   f.pointer_,     f.scoring_,       f.falls_,
                f.hints_,     f.sun_,         f.clock_,       f.levelStart_,    f.display_,
                f.tips_.box_, f.demo_.state_, f.help_.state_, f.artefactPieces_};
    }
};

} // namespace Field

namespace FieldTest {

// The field's state to set a test up with, as writable as the model's own rules have it.
inline Field::FieldStateAccess::Parts Mutable(Field::FieldModel& field) {
    return Field::FieldStateAccess::Of(field);
}

} // namespace FieldTest
