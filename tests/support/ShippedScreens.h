#pragma once

#include "support/InputScript.h"

// Window positions (y downwards) of the shipped screens' controls, as data/gui places them.
namespace TestSupport::Shipped {

constexpr Spot kPlay{400, 231};
// The player's name plate under the title: a press opens the player chooser.
constexpr Spot kChoosePlayer{400, 140};
constexpr Spot kOptions{400, 291};
// How to play, then Quit last.
constexpr Spot kHelp{400, 351};
constexpr Spot kQuit{400, 411};
constexpr Spot kOptionsBack{400, 518};
// The travel map's buttons, and the window position of a map marker at (x, y) of the level
// map (y upwards there).
constexpr Spot kMapSetSail{720, 510};
constexpr Spot kMapMenu{720, 560};
constexpr Spot MapMarker(int x, int y) {
    return Spot{x, 600 - y};
}
// The play screen's Menu button and the leave-level dialog it opens.
constexpr Spot kGameMenu{730, 32};
constexpr Spot kLeaveYes{446, 397};
constexpr Spot kLeaveNo{616, 397};
// Ok under the lose-a-life and game-over messages.
constexpr Spot kEndScreenOk{540, 397};
// The middle of the story scene window: a click there skips the scene.
constexpr Spot kSceneWindow{400, 282};
// The main menu's Credits and Gallery buttons, left of Options and How to play.
constexpr Spot kCredits{170, 291};
constexpr Spot kGallery{170, 351};

} // namespace TestSupport::Shipped
