#pragma once

#include <memory>

struct lua_State;

namespace Core {
class ControllerManager;
class IController;
} // namespace Core

namespace Game {
class GameInfo;
} // namespace Game

namespace Gui {
template <class T> class VarlistObjectFactory;
class GUIManager;
class ScreenStack;
} // namespace Gui

namespace Screens {
class SceneScripts;
} // namespace Screens

namespace Script {

// Registers every script class and free function on a fresh state; the host calls it before
// any script runs.
void RegisterScriptInterface(lua_State* L);

// The engine objects scripts reach as "kernel" and "controlFactory".
void SetControllerGlobals(lua_State* L, Core::ControllerManager* kernel,
                          Gui::VarlistObjectFactory<Core::IController>* factory);

// The engine objects scripts reach as "GUI" and "Screen".
void SetGuiGlobals(lua_State* L, Gui::GUIManager* gui, Gui::ScreenStack* screen);

// math.random and math.randomseed over the game's one generator.
void InstallScriptRandom(lua_State* L);

// One per binding file.
void BindMessages(lua_State* L);
void BindMath(lua_State* L);
void BindControllers(lua_State* L);
void BindSpline(lua_State* L);
void BindSound(lua_State* L);
void BindKernel(lua_State* L);
void BindGameInfo(lua_State* L);
void BindGui(lua_State* L);
void BindResources(lua_State* L);
void BindEffects(lua_State* L);
void BindArtefacts(lua_State* L);
void BindScenes(lua_State* L);

// How the scenes call their script functions on this state.
std::unique_ptr<Screens::SceneScripts> MakeSceneScripts(lua_State* L);

// The player data scripts reach as "gameInfo" (set at registration when the player data
// already exists).
void SetGameInfoGlobal(lua_State* L, Game::GameInfo* gameInfo);

} // namespace Script
