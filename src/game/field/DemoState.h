#pragma once

#include "effects/SplinePath.h"

#include <vector>

namespace Field {

// One planned movement of the demo's cursor: straight from a start to an end point, ending in
// a click there.
struct DemoPath {
    Effects::SplinePath x;
    Effects::SplinePath y;
    float speed = 1; // paths per second
};

// The field playing a level by itself with a cursor of its own.
struct Demo {
    bool running = false;   // a demo was started and not yet stopped
    float overlayAlpha = 0; // the black cover the field fades in from
    std::vector<DemoPath> paths;
    int pathIndex = 0;
    float pathProgress = 0; // 0..1 along the path; below 0 a pause before it
    int cursorX = 400;      // screen point, y up
    int cursorY = 300;
};

} // namespace Field
