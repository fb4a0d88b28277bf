#pragma once

namespace Gui {
class ScreenStack;
} // namespace Gui

namespace App {

// Tells when the game shows no screen: no layer is active, so nothing takes the player's
// input (layers left on the stack are only drawn). A player would look at the start-up
// picture or a frozen picture for ever, so the game ends instead.
class ScreenWatch {
public:
    // Game time a running game may go without a screen: one may go in a frame and its
    // successor come a little later.
    static constexpr float kGraceSeconds = 2.0f;

    explicit ScreenWatch(const Gui::ScreenStack& screen) : screen_(screen) {}

    bool ShowsAScreen() const;
    // Once a frame with its time step: true once the game has been without a screen for
    // kGraceSeconds.
    bool FrameWithoutScreen(float dt);

private:
    const Gui::ScreenStack& screen_;
    float withoutFor_ = 0;
};

} // namespace App
