/*
 * Builds widgets from XML elements through a map of creator functions keyed by element name, and
 * holds the readers for the layout conventions those elements share. Creators have to be
 * registered before Create is called, since an unknown name yields null. The readers start from a
 * default or the caller's value and let an attribute replace it.
 */
#include "gui/WidgetFactory.h"

#include "core/DataFile.h"
#include "core/ScreenSize.h"
#include "gui/GUIManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Gui {

// emplace leaves an existing entry untouched, so a second creator for the same name is dropped and
// the result is false.
bool WidgetFactory::Register(const std::string& type, Creator creator) {
    return creators_.emplace(type, std::move(creator)).second;
}

std::unique_ptr<Widget> WidgetFactory::Create(const pugi::xml_node& element) const {
    auto it = creators_.find(element.name());
    if (it == creators_.end() || !element.attribute("name")) {
        return nullptr;
    }
    return it->second(element);
}

namespace WidgetFile {

Core::Point ReadPosition(const pugi::xml_node& element) {
    Core::Point p;
    pugi::xml_node position = element.child("position");
    Core::ReadAttr(position, "x", p.x);
    Core::ReadAttr(position, "y", p.y);
    return p;
}

void ReadCaption(const pugi::xml_node& element, std::string& text, Core::Point& textPosition) {
    if (pugi::xml_node caption = element.child("text")) {
        text = ResolveText(caption.child_value());
    }
    pugi::xml_node position = element.child("textPosition");
    Core::ReadAttr(position, "x", textPosition.x);
    Core::ReadAttr(position, "y", textPosition.y);
}

Core::Color ReadColor(const pugi::xml_node& colorElement) {
    int r = 255, g = 255, b = 255, a = 255;
    Core::ReadAttr(colorElement, "r", r);
    Core::ReadAttr(colorElement, "g", g);
    Core::ReadAttr(colorElement, "b", b);
    Core::ReadAttr(colorElement, "a", a);
    return Core::Color(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a));
}

void ReadFlag(const pugi::xml_node& element, const char* name, bool& value) {
    Core::ReadAttr(element, name, value);
}

int ParseDecimal(const std::string& text) {
    // strtol stops at the first character that is not a digit, so "12px" gives 12. Where long is
    // wider than int, the clamp keeps the cast in range: "3000000000" becomes 2147483647.
    long value = std::strtol(text.c_str(), nullptr, 10);
    return int(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Place(Widget& widget, const Core::Point& filePosition) {
    // File y runs down from the top while the widget's y runs up from the bottom, so with a height
    // of 600 a file y of 100 becomes 500.
    widget.SetAbsolute(filePosition.x, Core::kScreenHeight - filePosition.y);
    widget.SetRelative(widget.AbsX(), widget.AbsY());
}

} // namespace WidgetFile

} // namespace Gui
