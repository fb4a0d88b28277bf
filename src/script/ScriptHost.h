#pragma once

#include "gui/ScriptCalls.h"
#include "script/ScriptBudget.h"

#include <memory>
#include <string>
#include <vector>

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

    // Script files run so far that hold no code at all (nothing but blanks and comments):
    // each is logged when it runs, and named again when the game cannot start.
    const std::vector<std::string>& EmptyFiles() const { return emptyFiles_; }
    // The last script error, as its log record reads ("title: text"); empty while none.
    const std::string& LastError() const { return lastError_; }

private:
    bool Call(const std::string& name, const Gui::Message* argument);
    void Report(const std::string& title, const std::string& text);

    lua_State* state_ = nullptr;
    std::unique_ptr<ScriptBudget> budget_;
    std::vector<std::string> emptyFiles_;
    std::string lastError_;
};

// Whether a chunk of Lua source holds nothing but blanks and comments.
bool HasNoCode(const std::string& source);

} // namespace Script
