#pragma once

namespace Game {
class GameInfo;
}

namespace Screens {

// The screensaver tip of the main menu: when it shows and how far it is through its time. The
// menu's backdrop runs it ("ShowSaverTip", "HideSaverTip", and a first journey's end), the
// "SaverTooltip" widget draws it.
class SaverTip {
public:
    // Timing, seconds.
    static constexpr float kAppear = 1;
    static constexpr float kSeenFrom = 7;
    static constexpr float kLeave = 10.5f;
    static constexpr float kEnd = 11;

    void Show() {
        shown_ = true;
        clock_ = 0;
    }
    // A tip on show leaves now unless it is leaving already.
    void Hide() {
        if (shown_ && clock_ < kLeave) {
            clock_ = kLeave + 0.01f;
        }
    }
    // Once it has been on show long enough the player counts as told.
    void Update(float dt, Game::GameInfo* info);

    bool Shown() const { return shown_; }
    float Clock() const { return clock_; }

private:
    bool shown_ = false;
    float clock_ = 0;
};

} // namespace Screens
