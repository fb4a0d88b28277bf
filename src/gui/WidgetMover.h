#pragma once

#include "core/Controller.h"
#include "core/Point.h"

#include <memory>

namespace Core {

class VariableSet;
class Widget;

// Moves a widget (and its direct children) to a point in one second. Points are given with
// y from the top of the screen.
class WidgetMover : public IController {
public:
    // Reads "Widget" and "To" (required) and "PopLayer" (absent means false).
    static std::unique_ptr<IController> Create(VariableSet& parameters);
    WidgetMover(Widget* widget, const Point& to, bool popLayer);

    void Update(float dt) override;
    bool IsFinished() override;

private:
    Widget* widget_;
    Point from_;
    Point to_;
    bool popLayer_;
};

} // namespace Core
