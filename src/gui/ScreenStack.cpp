/*
 * Keeps the active layer, the covered layers, the input router and the message queue in step.
 * Push, SetActive and a Pop that finds a layer finish in Refresh, which rebuilds the router and
 * drops queued reports, while removing a covered layer disturbs neither. Layers are plain pointers
 * that are not deleted here, so a layer has to be taken out before it is destroyed.
 */
#include "gui/ScreenStack.h"

#include "core/EventTrace.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "gui/GUIManager.h"
#include "gui/InputRouter.h"
#include "gui/Layer.h"
#include "gui/MessageQueue.h"
#include "gui/SolidRect.h"
#include "render/RenderDevice.h"

#include <iterator>

namespace Gui {

namespace {

constexpr uint32_t kPauseVeil = 0xAF000000;

} // namespace

ScreenStack::ScreenStack(InputRouter& router, MessageQueue& queue) : router_(router), queue_(queue) {}

void ScreenStack::Push(Layer* layer) {
    // Null is not stacked: pushing A, then null, then B leaves only A below B, and a Pop returns
    // to A.
    if (active_) {
        stack_.push_back(active_);
    }
    active_ = layer;
    Refresh();
}

void ScreenStack::Pop() {
    if (stack_.empty()) {
        return;
    }
    active_ = stack_.back();
    stack_.pop_back();
    Refresh();
}

void ScreenStack::Remove(Layer* layer) {
    if (!layer) {
        return;
    }
    if (active_ == layer) {
        Pop();
        return;
    }
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if (*it == layer) {
            // The base of a reverse iterator lies one past its element, hence the extra step: for
            // the top of three layers it yields index 2. The erase invalidates the iterator, so
            // the loop ends here.
            stack_.erase(std::next(it).base());
            return;
        }
    }
}

void ScreenStack::Refresh() {
    router_.Clear();
    if (active_) {
        active_->RegisterWidgets(router_);
        Core::TraceEvent("layer " + active_->Name());
    }
    router_.MoveToPointer();
    // Cleared last, so that reports caused by registering widgets or moving the pointer go too.
    queue_.Clear();
}

void ScreenStack::SetActive(Layer* layer) {
    active_ = layer;
    Refresh();
}

void ScreenStack::Clear() {
    stack_.clear();
    active_ = nullptr;
}

void ScreenStack::DispatchMessages() {
    if (active_) {
        active_->DispatchMessages(queue_);
    } else {
        // With no layer to read them, reports would otherwise pile up and reach the next one.
        queue_.Clear();
    }
}

void ScreenStack::Draw() {
    for (Layer* layer : stack_) {
        if (layer) {
            layer->Draw();
        }
    }
    if (active_) {
        active_->Draw();
    }
    // An unset query counts as not paused; calling an empty std::function would throw.
    if (paused_ && paused_()) {
        DrawPauseVeil();
    }
}

void ScreenStack::DrawPauseVeil() {
    Render::RenderDevice* device = Render::Device();
    if (!device) {
        return;
    }
    device->SetColor(kPauseVeil);
    DrawUntexturedRect(0, 0, float(Core::kScreenWidth), float(Core::kScreenHeight));
    device->SetColor(0xFFFFFFFF);
    std::string caption;
    if (GUIManager* gui = Core::services().gui) {
        caption = gui->String("Pause");
    }
    GuiFonts::DrawText("Letter", 400, 300, caption, 1.0f, 2);
}

// Covers the stacked layers only and leaves the active layer's group alone. A layer stacked twice
// is released twice.
void ScreenStack::ReleaseStackGroups() {
    for (Layer* layer : stack_) {
        if (layer && release_) {
            release_(layer->Name());
        }
    }
}

void ScreenStack::UploadGroup(const std::string& group) {
    if (upload_) {
        upload_(group);
    }
}

void ScreenStack::SetResourceGroupActions(GroupAction upload, GroupAction release) {
    upload_ = std::move(upload);
    release_ = std::move(release);
}

std::string ScreenStack::ActiveName() const {
    return active_ ? active_->Name() : std::string();
}

} // namespace Gui
