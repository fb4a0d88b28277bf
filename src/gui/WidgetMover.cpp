/*
 * Slides a widget along a straight line as progress_ grows by the elapsed time, then sets the
 * exact end point and may pop a screen layer.
 */
#include "gui/WidgetMover.h"

#include "core/ScreenSize.h"
#include "core/Services.h"
#include "gui/ScreenStack.h"
#include "gui/VariableSet.h"
#include "gui/Widget.h"

namespace Gui {

std::unique_ptr<Core::IController> WidgetMover::Create(VariableSet& parameters) {
    Widget* widget = parameters.GetWidget("Widget");
    Core::Point to = parameters.GetPoint("To");
    bool popLayer = parameters.GetBool("PopLayer");
    return std::make_unique<WidgetMover>(widget, to, popLayer);
}

WidgetMover::WidgetMover(Widget* widget, const Core::Point& to, bool popLayer)
    : widget_(widget), to_(to), popLayer_(popLayer) {
    if (widget_) {
        // Turns y back to counting from the top, the form SetPosition expects.
        from_ = Core::Point(widget_->AbsX(), Core::kScreenHeight - widget_->AbsY());
    }
}

void WidgetMover::Update(float dt) {
    if (widget_) {
        // Offsets lose their fraction: from 10 to 15 at progress 0.5 gives 12.
        Core::Point p(from_.x + int(float(to_.x - from_.x) * progress_),
                      from_.y + int(float(to_.y - from_.y) * progress_));
        widget_->SetPosition(p);
    }
    progress_ += dt;
}

bool WidgetMover::IsFinished() {
    if (progress_ < 1.0f) {
        return false;
    }
    // Progress can step past 1 between updates, so the target is set outright. Every later call
    // would place and pop again, so the caller must stop after the first true.
    if (widget_) {
        widget_->SetPosition(to_);
    }
    if (popLayer_ && Core::services().screen) {
        Core::services().screen->Pop();
    }
    return true;
}

} // namespace Gui
