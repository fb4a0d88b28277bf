#pragma once

#include "gui/FrameDriver.h"
#include "gui/Widget.h"

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Core {
class ControllerManager;
}

namespace Screens {

// Ends a splash picture: once the layer's script says the picture is shown ("View"), a mouse
// release or three seconds of waiting report ("Panel", "press"), just as a press on the
// picture would. The three seconds are counted over the widget's whole life, so only the
// first three seconds of waiting end by themselves.
class SplashWait : public Gui::Widget {
public:
    static constexpr float kWaitSeconds = 3.0f;

    SplashWait(std::string name, const pugi::xml_node& element);
    // With an explicit controller manager (tests).
    SplashWait(std::string name, Core::ControllerManager& controllers);
    ~SplashWait() override;

    void AcceptMessage(const Gui::Message& message) override;
    void MouseUp(const Core::Point& point) override;
    void Draw() override {}

    bool Waiting() const { return waiting_; }
    float Clock() const { return clock_; }
    // The controller's step: counts while waiting and ends the wait at three seconds.
    void Update(float dt);
    bool Done() const { return clock_ >= kWaitSeconds && !waiting_; }

private:
    void Init(Core::ControllerManager* controllers);
    void End();

    bool waiting_ = false;
    float clock_ = 0;
    Gui::FrameLink frames_;
};

} // namespace Screens
