#pragma once

#include "gui/FrameDriver.h"
#include "gui/Widget.h"
#include "gui/WidgetTexture.h"

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Core {
class ControllerManager;
}

namespace Screens {

// A rectangle of moving water: the map's sea texture drawn three times additively, each copy
// drifting its own way with one phase that turns once in 50 seconds.
class Water : public Gui::Widget {
public:
    static constexpr float kPhaseSpeed = 0.02f; // turns per second
    static constexpr float kScale = 3.6f;       // texture repeats over the rectangle

    Water(std::string name, const pugi::xml_node& element);
    // With an explicit controller manager (tests).
    Water(std::string name, const pugi::xml_node& element, Core::ControllerManager& controllers);
    ~Water() override;

    void Draw() override;
    void Update(float dt);
    float Phase() const { return phase_; }

private:
    void Init(const pugi::xml_node& element, Core::ControllerManager* controllers);

    Gui::TextureRef texture_;
    float phase_ = 0;
    Gui::FrameLink frames_;
};

} // namespace Screens
