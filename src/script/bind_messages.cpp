// Script classes Color, Point, Message and VariableSet.

#include "gui/Message.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Script {

// Registers the value types that scripts build themselves, along with the bare Widget class.
// Widget comes first so that its name exists before VariableSet, whose getWidget and setWidget
// deal in widgets.
void BindMessages(lua_State* L) {
    // Widgets are engine objects; scripts hold them by reference. Their methods join this
    // class where the widget base is bound.
    Class<Gui::Widget>(L, "Widget");

    // The two forms differ in argument count: four channel values or three. Each channel is a
    // uint8_t, so its range is 0 to 255.
    Class<Core::Color>(L, "Color")
        .Constructors({
            Ctor<Core::Color, uint8_t, uint8_t, uint8_t, uint8_t>(),
            Ctor<Core::Color, uint8_t, uint8_t, uint8_t>(),
        });
    Class<Core::Point>(L, "Point").Constructors({Ctor<Core::Point, int32_t, int32_t>()});

    // A script can create an empty set and fill it. Each of the seven value types has its own
    // getter and setter, so the script picks the type by the method name, such as setInt followed
    // by getInt.
    Class<Gui::VariableSet>(L, "VariableSet")
        .Constructors({Ctor<Gui::VariableSet>()})
        .Method("getBool", {Fn<&Gui::VariableSet::GetBool>()})
        .Method("getInt", {Fn<&Gui::VariableSet::GetInt>()})
        .Method("getFloat", {Fn<&Gui::VariableSet::GetFloat>()})
        .Method("getString", {Fn<&Gui::VariableSet::GetString>()})
        .Method("getColor", {Fn<&Gui::VariableSet::GetColor>()})
        .Method("getPoint", {Fn<&Gui::VariableSet::GetPoint>()})
        .Method("getWidget", {Fn<&Gui::VariableSet::GetWidget>()})
        .Method("setBool", {Fn<&Gui::VariableSet::SetBool>()})
        .Method("setInt", {Fn<&Gui::VariableSet::SetInt>()})
        .Method("setFloat", {Fn<&Gui::VariableSet::SetFloat>()})
        .Method("setString", {Fn<&Gui::VariableSet::SetString>()})
        .Method("setColor", {Fn<&Gui::VariableSet::SetColor>()})
        .Method("setPoint", {Fn<&Gui::VariableSet::SetPoint>()})
        .Method("setWidget", {Fn<&Gui::VariableSet::SetWidget>()});

    // Two constructors take two arguments and differ only in the second, a string or an integer,
    // so argument count alone cannot choose between them. The casts on Is and Variables are needed
    // because the address of an overloaded method is ambiguous without one. For Variables the cast
    // picks the non-const form, which returns a reference to a set that can be modified.
    Class<Gui::Message>(L, "Message")
        .Constructors({
            Ctor<Gui::Message, std::string>(),
            Ctor<Gui::Message, std::string, std::string>(),
            Ctor<Gui::Message, std::string, int32_t>(),
            Ctor<Gui::Message, std::string, std::string, int32_t>(),
        })
        .Method("is",
                {
                    Fn<static_cast<bool (Gui::Message::*)(const std::string&) const>(&Gui::Message::Is)>(),
                    Fn<static_cast<bool (Gui::Message::*)(const std::string&, const std::string&) const>(
                        &Gui::Message::Is)>(),
                })
        .Method("getPublisher", {Fn<&Gui::Message::Publisher>()})
        .Method("getData", {Fn<&Gui::Message::Data>()})
        .Method("getIntegerParam", {Fn<&Gui::Message::IntegerParam>()})
        .Method("getVariables",
                {Fn<static_cast<Gui::VariableSet& (Gui::Message::*)()>(&Gui::Message::Variables)>()});
}

} // namespace Script
