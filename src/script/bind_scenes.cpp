// Script classes LayerSet (Screens::Scene), AnimLayer (SceneLayer) and LayerObject (SceneObject),
// the free functions LoadAnimation and GetLayerSet, and the calls by which scenes run their script
// functions.

#include "core/Services.h"
#include "core/Timer.h"
#include "game/screens/scenes/SceneLibrary.h"
#include "game/state/GameInfo.h"
#include "gui/ScriptCalls.h"
#include "script/Binding.h"
#include "script/ScriptBudget.h"
#include "script/ScriptInterface.h"

#include <lua.hpp>

namespace Script {

namespace {

using Screens::Scene;
using Screens::SceneLayer;
using Screens::SceneObject;

// The field is a template argument, so each field gets a function of its own whose address Fn can
// take. GetFloat<&SceneObject::x>, for example, returns o.x. A new float property needs only
// another line in BindScenes.
template <auto Member> float GetFloat(const SceneObject& o) {
    return o.*Member;
}
template <auto Member> void SetFloat(SceneObject& o, float v) {
    o.*Member = v;
}
bool GetVisible(const SceneObject& o) {
    return o.isVisible;
}
void SetVisible(SceneObject& o, bool v) {
    o.isVisible = v;
}
// Returns a copy, so a script recolours an object by assigning the whole property, which goes
// through SetColor.
Core::Color GetColor(const SceneObject& o) {
    return o.color;
}
void SetColor(SceneObject& o, const Core::Color& c) {
    o.color = c;
}
void DoCommand(SceneObject& o, std::string command) {
    o.Do(command);
}

// The same scheme for layers, kept separate because a pointer to a SceneObject member cannot be
// applied to a SceneLayer.
template <auto Member> float GetLayerFloat(const SceneLayer& l) {
    return l.*Member;
}
template <auto Member> void SetLayerFloat(SceneLayer& l, float v) {
    l.*Member = v;
}
bool GetLayerVisible(const SceneLayer& l) {
    return l.isVisible;
}
void SetLayerVisible(SceneLayer& l, bool v) {
    l.isVisible = v;
}
// Hands out a pointer to the object that was found, not a copy, so property writes by the script
// act on the scene itself.
SceneObject* GetObject(SceneLayer& l, std::string name) {
    return l.FindObject(name);
}

SceneLayer* GetLayer(Scene& s, std::string name) {
    return s.FindLayer(name);
}
// Loading pictures is left out of the game clock, as every resource upload is.
void Upload(Scene& s) {
    // The guard has to be a named local declared before the upload: it covers the time until the
    // function returns. As an unnamed temporary it would end before the work began.
    Core::ExcludedTime excluded(Core::KernelTimer());
    s.UploadResources();
}
void Release(Scene& s) {
    Core::ExcludedTime excluded(Core::KernelTimer());
    s.ReleaseResources();
}
void SetText(Scene& s, std::string text) {
    s.SetCaption(text);
}

// Gives null when there is no scene library, the same result type a script sees for a lookup in
// it.
Scene* GetLayerSet(std::string name) {
    Screens::SceneLibrary* library = Screens::Scenes();
    return library ? library->Find(name) : nullptr;
}

// Whether the active player has seen the opening scene.
bool SceneWasShown() {
    // Without game info the answer is false, and the profile is not touched.
    const Game::GameInfo* info = Core::services().gameInfo;
    return info && info->ActiveProfile().firstMultIsShow;
}

// The order matters: the script file runs first so that the functions it defines exist when the
// init function is called, and the library is loaded before that call so that the init function
// can look up its scenes. Without a library nothing runs, not even the script file. Without script
// calls only the file is skipped.
void LoadAnimation() {
    Screens::SceneLibrary* library = Screens::Scenes();
    if (!library) {
        return;
    }
    if (Gui::ScriptCalls* scripts = Core::services().script) {
        scripts->RunFile(Screens::SceneLibrary::kScriptFile);
    }
    library->Load();
    library->CallScript(Screens::SceneLibrary::kInitFunction);
}

// Runs inside the protected call: argument 1 is the function name, the rest its arguments.
int CallGlobal(lua_State* L) {
    // For a call with dt 0.5 the stack goes from [name, 0.5] to [name, 0.5, name], then [name,
    // 0.5, function], then [function, 0.5], and lua_call gets 2 - 1 = 1 argument. The lookup
    // happens here rather than in Run because both it and calling a missing function can raise an
    // error, which must land in the protected call.
    lua_pushvalue(L, 1);
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_replace(L, 1);
    lua_call(L, lua_gettop(L) - 1, 0);
    return 0;
}

// Lets scenes call global script functions by name without knowing about Lua. Both Call overloads
// go through Run, which turns a script error into false plus a message.
class LuaSceneScripts : public Screens::SceneScripts {
public:
    explicit LuaSceneScripts(lua_State* L) : L_(L) {}
    bool Call(const std::string& function, std::string& error) override {
        return Run(function, nullptr, error);
    }
    bool Call(const std::string& function, float dt, std::string& error) override {
        return Run(function, &dt, error);
    }

private:
    // A null dt means the function is called without arguments, which keeps it distinct from a dt
    // of 0. On success error is left as it was, so callers should go by the return value.
    bool Run(const std::string& function, const float* dt, std::string& error) {
        const int base = lua_gettop(L_);
        lua_pushcfunction(L_, CallGlobal);
        lua_pushlstring(L_, function.data(), function.size());
        if (dt) {
            lua_pushnumber(L_, lua_Number(*dt));
        }
        // The function name counts as an argument of CallGlobal, hence 2 with dt and 1 without. No
        // results are requested, so success leaves the stack at base.
        if (ScriptBudget::ProtectedCall(L_, dt ? 2 : 1, 0) != 0) {
            // The text is copied out before the stack is cut back, since the message may be
            // collected once it is off the stack.
            error = ErrorText(L_, -1);
            lua_settop(L_, base);
            return false;
        }
        return true;
    }
    // Borrowed, not closed here; the state must outlive this object.
    lua_State* L_;
};

} // namespace

void BindScenes(lua_State* L) {
    Class<SceneObject>(L, "LayerObject")
        .Property("x", Fn<&GetFloat<&SceneObject::x>>(), Fn<&SetFloat<&SceneObject::x>>())
        .Property("y", Fn<&GetFloat<&SceneObject::y>>(), Fn<&SetFloat<&SceneObject::y>>())
        .Property("rotX", Fn<&GetFloat<&SceneObject::rotX>>(), Fn<&SetFloat<&SceneObject::rotX>>())
        .Property("rotY", Fn<&GetFloat<&SceneObject::rotY>>(), Fn<&SetFloat<&SceneObject::rotY>>())
        .Property("scale", Fn<&GetFloat<&SceneObject::scale>>(), Fn<&SetFloat<&SceneObject::scale>>())
        .Property("angle", Fn<&GetFloat<&SceneObject::angle>>(), Fn<&SetFloat<&SceneObject::angle>>())
        .Property("isVisible", Fn<&GetVisible>(), Fn<&SetVisible>())
        .Property("color", Fn<&GetColor>(), Fn<&SetColor>())
        .Method("Do", {Fn<&DoCommand>()});
    // Layers expose fewer properties than objects: no rotation, angle or colour.
    Class<SceneLayer>(L, "AnimLayer")
        .Property("x", Fn<&GetLayerFloat<&SceneLayer::x>>(), Fn<&SetLayerFloat<&SceneLayer::x>>())
        .Property("y", Fn<&GetLayerFloat<&SceneLayer::y>>(), Fn<&SetLayerFloat<&SceneLayer::y>>())
        .Property("scale", Fn<&GetLayerFloat<&SceneLayer::scale>>(), Fn<&SetLayerFloat<&SceneLayer::scale>>())
        .Property("isVisible", Fn<&GetLayerVisible>(), Fn<&SetLayerVisible>())
        .Method("getObject", {Fn<&GetObject>()});
    Class<Scene>(L, "LayerSet")
        .Method("getLayer", {Fn<&GetLayer>()})
        .Method("UploadResources", {Fn<&Upload>()})
        .Method("ReleaseResources", {Fn<&Release>()})
        .Method("setText", {Fn<&SetText>()});
    Function(L, "LoadAnimation", {Fn<&LoadAnimation>()});
    Function(L, "GetLayerSet", {Fn<&GetLayerSet>()});
    Function(L, "SceneWasShown", {Fn<&SceneWasShown>()});
}

// The caller owns the result and must drop it before the Lua state is closed.
std::unique_ptr<Screens::SceneScripts> MakeSceneScripts(lua_State* L) {
    return std::make_unique<LuaSceneScripts>(L);
}

} // namespace Script
