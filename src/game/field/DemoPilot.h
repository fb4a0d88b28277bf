#pragma once

#include "effects/SplinePath.h"
#include "game/field/ClickBonus.h"

#include <vector>

namespace Field {

class FieldModel;

// One planned movement of the demo's cursor: straight from a start to an end point, ending in
// a click there.
struct DemoPath {
    Effects::SplinePath x;
    Effects::SplinePath y;
    float speed = 1; // paths per second
};

// The field playing a level by itself with a cursor of its own.
struct DemoState {
    bool running = false;   // a demo was started and not yet stopped
    float overlayAlpha = 0; // the black cover the field fades in from
    std::vector<DemoPath> paths;
    int pathIndex = 0;
    float pathProgress = 0; // 0..1 along the path; below 0 a pause before it
    int cursorX = 400;      // screen point, y up
    int cursorY = 300;
};

// Demo play: sets up a random level of a country and plays it by itself with a cursor of its
// own, for the default profile only, until it is stopped. The clock holds, the level never
// ends and no tip shows meanwhile.
class DemoPilot {
public:
    explicit DemoPilot(FieldModel& field) : field_(field) {}
    DemoPilot(const DemoPilot&) = delete;
    DemoPilot& operator=(const DemoPilot&) = delete;

    void Run(int stage);
    void Stop();
    // The demo's part of the observer's frame.
    void Frame(float dt);
    // Plans the cursor paths of the next action in place of the old plan; none when the field
    // offers no move.
    void PlanAction();

    const DemoState& State() const { return state_; }

private:
    // The cursor along the current path; a path's end clicks there.
    void FollowPath(float dt);
    // The plans of an action: a click bonus's slot and a chip it acts on (false when none may
    // be struck), or a swap, from the cursor's point.
    bool PlanSlotUse(ClickBonus bonus, float fromX, float fromY);
    void PlanMove(float fromX, float fromY);
    // A point near the middle of a cell.
    void NearCentre(int cx, int cy, float& x, float& y) const;

    friend struct FieldStateAccess; // tests set states up through it

    FieldModel& field_;
    DemoState state_;
};

} // namespace Field
