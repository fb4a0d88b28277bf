/*
 * Runs the bind functions one after another on the given state, so ScriptHost's constructor needs
 * a single call to register them.
 */
#include "script/ScriptInterface.h"

namespace Script {

void RegisterScriptInterface(lua_State* L) {
    Script::BindMessages(L);
    Script::BindGui(L);
    Script::BindMath(L);
    Script::BindControllers(L);
    Script::BindSpline(L);
    Script::BindSound(L);
    Script::BindKernel(L);
    Script::BindGameInfo(L);
    Script::BindResources(L);
    Script::BindEffects(L);
    Script::BindArtefacts(L);
    Script::BindScenes(L);
}

} // namespace Script
