#pragma once

#include "game/screens/splash/MediaText.h"
#include "gui/FrameDriver.h"
#include "gui/Widget.h"

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Core {
class ControllerManager;
}

namespace Screens {

// Shows the text of "mediaText.xml" as a media text centred on (400, 200), playing from the
// moment the widget is made. Without a readable file it shows nothing.
class SplashMediaText : public Gui::Widget {
public:
    static constexpr const char* kFile = "mediaText.xml";

    SplashMediaText(std::string name, const pugi::xml_node& element);
    // With an explicit file and controller manager (tests).
    SplashMediaText(std::string name, const std::string& file, Core::ControllerManager& controllers);
    ~SplashMediaText() override;

    void Draw() override;

    MediaText& Text() { return text_; }
    const MediaText& Text() const { return text_; }

private:
    void Init(const std::string& file, Core::ControllerManager* controllers);

    MediaText text_;
    Gui::FrameLink frames_;
};

} // namespace Screens
