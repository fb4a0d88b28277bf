#pragma once

#include "autoplay/FieldPlanner.h"
#include "autoplay/FieldWatch.h"
#include "autoplay/PlayReport.h"
#include "platform/Window.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <tuple>

namespace Gui {
class Layer;
class Widget;
} // namespace Gui

namespace Field {
class GameField;
}

namespace Autoplay {

struct PlayerOptions {
    uint32_t seed = 1;
    // > 0: the bot stops once this many countries' artefacts are on the shield; 0: it plays the
    // whole voyage and stops when the first level of the second voyage is ready.
    int countries = 0;
    std::string name = "Autoplay";
};

// The player bot. It looks at what a player sees (the active screen, its widgets, the field's
// chips and clock) and acts only through input events, which the kernel delivers exactly as
// it delivers the window's: pointer moves, presses, releases, keys and typed characters.
class Player {
public:
    static constexpr float kScreenPatience = 60.0f; // game seconds a screen may leave it waiting
    static constexpr int kTriesPerLevel = 5;

    explicit Player(PlayerOptions options);

    // The kernel asks before each frame until the answer is false; the first question of a
    // frame lets the bot look at the screen and decide.
    bool Next(long frame, Platform::InputEvent& event);
    // After each frame: its time step and the milliseconds the frame's work took.
    void FrameDone(float dt, float workMs);
    // A line of the event trace ("layer Map", "field ready").
    void Notice(const std::string& line);
    // An error record in the log.
    void NoticeError(const std::string& title, const std::string& text);

    bool Done() const { return done_; }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    // Wall-clock seconds of the whole run, for the report's totals.
    void Finish(double wallSeconds);
    const PlayReport& Report() const { return report_; }

private:
    // Whether the bot did something; a screen it only waits on for too long is a fault.
    enum class Wait { Acted, Waiting };

    void Think(long frame);
    Wait ActOnScreen(const std::string& layer, Gui::Layer& active, long frame);
    Wait PlayField(Field::GameField& field, long frame);
    void WatchField(float dt);
    void EndTry(bool won, bool gameOver);
    void CheckTheEnd();
    void Fail(const std::string& what);
    std::string Where() const;

    // Input, frames apart as a hand makes it.
    void Queue(long frame, Platform::InputEvent::Type type, int code = 0, int x = 0, int y = 0);
    void Click(long frame, WindowPoint at);
    bool ClickWidget(long frame, Gui::Layer& layer, const std::string& name);
    void Type(long frame, const std::string& text);
    static bool Shown(const Gui::Widget* widget);
    static WindowPoint CentreOf(const Gui::Widget& widget);
    Field::GameField* FindField() const;

    PlayerOptions options_;
    FieldPlanner planner_;
    FieldWatch watch_;
    PlayReport report_;

    struct Pending {
        long frame;
        Platform::InputEvent event;
    };
    std::deque<Pending> queue_;
    long thoughtFrame_ = -1;
    long frame_ = 0;
    float gameTime_ = 0;
    float busyUntil_ = 0; // game time before which the bot only watches

    std::string layer_;
    float layerSince_ = 0;
    float lastActed_ = 0;
    std::string frameCause_;
    long texturesSeen_ = 0;
    int64_t pixelsSeen_ = 0;

    bool fieldReady_ = false;
    float readySince_ = 0;
    bool inLevel_ = false;
    int lastSlotCount_ = 0;
    float tipSeenAt_ = -1;
    bool typedName_ = false;
    bool shieldTaking_ = false;
    int artefactsPlaced_ = 0;
    // Tries since the last win, by (voyage, country, level).
    std::map<std::tuple<int, int, int>, int> attempts_;
    std::tuple<int, int, int> tryKey_;
    long tryStartFrame_ = 0;
    float tryStartTime_ = 0;
    int tryStartScore_ = 0;

    bool done_ = false;
    bool closeSent_ = false;
    std::string failure_;
};

} // namespace Autoplay
