#pragma once

#include <cstddef>
#include <vector>

namespace Screens {

// The light that runs along the voyage on the travel map. Markers are counted in map order
// from the first level of the first country. A run lights marker i with brightness
// clamp(8t - i/16, 0, 1) as its clock t goes from 0 to 1; between runs the path waits.
class MapLightPath {
public:
    enum class State { kIdle, kRunning };
    enum class Kind { kAhead, kAll }; // ahead: only the current level and those after it light up

    static constexpr float kRunSpeed = 0.2f;    // a run takes 5 s
    static constexpr float kPauseSpeed = 5.0f;  // 0.2 s between runs
    static constexpr float kResumeSpeed = 0.3f; // the wait after a pause
    static constexpr float kLightLow = 0.1f;    // the band in which the running light stands
    static constexpr float kLightHigh = 0.3f;

    // What one step asks of the map.
    struct Step {
        std::vector<int> stars; // markers to put a star on
        int lightMarker = -1;   // the last marker in the light's band, or -1
        bool runEnded = false;
    };

    // One brightness per marker, all dark.
    void Resize(size_t markers);
    size_t Size() const { return brightness_.size(); }

    // Idle again, dark, with the first wait (random, about 3.4 to 10 s), or the short wait
    // when the path was paused.
    void StartOver();
    // Stays idle until the next StartOver, which then waits only briefly.
    void Pause() { paused_ = true; }
    bool Paused() const { return paused_; }

    // Advances one frame. `current` is the current level's marker (-1 for none); `starred`
    // marks which markers get a star. The step's vectors are reused from frame to frame.
    void Update(float dt, int current, const std::vector<bool>& starred, Step& step);

    State GetState() const { return state_; }
    Kind GetKind() const { return kind_; }
    float Clock() const { return t_; }
    float Speed() const { return speed_; }
    float Brightness(size_t i) const { return brightness_[i]; }
    // Brightness eased down instead of dropping at once, for drawing.
    float Glow(size_t i) const { return glow_[i]; }

    // Starts a run at once (tests, and the scripts' wish for a light).
    void StartRun(Kind kind);

private:
    void Light(int current, const std::vector<bool>& starred, Step& step);

    std::vector<float> brightness_;
    std::vector<float> glow_;
    std::vector<bool> starDone_;
    State state_ = State::kIdle;
    Kind kind_ = Kind::kAhead;
    float t_ = 0.0f;
    float speed_ = 0.1f;
    bool paused_ = false;
};

} // namespace Screens
