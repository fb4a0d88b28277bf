#pragma once

#include <string>
#include <vector>

namespace Core {
class ControllerManager;
}

namespace Field {
class FieldModel;
struct Square;
} // namespace Field

namespace Autoplay {

// Watches the field frame by frame for what a player would notice as broken: a field that
// stays blocked, lines that vanish without their destroy animation, chips that land and then
// fall again with nothing taken away below them, and a sun gauge that does not follow the
// sun's energy.
class FieldWatch {
public:
    static constexpr float kLongestBlock = 30.0f;   // seconds
    static constexpr float kGaugeLag = 5.0f;        // seconds the gauge may trail its energy
    static constexpr float kGaugeTolerance = 0.02f; // of a full gauge
    // Frames for a destroy flight to show up: the chips of a line first fly toward the sun.
    static constexpr int kDestroyWaitFrames = 40;
    static constexpr int kLineSize = 3;

    // A new level: nothing seen yet.
    void Reset();
    // Once a frame while the level runs; the fault seen, or "".
    std::string Frame(const Field::FieldModel& field, const Core::ControllerManager& controllers, float dt);

    float BlockedFor() const { return blockedFor_; }

private:
    std::string CheckDestroyed(const Field::FieldModel& field, const Core::ControllerManager& controllers);
    std::string CheckFalls(const Field::FieldModel& field);
    std::string CheckGauge(const Field::FieldModel& field, float dt);
    static void TakeSquares(const Field::FieldModel& field, std::vector<const Field::Square*>& into);

    bool started_ = false;
    float blockedFor_ = 0;
    size_t lastCount_ = 0;
    int destroyWait_ = -1; // frames left for a destroy animation; -1 while none is awaited
    int lastRunning_ = 0;
    bool changedSinceLanding_ = true; // the first fall deals the level
    bool reshuffled_ = false;
    std::vector<const Field::Square*> landed_;
    std::vector<const Field::Square*> scratch_;
    float gaugeOffFor_ = 0;
    float lastEnergy_ = -1;
};

} // namespace Autoplay
