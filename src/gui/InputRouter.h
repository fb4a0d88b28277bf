#pragma once

#include "core/Point.h"

#include <functional>
#include <map>
#include <string>

namespace Gui {

class Widget;

// The widgets of the active layer that receive the mouse and the keyboard, by name. Points
// arrive with y upwards.
class InputRouter {
public:
    using Map = std::map<std::string, Widget*>;

    void Clear() { widgets_.clear(); }
    void Register(Widget* widget);
    const Map& Widgets() const { return widgets_; }

    // Every top-level widget is offered the press; one with children hands it to them first
    // and takes it itself only when none of them did.
    void MouseDown(const Core::Point& point);
    void MouseDoubleClick(const Core::Point& point);
    void MouseUp(const Core::Point& point);
    void MouseMove(const Core::Point& point);
    // "KeyPress" with the character code to every widget.
    void KeyPress(int character);

    // Where the pointer is now (y upwards), for hover states after a screen change.
    void SetPointerSource(std::function<Core::Point()> source) { pointer_ = std::move(source); }
    Core::Point Pointer() const { return pointer_ ? pointer_() : Core::Point(); }
    void MoveToPointer() { MouseMove(Pointer()); }

    // Which mouse button is held now: widgets that treat the right button or a drag apart ask.
    struct Buttons {
        bool held = false;
        bool right = false; // the right button is the one held (or just pressed)
    };
    void SetButtonSource(std::function<Buttons()> source) { buttons_ = std::move(source); }
    Buttons HeldButtons() const { return buttons_ ? buttons_() : Buttons(); }

private:
    Map widgets_;
    std::function<Core::Point()> pointer_;
    std::function<Buttons()> buttons_;
};

} // namespace Gui
