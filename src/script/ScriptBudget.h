#pragma once

#include "core/Timer.h"

#include <cstdint>
#include <functional>

struct lua_State;
struct lua_Debug;

namespace Script {

// Every call from the engine into Lua (a script file, a key chunk, a handler, a scene frame)
// has a few seconds to finish. A script that loops for ever would otherwise hang the game:
// nothing else runs on the main thread, not even the answer to a window close. A count hook
// looks at the clock every kInstructionsPerCheck instructions; past the limit, or once the
// game is closing, the running script gets an error, so the call fails like any other script
// error and the game goes on. Calls made from inside a call share its limit.
class ScriptBudget {
public:
    // The shipped scripts' longest call, start.lua with all its loading, takes about 0.15 s
    // in a sanitizer build; the rest stay under 0.05 s. Short enough that a player sees the
    // game recover.
    static constexpr double kDefaultSeconds = 5.0;
    static constexpr int kInstructionsPerCheck = 1000;
    // How often a long call asks whether the game is closing.
    static constexpr double kStopPollSeconds = 0.05;

    // Installs the hook on the state; coroutines made afterwards inherit it. Without a clock
    // the budget keeps to the steady clock of the system.
    explicit ScriptBudget(lua_State* L, Core::Clock* clock = nullptr);
    ~ScriptBudget();
    ScriptBudget(const ScriptBudget&) = delete;
    ScriptBudget& operator=(const ScriptBudget&) = delete;

    // The clock is read at each check; null goes back to the steady clock.
    void SetClock(Core::Clock* clock);
    void SetLimit(double seconds) { limitSeconds_ = seconds; }
    double Limit() const { return limitSeconds_; }
    // Asked now and then while a call runs; true stops the call (the game is closing).
    void SetStopRequest(std::function<bool()> request) { stopRequest_ = std::move(request); }

    // lua_pcall within the budget of the state's ScriptBudget (a plain lua_pcall when the
    // state has none): the function and its arguments are on the stack.
    static int ProtectedCall(lua_State* L, int arguments, int results);

    // A clock that moves on by a fixed step each time it is read, so the budget counts
    // instructions instead of time: runs that must not depend on the machine's speed.
    class SteppingClock : public Core::Clock {
    public:
        explicit SteppingClock(double secondsPerRead) : step_(int64_t(secondsPerRead * 1e9)) {}
        int64_t Now() override { return now_ += step_; }
        int64_t Frequency() override { return 1000000000; }

    private:
        int64_t step_;
        int64_t now_ = 0;
    };

private:
    enum class Verdict { kRunning, kOverTime, kStopped };

    static void Hook(lua_State* L, lua_Debug* ar);
    static ScriptBudget* Of(lua_State* L);
    void Begin();
    void End();
    int64_t Ticks(double seconds);
    void Raise(lua_State* L, lua_Debug* ar);

    lua_State* state_;
    Core::SteadyClock steady_;
    Core::Clock* clock_;
    double limitSeconds_ = kDefaultSeconds;
    std::function<bool()> stopRequest_;
    int depth_ = 0;
    int64_t deadline_ = 0;
    int64_t nextPoll_ = 0;
    Verdict verdict_ = Verdict::kRunning;
};

} // namespace Script
