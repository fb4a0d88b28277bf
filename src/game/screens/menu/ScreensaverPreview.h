#pragma once

#include "gui/FrameDriver.h"
#include "gui/Widget.h"
#include "gui/WidgetTexture.h"

#include <array>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Core {
class ControllerManager;
}

namespace Screens {

// The screensaver preview: four shots, each shown for five seconds in colour, fading through
// black and white into the next. A press on it is reported ("press"), so the menu can offer the
// screensaver.
class ScreensaverPreview : public Gui::Widget {
public:
    static constexpr int kShots = 4;
    static constexpr float kPace = 0.2f; // of a shot per second

    ScreensaverPreview(std::string name, const pugi::xml_node& element);
    // With an explicit controller manager (tests).
    ScreensaverPreview(std::string name, Core::ControllerManager& controllers);
    ~ScreensaverPreview() override;

    bool MouseDown(const Core::Point& point) override;
    void Draw() override;
    void AcceptMessage(const Gui::Message& message) override;
    void Update(float dt);

    int Current() const { return current_; }
    int Next() const { return next_; }
    float Clock() const { return clock_; }

private:
    void Init(Core::ControllerManager* controllers);

    std::array<Gui::TextureRef, kShots> colour_;
    std::array<Gui::TextureRef, kShots> greys_;
    int current_ = 0;
    int next_ = 1;
    float clock_ = 0;
    Gui::FrameLink frames_;
};

} // namespace Screens
