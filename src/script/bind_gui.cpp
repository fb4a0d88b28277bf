// Script classes Widget (methods), Layer, GUIManager ("GUI") and ScreenImpl (the screen stack, "Screen").

#include "gui/GUIManager.h"
#include "gui/Layer.h"
#include "gui/ScreenStack.h"
#include "gui/Widget.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Script {

// Registers classes only; the objects behind them are published by SetGuiGlobals, which should
// follow this call so that their classes are known.
void BindGui(lua_State* L) {
    // Naming Widget again extends the class already registered under that name rather than
    // starting a new one, so the C++ type and the string must match in each place that adds
    // methods.
    Class<Gui::Widget>(L, "Widget")
        .Method("AcceptMessage", {Fn<&Gui::Widget::AcceptMessage>()})
        .Method("QueryState", {Fn<&Gui::Widget::QueryState>()})
        .Method("setVisible", {Fn<&Gui::Widget::SetVisible>()})
        .Method("setColor", {Fn<&Gui::Widget::SetColor>()});
    // AddEffect joins the class with the effects' bindings.

    Class<Gui::Layer>(L, "Layer").Method("getWidget", {Fn<&Gui::Layer::FindWidget>()});

    Class<Gui::GUIManager>(L, "GUIManager")
        .Method("getLayer", {Fn<&Gui::GUIManager::FindLayer>()})
        .Method("LoadLayers", {Fn<&Gui::GUIManager::LoadLayers>()})
        .Method("LoadText", {Fn<&Gui::GUIManager::LoadText>()});

    Class<Gui::ScreenStack>(L, "ScreenImpl")
        .Method("pushLayer", {Fn<&Gui::ScreenStack::Push>()})
        .Method("popLayer", {Fn<&Gui::ScreenStack::Pop>()});
}

// Both pointers are passed on unchecked, and both objects must outlive their use by scripts.
void SetGuiGlobals(lua_State* L, Gui::GUIManager* gui, Gui::ScreenStack* screen) {
    Script::SetGlobal(L, "GUI", gui);
    Script::SetGlobal(L, "Screen", screen);
}

} // namespace Script
