/*
 * Gives Lua calls a time limit by counting instructions. ProtectedCall brackets lua_pcall with
 * Begin and End, and while it runs the count hook compares the clock with the deadline. Once the
 * verdict leaves kRunning it stays so until the outermost End, and every later hook raises a Lua
 * error through Raise. The hook finds its budget by a registry slot that coroutines share with the
 * main state, so the budget must be destroyed before the state closes.
 */
#include "script/ScriptBudget.h"

#include <cstdio>
#include <lua.hpp>

namespace Script {

namespace {

// The registry slot that leads from a state to its budget.
const char kRegistryKey = 0;

} // namespace

ScriptBudget::ScriptBudget(lua_State* L, Core::Clock* clock) : state_(L), clock_(clock ? clock : &steady_) {
    lua_pushlightuserdata(L, const_cast<char*>(&kRegistryKey));
    lua_pushlightuserdata(L, this);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_sethook(L, Hook, LUA_MASKCOUNT, kInstructionsPerCheck);
}

ScriptBudget::~ScriptBudget() {
    // This clears the hook of the main state only; a coroutine may keep its own, which then finds
    // no budget and returns.
    lua_sethook(state_, nullptr, 0, 0);
    lua_pushlightuserdata(state_, const_cast<char*>(&kRegistryKey));
    lua_pushnil(state_);
    lua_rawset(state_, LUA_REGISTRYINDEX);
}

void ScriptBudget::SetClock(Core::Clock* clock) {
    clock_ = clock ? clock : &steady_;
}

ScriptBudget* ScriptBudget::Of(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kRegistryKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* budget = static_cast<ScriptBudget*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return budget;
}

int64_t ScriptBudget::Ticks(double seconds) {
    return int64_t(seconds * double(clock_->Frequency()));
}

void ScriptBudget::Begin() {
    // Only the outermost call sets the deadline: a call made at depth 1 goes to 2 and keeps the
    // time already running.
    if (depth_++ == 0) {
        const int64_t now = clock_->Now();
        deadline_ = now + Ticks(limitSeconds_);
        nextPoll_ = now + Ticks(kStopPollSeconds);
        verdict_ = Verdict::kRunning;
    }
}

void ScriptBudget::End() {
    // An inner End leaves the verdict standing, so the outer script is stopped too.
    if (--depth_ == 0) {
        verdict_ = Verdict::kRunning;
        lua_sethook(state_, Hook, LUA_MASKCOUNT, kInstructionsPerCheck);
    }
}

int ScriptBudget::ProtectedCall(lua_State* L, int arguments, int results) {
    ScriptBudget* budget = Of(L);
    if (!budget) {
        return lua_pcall(L, arguments, results, 0);
    }
    budget->Begin();
    int status = lua_pcall(L, arguments, results, 0);
    budget->End();
    return status;
}

void ScriptBudget::Hook(lua_State* L, lua_Debug* ar) {
    ScriptBudget* budget = Of(L);
    if (!budget) {
        return;
    }
    if (budget->depth_ == 0 || budget->verdict_ == Verdict::kRunning) {
        // A coroutine told to stop in an earlier call goes back to the usual pace.
        if (lua_gethookcount(L) != kInstructionsPerCheck) {
            // Hook counts belong to each coroutine, and End resets only the main state's.
            lua_sethook(L, Hook, LUA_MASKCOUNT, kInstructionsPerCheck);
        }
    }
    if (budget->depth_ == 0) {
        return; // Lua run outside any call of the engine's (set-up code): no budget
    }
    if (budget->verdict_ == Verdict::kRunning) {
        const int64_t now = budget->clock_->Now();
        if (now >= budget->deadline_) {
            budget->verdict_ = Verdict::kOverTime;
        } else if (budget->stopRequest_ && now >= budget->nextPoll_) {
            budget->nextPoll_ = now + budget->Ticks(kStopPollSeconds);
            if (budget->stopRequest_()) {
                budget->verdict_ = Verdict::kStopped;
            }
        }
    }
    if (budget->verdict_ != Verdict::kRunning) {
        budget->Raise(L, ar);
    }
}

void ScriptBudget::Raise(lua_State* L, lua_Debug* ar) {
    // The script may catch the error with pcall; from now on every instruction raises it
    // again, so the call ends all the same.
    if (lua_gethookcount(L) != 1) {
        // L may be a coroutine; its resumer keeps the usual pace and is stopped at its own next
        // check.
        lua_sethook(L, Hook, LUA_MASKCOUNT, 1);
    }
    lua_getinfo(L, "nSl", ar);
    char where[160];
    if (ar->name) {
        std::snprintf(where, sizeof where, "in function '%s'", ar->name);
    } else if (ar->what && ar->what[0] == 'm') {
        std::snprintf(where, sizeof where, "in the main chunk");
    } else {
        std::snprintf(where, sizeof where, "in the function defined at line %d", ar->linedefined);
    }
    if (verdict_ == Verdict::kOverTime) {
        // The limit is rounded to whole seconds, so 2.5 reads as 3.
        lua_pushfstring(L, "%s:%d: stopped %s: the script ran for more than %d seconds", ar->short_src,
                        ar->currentline, where, int(limitSeconds_ + 0.5));
    } else {
        lua_pushfstring(L, "%s:%d: stopped %s: the game is closing", ar->short_src, ar->currentline, where);
    }
    // No object with a destructor is alive here, which matters where lua_error leaves by longjmp.
    lua_error(L); // does not return
}

} // namespace Script
