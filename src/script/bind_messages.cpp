// Script classes Color, Point, Message and VariableSet.

#include "gui/Message.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Core::Script {

void BindMessages(lua_State* L) {
    // Widgets are engine objects; scripts hold them by reference. Their methods join this
    // class where the widget base is bound.
    Class<Widget>(L, "Widget");

    Class<Color>(L, "Color")
        .Constructors({
            Ctor<Color, uint8_t, uint8_t, uint8_t, uint8_t>(),
            Ctor<Color, uint8_t, uint8_t, uint8_t>(),
        });
    Class<Point>(L, "Point").Constructors({Ctor<Point, int32_t, int32_t>()});

    Class<VariableSet>(L, "VariableSet")
        .Constructors({Ctor<VariableSet>()})
        .Method("getBool", {Fn<&VariableSet::getBool>()})
        .Method("getInt", {Fn<&VariableSet::getInt>()})
        .Method("getFloat", {Fn<&VariableSet::getFloat>()})
        .Method("getString", {Fn<&VariableSet::getString>()})
        .Method("getColor", {Fn<&VariableSet::getColor>()})
        .Method("getPoint", {Fn<&VariableSet::getPoint>()})
        .Method("getWidget", {Fn<&VariableSet::getWidget>()})
        .Method("setBool", {Fn<&VariableSet::setBool>()})
        .Method("setInt", {Fn<&VariableSet::setInt>()})
        .Method("setFloat", {Fn<&VariableSet::setFloat>()})
        .Method("setString", {Fn<&VariableSet::setString>()})
        .Method("setColor", {Fn<&VariableSet::setColor>()})
        .Method("setPoint", {Fn<&VariableSet::setPoint>()})
        .Method("setWidget", {Fn<&VariableSet::setWidget>()});

    Class<Message>(L, "Message")
        .Constructors({
            Ctor<Message, std::string>(),
            Ctor<Message, std::string, std::string>(),
            Ctor<Message, std::string, int32_t>(),
            Ctor<Message, std::string, std::string, int32_t>(),
        })
        .Method("is",
                {
                    Fn<static_cast<bool (Message::*)(const std::string&) const>(&Message::is)>(),
                    Fn<static_cast<bool (Message::*)(const std::string&, const std::string&) const>(
                        &Message::is)>(),
                })
        .Method("getPublisher", {Fn<&Message::getPublisher>()})
        .Method("getData", {Fn<&Message::getData>()})
        .Method("getIntegerParam", {Fn<&Message::getIntegerParam>()})
        .Method("getVariables", {Fn<static_cast<VariableSet& (Message::*)()>(&Message::getVariables)>()});
}

} // namespace Core::Script
