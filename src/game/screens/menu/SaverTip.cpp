/*
 * Advances the tip's clock while the tip is shown, and clears both flag and clock when its time is
 * over.
 */
#include "game/screens/menu/SaverTip.h"

#include "game/state/GameInfo.h"

namespace Screens {

void SaverTip::Update(float dt, Game::GameInfo* info) {
    if (!shown_) {
        return;
    }
    clock_ += dt;
    // Hide moves the clock to 10.51, just past this window, so a tip dismissed before 7 seconds
    // does not set the flag.
    if (clock_ >= kSeenFrom && clock_ <= kLeave) {
        if (info) {
            info->SetShowSSTip(true);
        }
    }
    if (clock_ >= kEnd) {
        shown_ = false;
        clock_ = 0;
    }
}

} // namespace Screens
