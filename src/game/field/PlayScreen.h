#pragma once

#include "core/ScreenSize.h"
#include "game/field/ClickBonus.h"

namespace Field {

// Where the parts of the play screen stand, in screen pixels with y upwards (as the field
// receives the pointer). The rules, the input and the drawing share these.
namespace PlayScreen {

// The play area right of the panel; a level's cells are centred in it, and so are the
// field's announcements.
constexpr int kPlayAreaLeft = 274;
constexpr int kPlayAreaWidth = Core::kScreenWidth - kPlayAreaLeft;
constexpr int kPlayAreaCentreX = kPlayAreaLeft + kPlayAreaWidth / 2;
constexpr int kPlayAreaCentreY = Core::kScreenHeight / 2;

// The sun at the lower left: the top left of its picture, the picture's size, and the circle
// about its centre in which a press or the pointer finds it.
constexpr int kSunLeft = 90;
constexpr int kSunTop = 67;
constexpr int kSunSize = 100;
constexpr float kSunHitRadius = 45.0f;

// The click-bonus buttons of the panel: the top left of each and its icon frame.
struct SlotPlace {
    int x;
    int y;
    int frame;
};
constexpr PerClickBonus<SlotPlace> kSlotPlaces{{{{207, 51, 0}, {32, 52, 3}, {33, 143, 2}, {206, 143, 1}}}};

// The Menu button in the upper right corner. A press right of and above the menu area never
// reaches the field; one on the button itself does not cut the end-of-level count short.
constexpr int kMenuAreaLeft = 700; // both exclusive
constexpr int kMenuAreaBottom = 560;
constexpr int kMenuButtonLeft = 712; // both inclusive
constexpr int kMenuButtonBottom = Core::kScreenHeight - 33;

// The heights of the level's intro titles (the country, the stage line, "go") and of the
// hurry-up warning, all centred on the play area.
constexpr int kCountryTitleY = 400;
constexpr int kStageTitleY = 330;
constexpr int kGoTitleY = 260;
constexpr int kHurryUpY = 50;

// The two torches of the second country's backdrop.
constexpr int kTorchLeftX = 312;
constexpr int kTorchRightX = 765;
constexpr int kTorchY = 78;

} // namespace PlayScreen
} // namespace Field
