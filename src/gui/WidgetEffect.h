#pragma once

namespace Gui {

// Something drawn over a widget and advanced elsewhere (the particle effects). The widget
// owns the ones attached to it and draws them translated to its position.
class WidgetEffect {
public:
    virtual ~WidgetEffect() = default;
    virtual void Draw() = 0;
};

} // namespace Gui
