// Script classes IController, ControllerManager ("kernel") and TControllerFactory
// ("controlFactory").

#include "core/ControllerManager.h"
#include "gui/ControllerFactory.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Core {

namespace {

// A controller made by the factory belongs to the script until the manager adopts it, so
// one that is never started is collected rather than lost.
std::unique_ptr<IController> CreateController(const ControllerFactory& factory, const std::string& type,
                                              VariableSet& parameters) {
    return factory.Create(type, parameters);
}

void AddController(ControllerManager& manager, Script::Adopt<IController> controller) {
    manager.addController(controller.object);
}

} // namespace

namespace Script {

void BindControllers(lua_State* L) {
    Class<IController>(L, "IController");
    Class<ControllerManager>(L, "ControllerManager").Method("addController", {Fn<&AddController>()});
    Class<ControllerFactory>(L, "TControllerFactory").Method("Create", {Fn<&CreateController>()});
}

} // namespace Script

void SetControllerGlobals(lua_State* L, ControllerManager* kernel, ControllerFactory* factory) {
    Script::SetGlobal(L, "kernel", kernel);
    Script::SetGlobal(L, "controlFactory", factory);
}

} // namespace Core
