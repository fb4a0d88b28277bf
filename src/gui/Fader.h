#pragma once

#include "core/Color.h"
#include "core/Controller.h"

#include <memory>
#include <string>

namespace Gui {

class VariableSet;
class Widget;

// Fades a widget's colour (and its direct children's) to a target in half a second.
class Fader : public Core::IController {
public:
    static constexpr float kSpeed = 2.0f;

    // Reads "Widget" and "To" (required), "PopLayer" and "EndHandler" (optional).
    static std::unique_ptr<Core::IController> Create(VariableSet& parameters);
    Fader(Widget* widget, const Core::Color& to, bool popLayer, std::string endHandler);

    void Update(float dt) override;
    bool IsFinished() override;

    // Channel by channel from + (to - from) * t, the difference truncated towards zero.
    static Core::Color Interpolate(const Core::Color& from, const Core::Color& to, float t);

private:
    Widget* widget_;
    Core::Color from_;
    Core::Color to_;
    bool popLayer_;
    std::string endHandler_;
};

// Calls a Lua global function without arguments; errors are logged by the script host.
void CallScriptHandler(const std::string& function);

} // namespace Gui
