#include "script/ScriptHost.h"

#include "core/Error.h"
#include "core/Log.h"
#include "core/Path.h"
#include "core/Services.h"
#include "gui/Message.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

#include <lua.hpp>

namespace Script {

namespace {

void OpenLibrary(lua_State* L, lua_CFunction open, const char* name) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

// Only reached by an error outside any protected call, which the host never makes on purpose.
int Panic(lua_State* L) {
    // When a panic function returns, Lua 5.1 ends the process, so this log entry is the last trace
    // of the error.
    Core::log().WriteError("LUA PANIC", Script::ErrorText(L, -1));
    return 0;
}

// Runs inside the protected call, so even a lookup that fails (a metatable on the globals)
// is reported like a failing call. Argument 1 is the function name, the rest its arguments.
int CallGlobal(lua_State* L) {
    lua_pushvalue(L, 1);
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_replace(L, 1);
    // The function now sits at index 1 and is not counted as an argument: a stack of 2 passes one
    // argument, a stack of 1 none. A name that is not defined fails here as a call to nil.
    lua_call(L, lua_gettop(L) - 1, 0);
    return 0;
}

// The level of a long bracket that opens at `at` ("[[", "[=[", ...), or -1.
int LongBracketLevel(const std::string& s, size_t at) {
    if (at >= s.size() || s[at] != '[') {
        return -1;
    }
    size_t i = at + 1;
    while (i < s.size() && s[i] == '=') {
        ++i;
    }
    return i < s.size() && s[i] == '[' ? int(i - at - 1) : -1;
}

std::string TakeError(lua_State* L) {
    std::string text = Script::ErrorText(L, -1);
    lua_pop(L, 1);
    return text;
}

} // namespace

bool HasNoCode(const std::string& source) {
    size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        if (source.compare(i, 2, "--") != 0) {
            return false;
        }
        i += 2;
        const int level = LongBracketLevel(source, i);
        if (level >= 0) {
            const std::string close = "]" + std::string(size_t(level), '=') + "]";
            const size_t end = source.find(close, i);
            i = end == std::string::npos ? source.size() : end + close.size();
        } else {
            const size_t end = source.find('\n', i);
            i = end == std::string::npos ? source.size() : end + 1;
        }
    }
    return true;
}

ScriptHost::ScriptHost() {
    state_ = luaL_newstate();
    if (!state_)
        throw std::bad_alloc();
    lua_atpanic(state_, Panic);
    OpenLibrary(state_, luaopen_base, ""); // also brings the coroutine table
    OpenLibrary(state_, luaopen_string, LUA_STRLIBNAME);
    OpenLibrary(state_, luaopen_math, LUA_MATHLIBNAME);
    InstallScriptRandom(state_);
    RegisterScriptInterface(state_);
    budget_ = std::make_unique<ScriptBudget>(state_);
}

ScriptHost::~ScriptHost() {
    budget_.reset();
    if (state_)
        lua_close(state_);
}

bool ScriptHost::RunFile(const std::string& path, std::string* error) {
    lua_State* L = state_;
    std::string source;
    std::string unread;
    if (!Core::ReadWholeFile(path, source, &unread)) {
        Report("LUA COMPILE ERROR", unread);
        return Core::Fail(error, unread);
    }
    // A leading "#" line is skipped, as the stand-alone interpreter does.
    size_t start = 0;
    if (!source.empty() && source[0] == '#') {
        start = source.find('\n');
        start = start == std::string::npos ? source.size() : start;
    }
    if (HasNoCode(source.substr(start))) {
        // Running nothing is no error, but a screen's script that defines nothing shows
        // up later as a missing function elsewhere: name the file where it is.
        Core::log().WriteError("LUA EMPTY SCRIPT", path + " holds no code");
        emptyFiles_.push_back(path);
    }
    std::string chunkName = "@" + path;
    if (luaL_loadbuffer(L, source.data() + start, source.size() - start, chunkName.c_str()) != 0) {
        std::string why = TakeError(L);
        Report("LUA COMPILE ERROR", why);
        return Core::Fail(error, why);
    }
    if (ScriptBudget::ProtectedCall(L, 0, 0) != 0) {
        std::string why = TakeError(L);
        Report("LUA RUN ERROR [" + path + "]", why);
        return Core::Fail(error, why);
    }
    return true;
}

bool ScriptHost::RunString(const std::string& text) {
    lua_State* L = state_;
    if (luaL_loadbuffer(L, text.data(), text.size(), text.c_str()) != 0 ||
        ScriptBudget::ProtectedCall(L, 0, 0) != 0) {
        Report("LUA ERROR", TakeError(L));
        return false;
    }
    return true;
}

void ScriptHost::Report(const std::string& title, const std::string& text) {
    Core::log().WriteError(title, text);
    lastError_ = title + ": " + text;
}

bool ScriptHost::CallFunction(const std::string& name) {
    return Call(name, nullptr);
}

bool ScriptHost::CallFunction(const std::string& name, const Gui::Message& argument) {
    return Call(name, &argument);
}

bool ScriptHost::Call(const std::string& name, const Gui::Message* argument) {
    lua_State* L = state_;
    int base = lua_gettop(L);
    lua_pushcfunction(L, CallGlobal);
    lua_pushlstring(L, name.data(), name.size());
    int arguments = 1;
    if (argument) {
        try {
            Script::PushNew<Gui::Message>(L, *argument);
            ++arguments;
        } catch (const std::exception& e) {
            lua_settop(L, base);
            Report("LUA Error calling [" + name + "]", e.what());
            return false;
        }
    }
    if (ScriptBudget::ProtectedCall(L, arguments, 0) != 0) {
        Report("LUA Error calling [" + name + "]", TakeError(L));
        return false;
    }
    return true;
}

} // namespace Script
