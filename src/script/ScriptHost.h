#pragma once

#include "gui/ScriptCalls.h"
#include "script/ScriptBudget.h"

#include <memory>
#include <string>

struct lua_State;

namespace Script {

// The one Lua state of the process. Scripts get the base (with coroutines), string and math
// libraries and the engine's script interface, nothing with file or process access. Every
// script failure is written to the log and the game goes on; the stack is left as it was.
// Every call runs within the state's time budget (script/ScriptBudget).
class ScriptHost : public Gui::ScriptCalls {
public:
    ScriptHost();
    ~ScriptHost() override;
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    lua_State* State() const { return state_; }
    ScriptBudget& Budget() { return *budget_; }

    // Each answers whether the script ran without error.
    bool RunFile(const std::string& path) override { return RunFile(path, nullptr); }
    // The same, with the reason of a failure (also logged) in `error`.
    bool RunFile(const std::string& path, std::string* error);
    bool RunString(const std::string& text);
    bool CallFunction(const std::string& name) override;
    // The message goes to the script as its own copy.
    bool CallFunction(const std::string& name, const Gui::Message& argument) override;

private:
    bool Call(const std::string& name, const Gui::Message* argument);

    lua_State* state_ = nullptr;
    std::unique_ptr<ScriptBudget> budget_;
};

} // namespace Script
