#include "gui/WidgetFactory.h"

#include "core/DataFile.h"
#include "core/ScreenSize.h"
#include "gui/GUIManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Core {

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

Point ReadPosition(const pugi::xml_node& element) {
    Point p;
    pugi::xml_node position = element.child("position");
    ReadAttr(position, "x", p.x);
    ReadAttr(position, "y", p.y);
    return p;
}

void ReadCaption(const pugi::xml_node& element, std::string& text, Point& textPosition) {
    if (pugi::xml_node caption = element.child("text")) {
        text = ResolveText(caption.child_value());
    }
    pugi::xml_node position = element.child("textPosition");
    ReadAttr(position, "x", textPosition.x);
    ReadAttr(position, "y", textPosition.y);
}

Color ReadColor(const pugi::xml_node& colorElement) {
    int r = 255, g = 255, b = 255, a = 255;
    ReadAttr(colorElement, "r", r);
    ReadAttr(colorElement, "g", g);
    ReadAttr(colorElement, "b", b);
    ReadAttr(colorElement, "a", a);
    return Color(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a));
}

void ReadFlag(const pugi::xml_node& element, const char* name, bool& value) {
    ReadAttr(element, name, value);
}

int ParseDecimal(const std::string& text) {
    long value = std::strtol(text.c_str(), nullptr, 10);
    return int(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Place(Widget& widget, const Point& filePosition) {
    widget.SetAbsolute(filePosition.x, Core::kScreenHeight - filePosition.y);
    widget.SetRelative(widget.AbsX(), widget.AbsY());
}

} // namespace WidgetFile

} // namespace Core
