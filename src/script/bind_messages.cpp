// Script classes Color, Point, Message and VariableSet.

#include "gui/Message.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Script {

// Describes the values that scripts build and pass to the engine: colours, points, variable sets
// and messages. A script can fill a VariableSet and hand it to the controller factory, or make a
// Message and query it with the methods bound here. Widget is opened here without methods, and
// other binding functions add theirs under the same name.
void BindMessages(lua_State* L) {
    // Widgets are engine objects; scripts hold them by reference. Their methods join this
    // class where the widget base is bound.
    Class<Gui::Widget>(L, "Widget");

    // The argument count tells the two constructors apart: Color(255, 0, 0) takes the three-value
    // form and Color(255, 0, 0, 128) the four-value one.
    Class<Core::Color>(L, "Color")
        .Constructors({
            Ctor<Core::Color, uint8_t, uint8_t, uint8_t, uint8_t>(),
            Ctor<Core::Color, uint8_t, uint8_t, uint8_t>(),
        });
    Class<Core::Point>(L, "Point").Constructors({Ctor<Core::Point, int32_t, int32_t>()});

    Class<Gui::VariableSet>(L, "VariableSet")
        .Constructors({Ctor<Gui::VariableSet>()})
        .Method("getBool", {Fn<&Gui::VariableSet::getBool>()})
        .Method("getInt", {Fn<&Gui::VariableSet::getInt>()})
        .Method("getFloat", {Fn<&Gui::VariableSet::getFloat>()})
        .Method("getString", {Fn<&Gui::VariableSet::getString>()})
        .Method("getColor", {Fn<&Gui::VariableSet::getColor>()})
        .Method("getPoint", {Fn<&Gui::VariableSet::getPoint>()})
        .Method("getWidget", {Fn<&Gui::VariableSet::getWidget>()})
        .Method("setBool", {Fn<&Gui::VariableSet::setBool>()})
        .Method("setInt", {Fn<&Gui::VariableSet::setInt>()})
        .Method("setFloat", {Fn<&Gui::VariableSet::setFloat>()})
        .Method("setString", {Fn<&Gui::VariableSet::setString>()})
        .Method("setColor", {Fn<&Gui::VariableSet::setColor>()})
        .Method("setPoint", {Fn<&Gui::VariableSet::setPoint>()})
        .Method("setWidget", {Fn<&Gui::VariableSet::setWidget>()});

    // Two constructors take two arguments, so the count alone cannot choose: Message("a", "b") and
    // Message("a", 5) differ only in the type of the second. The casts below name one signature
    // each, since a bare &Message::is would be ambiguous. For getVariables the cast asks for the
    // non-const form, which returns a modifiable reference.
    Class<Gui::Message>(L, "Message")
        .Constructors({
            Ctor<Gui::Message, std::string>(),
            Ctor<Gui::Message, std::string, std::string>(),
            Ctor<Gui::Message, std::string, int32_t>(),
            Ctor<Gui::Message, std::string, std::string, int32_t>(),
        })
        .Method("is",
                {
                    Fn<static_cast<bool (Gui::Message::*)(const std::string&) const>(&Gui::Message::is)>(),
                    Fn<static_cast<bool (Gui::Message::*)(const std::string&, const std::string&) const>(
                        &Gui::Message::is)>(),
                })
        .Method("getPublisher", {Fn<&Gui::Message::getPublisher>()})
        .Method("getData", {Fn<&Gui::Message::getData>()})
        .Method("getIntegerParam", {Fn<&Gui::Message::getIntegerParam>()})
        .Method("getVariables",
                {Fn<static_cast<Gui::VariableSet& (Gui::Message::*)()>(&Gui::Message::getVariables)>()});
}

} // namespace Script
