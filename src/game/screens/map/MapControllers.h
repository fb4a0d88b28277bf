#pragma once

#include "core/Controller.h"
#include "effects/SplinePath.h"

#include <memory>
#include <vector>

namespace Screens {

class MapScreen;

// The map's animations, each bound to its map through a shared link: when the map goes, they
// end.

// The flag's journey from one point to another: it fades in on the way and lands on the
// current level's marker. A press on the map ends it at once.
class FlagMover : public Core::IController {
public:
    FlagMover(std::shared_ptr<MapScreen*> map, float fromX, float fromY, float toX, float toY,
              float speed = 1.0f);
    void Update(float dt) override;
    bool IsFinished() override;

private:
    void Land();

    std::shared_ptr<MapScreen*> map_;
    float fromX_, fromY_, toX_, toY_;
    float speed_;
    float t_ = 0.0f;
    int journey_ = 0;
    bool started_ = false;
};

// A lost game: the country's progress is taken back at once, then the flag runs back over
// the markers won in that country, each bursting as the flag leaves it.
class DestroyCountryProgress : public Core::IController {
public:
    static constexpr float kSecondsPerMarker = 0.6f;

    explicit DestroyCountryProgress(std::shared_ptr<MapScreen*> map);
    void Update(float dt) override;
    bool IsFinished() override;

private:
    std::shared_ptr<MapScreen*> map_;
    Effects::SplinePath xs_, ys_;
    int country_ = -1;
    float speed_ = 0.0f;
    float t_ = 0.0f;
    int burst_ = 0; // points that have burst
    bool started_ = false;
};

// The end of a cycle: the title rises out of the sea with ripples around it, then the
// progress of the whole voyage dissolves (CycleFinishing).
class VoyageEndTitle : public Core::IController {
public:
    static constexpr float kSpeed = 0.5f; // 2 s
    static constexpr int kRipples = 5;

    explicit VoyageEndTitle(std::shared_ptr<MapScreen*> map);
    void Update(float dt) override;
    bool IsFinished() override;

private:
    std::shared_ptr<MapScreen*> map_;
    Effects::SplinePath scale_{0.8f, 0.9f, 1.0f};
    Effects::SplinePath alpha_{0.0f, 32.0f, 64.0f, 255.0f};
    float t_ = 0.0f;
    bool started_ = false;
};

// Every marker of the map, one after another from the first, glows and bursts in its
// country's colour; the first marker, where the next cycle begins, keeps its glow. Then the
// flag goes home to the current level.
class CycleFinishing : public Core::IController {
public:
    static constexpr float kStagger = 0.08f; // between two markers

    explicit CycleFinishing(std::shared_ptr<MapScreen*> map);
    void Update(float dt) override;
    bool IsFinished() override;

private:
    struct MarkerClock {
        float clock = 0.0f;
        bool done = false;
    };
    std::shared_ptr<MapScreen*> map_;
    std::vector<MarkerClock> clocks_;
    float speed_ = 1.0f;
    bool started_ = false;
};

} // namespace Screens
