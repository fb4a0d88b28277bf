#pragma once

#include "core/Color.h"
#include "core/Point.h"
#include "gui/Widget.h"
#include "gui/WidgetTexture.h"

#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace Gui {

// Makes widgets from GUI file elements by type name (the element name).
class WidgetFactory {
public:
    using Creator = std::function<std::unique_ptr<Widget>(const pugi::xml_node& element)>;

    // The first registration of a name wins; returns whether this one was taken.
    bool Register(const std::string& type, Creator creator);
    bool IsRegistered(const std::string& type) const { return creators_.count(type) != 0; }
    // Null for an unregistered type or an element without "name".
    std::unique_ptr<Widget> Create(const pugi::xml_node& element) const;

    // The usual creator: a widget of type T built from its name and element.
    template <class T> static Creator Of() {
        return [](const pugi::xml_node& element) -> std::unique_ptr<Widget> {
            pugi::xml_attribute name = element.attribute("name");
            if (!name) {
                return nullptr;
            }
            return std::make_unique<T>(name.value(), element);
        };
    }

private:
    std::map<std::string, Creator> creators_;
};

// Registers the generic widget types that exist in this module.
void RegisterBasicWidgets(WidgetFactory& factory);

// The conventions shared by widget elements.
namespace WidgetFile {

// "position" x and y, 0 when absent.
Core::Point ReadPosition(const pugi::xml_node& element);
// "r", "g", "b", "a", each 255 when absent.
Core::Color ReadColor(const pugi::xml_node& colorElement);
// Sets the bool when the attribute is present ("true" or "1" mean true).
void ReadFlag(const pugi::xml_node& element, const char* name, bool& value);
// A decimal integer at the start of a text (0 when there is none), limited to the int range.
int ParseDecimal(const std::string& text);
// A labelled control's caption: the "text" child by the set-text rule and the "textPosition"
// x and y; each left as it is when absent.
void ReadCaption(const pugi::xml_node& element, std::string& text, Core::Point& textPosition);
// Places a widget at its file position (y from the top of the screen, or of its parent).
void Place(Widget& widget, const Core::Point& filePosition);

} // namespace WidgetFile

} // namespace Gui
