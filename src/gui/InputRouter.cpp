/*
 * Delivers mouse and keyboard input to registered widgets in name order. Presses go through the
 * widget tree by hand, while releases and moves rely on parents forwarding them and on a per-pass
 * mark that prevents repeats. The widget pointers are not owned, so the map must be cleared before
 * those widgets are destroyed.
 */
#include "gui/InputRouter.h"

#include "gui/KeyMessages.h"
#include "gui/Widget.h"

namespace Gui {

// A second widget of the same name replaces the first, which then gets no more input.
void InputRouter::Register(Widget* widget) {
    if (widget) {
        widgets_[widget->Name()] = widget;
    }
}

void InputRouter::MouseDown(const Core::Point& point) {
    for (auto& [name, widget] : widgets_) {
        // Children are reached through their parent below; without this skip they would be offered
        // the press twice.
        if (widget->Parent()) {
            continue;
        }
        if (widget->Children().empty()) {
            widget->MouseDown(point);
            continue;
        }
        bool taken = false;
        // The loop does not stop at the first taker, so overlapping children can each take the
        // same press.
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

// Every widget takes the release and the move once per pass: the trees first, each from its
// top, so a child follows its parent's new place, then any widget no parent forwarded them to.
void InputRouter::MouseUp(const Core::Point& point) {
    // One pass spans both loops, so the second can tell which widgets the first has already
    // reached.
    Widget::InputPass pass;
    for (auto& [name, widget] : widgets_) {
        if (!widget->Parent() && widget->FirstUpOfPass()) {
            widget->MouseUp(point);
        }
    }
    for (auto& [name, widget] : widgets_) {
        if (widget->FirstUpOfPass()) {
            widget->MouseUp(point);
        }
    }
}

void InputRouter::MouseMove(const Core::Point& point) {
    Widget::InputPass pass;
    for (auto& [name, widget] : widgets_) {
        if (!widget->Parent() && widget->FirstMoveOfPass()) {
            widget->MouseMove(point);
        }
    }
    // This catches, for example, a child whose parent did not forward the move.
    for (auto& [name, widget] : widgets_) {
        if (widget->FirstMoveOfPass()) {
            widget->MouseMove(point);
        }
    }
}

void InputRouter::KeyPress(int character) {
    const Message message = KeyPressMessage(character);
    for (auto& [name, widget] : widgets_) {
        widget->AcceptMessage(message);
    }
}

} // namespace Gui
