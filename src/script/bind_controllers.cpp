// Script classes IController, ControllerManager ("kernel") and TControllerFactory
// ("controlFactory").

#include "core/ControllerManager.h"
#include "gui/ControllerFactory.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Script {

namespace {

// A controller made by the factory belongs to the script until the manager adopts it, so
// one that is never started is collected rather than lost.
std::unique_ptr<Core::IController> CreateController(const Gui::ControllerFactory& factory,
                                                    const std::string& type, Gui::VariableSet& parameters) {
    return factory.Create(type, parameters);
}

void AddController(Core::ControllerManager& manager, Script::Adopt<Core::IController> controller) {
    manager.AddController(std::unique_ptr<Core::IController>(controller.object));
}

} // namespace

void BindControllers(lua_State* L) {
    Class<Core::IController>(L, "IController");
    Class<Core::ControllerManager>(L, "ControllerManager").Method("addController", {Fn<&AddController>()});
    Class<Gui::ControllerFactory>(L, "TControllerFactory").Method("Create", {Fn<&CreateController>()});
}

void SetControllerGlobals(lua_State* L, Core::ControllerManager* kernel, Gui::ControllerFactory* factory) {
    Script::SetGlobal(L, "kernel", kernel);
    Script::SetGlobal(L, "controlFactory", factory);
}

} // namespace Script
