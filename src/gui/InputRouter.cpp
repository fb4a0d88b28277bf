#include "gui/InputRouter.h"

#include "gui/KeyMessages.h"
#include "gui/Widget.h"

namespace Gui {

void InputRouter::Register(Widget* widget) {
    if (widget) {
        widgets_[widget->Name()] = widget;
    }
}

void InputRouter::MouseDown(const Core::Point& point) {
    for (auto& [name, widget] : widgets_) {
        if (widget->Parent()) {
            continue;
        }
        if (widget->Children().empty()) {
            widget->MouseDown(point);
            continue;
        }
        bool taken = false;
        for (Widget* child : widget->Children()) {
            if (child->MouseDown(point)) {
                taken = true;
            }
        }
        if (!taken) {
            widget->MouseDown(point);
        }
    }
}

void InputRouter::MouseDoubleClick(const Core::Point& point) {
    for (auto& [name, widget] : widgets_) {
        widget->MouseDoubleClick(point);
    }
}

void InputRouter::MouseUp(const Core::Point& point) {
    for (auto& [name, widget] : widgets_) {
        widget->MouseUp(point);
    }
}

void InputRouter::MouseMove(const Core::Point& point) {
    for (auto& [name, widget] : widgets_) {
        widget->MouseMove(point);
    }
}

void InputRouter::KeyPress(int character) {
    const Message message = KeyPressMessage(character);
    for (auto& [name, widget] : widgets_) {
        widget->AcceptMessage(message);
    }
}

} // namespace Gui
