#pragma once

#include "gui/FrameDriver.h"
#include "gui/Widget.h"

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Screens {

// An invisible widget that notices when its layer has been on top with the pointer still and
// no button held for a while, and then posts (its name, "idle") once; the layer's script
// decides what follows (the main menu starts demo play). Any movement starts the wait again.
class IdleWatch : public Gui::Widget {
public:
    // `seconds` (default 30) is the wait.
    IdleWatch(std::string name, const pugi::xml_node& element);
    ~IdleWatch() override;

    // One frame: dt seconds passed and the pointer is at `pointer` (held: a button is down)
    // while the watch's layer `onTop` or not. True when the wait has just run out.
    bool Advance(float dt, bool onTop, const Core::Point& pointer, bool held);
    // "Reset" starts the wait again (the script sends it when it comes back to the layer).
    void AcceptMessage(const Gui::Message& message) override;
    float Seconds() const { return seconds_; }

private:
    // Reads where the pointer is and whether the layer is on top, and posts "idle" when due.
    void FrameUpdate(float dt);

    float seconds_ = 30;
    float idle_ = 0;
    bool fired_ = false;
    bool seenPointer_ = false;
    Core::Point last_;
    Gui::FrameLink frames_;
};

} // namespace Screens
