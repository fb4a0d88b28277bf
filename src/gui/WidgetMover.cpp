#include "gui/WidgetMover.h"

#include "core/ScreenSize.h"
#include "core/Services.h"
#include "gui/Screen.h"
#include "gui/VariableSet.h"
#include "gui/Widget.h"

namespace Core {

std::unique_ptr<IController> WidgetMover::Create(VariableSet& parameters) {
    Widget* widget = parameters.getWidget("Widget");
    Point to = parameters.getPoint("To");
    bool popLayer = parameters.getBool("PopLayer");
    return std::make_unique<WidgetMover>(widget, to, popLayer);
}

WidgetMover::WidgetMover(Widget* widget, const Point& to, bool popLayer)
    : widget_(widget), to_(to), popLayer_(popLayer) {
    if (widget_) {
        from_ = Point(widget_->AbsX(), Core::kScreenHeight - widget_->AbsY());
    }
}

void WidgetMover::Update(float dt) {
    if (widget_) {
        Point p(from_.x + int(float(to_.x - from_.x) * progress_),
                from_.y + int(float(to_.y - from_.y) * progress_));
        widget_->SetPosition(p);
    }
    progress_ += dt;
}

bool WidgetMover::IsFinished() {
    if (progress_ < 1.0f) {
        return false;
    }
    if (widget_) {
        widget_->SetPosition(to_);
    }
    if (popLayer_ && services().screen) {
        services().screen->popLayer();
    }
    return true;
}

} // namespace Core
