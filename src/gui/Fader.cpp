/*
 * Blends a widget's colour from the one it had at construction to a target, update by update.
 * Create reads the parameters and builds the controller, Update sets the colour, and IsFinished
 * both answers and carries out the closing steps. It must therefore not be asked again once it has
 * said true, or the pop and the script call would happen twice.
 */
#include "gui/Fader.h"

#include "core/Services.h"
#include "gui/InputRouter.h"
#include "gui/ScreenStack.h"
#include "gui/ScriptCalls.h"
#include "gui/VariableSet.h"
#include "gui/Widget.h"

namespace Gui {

void CallScriptHandler(const std::string& function) {
    if (ScriptCalls* script = Core::services().script) {
        script->CallFunction(function);
    }
}

std::unique_ptr<Core::IController> Fader::Create(VariableSet& parameters) {
    Widget* widget = parameters.GetWidget("Widget");
    Core::Color to = parameters.GetColor("To");
    bool popLayer = parameters.Has("PopLayer") && parameters.GetBool("PopLayer");
    std::string endHandler =
        parameters.Has("EndHandler") ? parameters.GetString("EndHandler") : std::string();
    return std::make_unique<Fader>(widget, to, popLayer, endHandler);
}

Fader::Fader(Widget* widget, const Core::Color& to, bool popLayer, std::string endHandler)
    : widget_(widget), to_(to), popLayer_(popLayer), endHandler_(std::move(endHandler)) {
    if (widget_) {
        from_ = widget_->GetColor();
    }
}

Core::Color Fader::Interpolate(const Core::Color& from, const Core::Color& to, float t) {
    // The sum is done in int because the difference can be negative: 200 to 100 at t = 0.255 gives
    // -25.5, cut to -25, so 175.
    auto channel = [t](uint8_t a, uint8_t b) { return uint8_t(int(a) + int(float(int(b) - int(a)) * t)); };
    return Core::Color(channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b),
                       channel(from.a, to.a));
}

void Fader::Update(float dt) {
    if (widget_) {
        widget_->SetColor(Interpolate(from_, to_, progress_));
    }
    progress_ += dt * kSpeed;
}

bool Fader::IsFinished() {
    if (progress_ < 1.0f) {
        return false;
    }
    if (popLayer_ && Core::services().screen) {
        Core::services().screen->Pop();
    }
    if (!endHandler_.empty()) {
        CallScriptHandler(endHandler_);
    }
    // Update sets the colour before it advances the progress, so the exact target is set here.
    if (widget_) {
        widget_->SetColor(to_);
    }
    if (Core::services().router) {
        Core::services().router->MoveToPointer();
    }
    return true;
}

} // namespace Gui
