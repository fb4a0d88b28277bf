#pragma once

#include "core/Controller.h"

#include <memory>
#include <string>
#include <vector>

namespace Core {

// Owns every running controller. New ones wait in a pending list until the main loop
// commits them, so nothing added during an update runs in the frame that added it.
class ControllerManager {
public:
    ControllerManager() = default;
    ~ControllerManager();
    ControllerManager(const ControllerManager&) = delete;
    ControllerManager& operator=(const ControllerManager&) = delete;

    // Takes ownership. Null is ignored.
    void AddController(std::unique_ptr<IController> controller);

    bool IsDirty() const { return dirty_; }
    // Gives each pending controller a zero step, then appends them to the active ones.
    void Commit();
    void Update(float dt);

    // These search the active controllers only, not the pending ones.
    void FinishByName(const std::string& name);
    void PauseByName(const std::string& name);
    void ResumeByName(const std::string& name);

    size_t ActiveCount() const { return active_.size(); }
    size_t PendingCount() const { return pending_.size(); }
    const IController* Active(size_t index) const { return active_[index].get(); }
    // Deletes every controller, active and pending.
    void Clear();

private:
    void DeleteFinished();

    std::vector<std::unique_ptr<IController>> active_;
    std::vector<std::unique_ptr<IController>> pending_;
    std::vector<std::unique_ptr<IController>> committing_;
    std::vector<std::unique_ptr<IController>> graveyard_;
    bool dirty_ = false;
};

} // namespace Core
