#include "autoplay/FieldPlanner.h"

#include "core/ScreenSize.h"
#include "game/field/FieldModel.h"
#include "game/field/MatchFinder.h"

namespace Autoplay {

// A first planner: any swap that makes a line.
FieldAction FieldPlanner::Plan(const Field::FieldModel& field) {
    Field::KindGrid grid = field.Kinds();
    std::vector<Field::Move> moves = Field::FindMoves(grid, field.Columns(), field.Rows());
    FieldAction action;
    if (moves.empty()) {
        return action;
    }
    seed_ = seed_ * 1664525u + 1013904223u;
    const Field::Move& m = moves[(seed_ >> 8) % moves.size()];
    action.kind = FieldAction::Kind::Swap;
    action.clicks.push_back(
        {int(field.CellCentreX(m.x1)), Core::kScreenHeight - int(field.CellCentreY(m.y1))});
    action.clicks.push_back(
        {int(field.CellCentreX(m.x2)), Core::kScreenHeight - int(field.CellCentreY(m.y2))});
    return action;
}

} // namespace Autoplay
