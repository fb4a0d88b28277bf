/*
 * Adds up frame times while no layer is active; a single frame with one resets the sum.
 */
#include "app/ScreenWatch.h"

#include "gui/ScreenStack.h"

namespace App {

bool ScreenWatch::ShowsAScreen() const {
    return screen_.Active() != nullptr;
}

bool ScreenWatch::FrameWithoutScreen(float dt) {
    withoutFor_ = ShowsAScreen() ? 0.0f : withoutFor_ + dt;
    return withoutFor_ >= kGraceSeconds;
}

} // namespace App
