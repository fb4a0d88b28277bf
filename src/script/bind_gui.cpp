// Script classes Widget (methods), Layer, GUIManager ("GUI") and ScreenImpl ("Screen").

#include "gui/GUIManager.h"
#include "gui/Layer.h"
#include "gui/Screen.h"
#include "gui/Widget.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Core {

namespace Script {

void BindGui(lua_State* L) {
    Class<Widget>(L, "Widget")
        .Method("AcceptMessage", {Fn<&Widget::AcceptMessage>()})
        .Method("QueryState", {Fn<&Widget::QueryState>()})
        .Method("setVisible", {Fn<&Widget::setVisible>()})
        .Method("setColor", {Fn<&Widget::setColor>()});
    // AddEffect joins the class with the effects' bindings.

    Class<Layer>(L, "Layer").Method("getWidget", {Fn<&Layer::getWidget>()});

    Class<GUIManager>(L, "GUIManager")
        .Method("getLayer", {Fn<&GUIManager::getLayer>()})
        .Method("LoadLayers", {Fn<&GUIManager::LoadLayers>()})
        .Method("LoadText", {Fn<&GUIManager::LoadText>()});

    Class<ScreenImpl>(L, "ScreenImpl")
        .Method("pushLayer", {Fn<&ScreenImpl::pushLayer>()})
        .Method("popLayer", {Fn<&ScreenImpl::popLayer>()});
}

} // namespace Script

void SetGuiGlobals(lua_State* L, GUIManager* gui, ScreenImpl* screen) {
    Script::SetGlobal(L, "GUI", gui);
    Script::SetGlobal(L, "Screen", screen);
}

} // namespace Core
