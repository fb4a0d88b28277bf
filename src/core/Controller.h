#pragma once

#include <string>

namespace Core {

// Something that changes over time: advanced once per frame by the manager until it reports
// that it is done, then deleted by the manager (never by itself).
class IController {
public:
    virtual ~IController() = default;
    virtual void Update(float dt) = 0;
    // Runs the controller's end actions when it answers true.
    virtual bool IsFinished() = 0;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    float Progress() const { return progress_; }
    bool Finished() const { return finished_; }
    void SetFinished(bool finished) { finished_ = finished; }
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

protected:
    std::string name_ = "noname";
    float progress_ = 0.0f;
    bool finished_ = false;
    bool paused_ = false;
};

} // namespace Core
