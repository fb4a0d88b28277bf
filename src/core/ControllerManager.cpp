#include "core/ControllerManager.h"

#include <utility>

namespace Core {

ControllerManager::~ControllerManager() {
    Clear();
}

void ControllerManager::AddController(std::unique_ptr<IController> controller) {
    if (!controller)
        return;
    pending_.push_back(std::move(controller));
    dirty_ = true;
}

void ControllerManager::Commit() {
    dirty_ = false;
    // Controllers added by a zero step wait for the next commit, like any other addition.
    committing_.swap(pending_);
    for (auto& controller : committing_)
        controller->Update(0.0f);
    for (auto& controller : committing_)
        active_.push_back(std::move(controller));
    committing_.clear();
}

void ControllerManager::Update(float dt) {
    DeleteFinished();
    // By index: a controller may reach back into the manager (add, finish by name) while it runs.
    for (size_t i = 0; i < active_.size(); ++i) {
        IController* controller = active_[i].get();
        if (controller->Finished())
            continue;
        if (controller->IsFinished())
            controller->SetFinished(true);
        else if (!controller->Paused())
            controller->Update(dt);
    }
    DeleteFinished();
}

void ControllerManager::DeleteFinished() {
    // Moved aside first and deleted once the list is consistent again, so a destructor that
    // reaches back into the manager sees no half-edited list. The aside list keeps its capacity.
    size_t kept = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        if (active_[i]->Finished())
            graveyard_.push_back(std::move(active_[i]));
        else
            active_[kept++] = std::move(active_[i]);
    }
    active_.resize(kept);
    graveyard_.clear();
}

void ControllerManager::FinishByName(const std::string& name) {
    for (auto& controller : active_)
        if (controller->Name() == name)
            controller->SetFinished(true);
}

void ControllerManager::PauseByName(const std::string& name) {
    for (auto& controller : active_)
        if (controller->Name() == name)
            controller->SetPaused(true);
}

void ControllerManager::ResumeByName(const std::string& name) {
    for (auto& controller : active_)
        if (controller->Name() == name)
            controller->SetPaused(false);
}

void ControllerManager::Clear() {
    for (auto& controller : active_)
        graveyard_.push_back(std::move(controller));
    for (auto& controller : pending_)
        graveyard_.push_back(std::move(controller));
    active_.clear();
    pending_.clear();
    dirty_ = false;
    graveyard_.clear();
}

} // namespace Core
