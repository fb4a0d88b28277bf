#pragma once

#include "core/Point.h"

namespace Gui {

// A framed box with its lower-left corner at (x, y), drawn in the current colour from the
// nine-band texture "#ToolTip_Ramka" with its two ornaments. Draws nothing while the texture
// is not declared.
void DrawTooltipFrame(float x, float y, float w, float h);

// The bobbing arrow "#ToolTip_Strelka" with its shadow at the point, turned by `angle`
// degrees; `phase` advances by 1 for one bob.
void DrawPointerArrow(const Core::Point& at, float phase, float angle);

} // namespace Gui
