#pragma once

#include "core/Controller.h"
#include "core/Point.h"

#include <memory>

namespace Gui {

class VariableSet;
class Widget;

// Moves a widget (and its direct children) to a point in one second. Points are given with
// y from the top of the screen.
class WidgetMover : public Core::IController {
public:
    // Reads "Widget" and "To" (required) and "PopLayer" (absent means false).
    static std::unique_ptr<Core::IController> Create(VariableSet& parameters);
    WidgetMover(Widget* widget, const Core::Point& to, bool popLayer);

    void Update(float dt) override;
    bool IsFinished() override;

private:
    Widget* widget_;
    Core::Point from_;
    Core::Point to_;
    bool popLayer_;
};

} // namespace Gui
