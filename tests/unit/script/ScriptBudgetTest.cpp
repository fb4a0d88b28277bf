// The time budget of script calls, on a clock the test steps: no test waits for real time.
#include "gui/Message.h"
#include "script/ScriptHost.h"
#include "support/TestSupport.h"
#include "unit/script/ScriptFixture.h"

#include <functional>

using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// Each check of the budget (every 1000 instructions) moves this clock on by a tenth of a
// second, so a call is over its 5 seconds after about 50 checks.
class ScriptBudgetTest : public ScriptFixture {
protected:
    ScriptBudgetTest() { host.Budget().SetClock(&clock); }
    ~ScriptBudgetTest() override { host.Budget().SetClock(nullptr); }

    Script::ScriptBudget::SteppingClock clock{0.1};
};

} // namespace

TEST_F(ScriptBudgetTest, ALoopingCallIsStoppedWithARecordNamingScriptAndFunction) {
    TempDir dir;
    WriteFile(dir / "loop.lua", "started = true\nwhile true do end\n");
    const std::string file = dir / "loop.lua";
    Run("function Spin() while true do end end\n"
        "function Handler(m) Spin() end\n"
        "function Catches() while true do pcall(function() while true do end end) end end\n"
        "function InCoroutine() local co = coroutine.create(function() while true do end end)\n"
        "  while true do coroutine.resume(co) end end");

    struct Case {
        const char* what;
        std::function<bool()> run;
        std::string title;
        std::string detailStart;
        std::string where;
    } cases[] = {
        {"script file", [&] { return host.RunFile(file); }, "LUA RUN ERROR [" + file + "]",
         file + ":2:", "in the main chunk"},
        {"key chunk", [&] { return host.RunString("while true do end"); }, "LUA ERROR",
         "[string \"while true do end\"]:1:", "in the main chunk"},
        // A function the engine calls has no name of its own in Lua (the title names it); one
        // called from Lua has.
        {"handler", [&] { return host.CallFunction("Handler", Gui::Message("Button", "press")); },
         "LUA Error calling [Handler]", "[string", "in function 'Spin'"},
        {"pcall in the loop", [&] { return host.CallFunction("Catches"); }, "LUA Error calling [Catches]",
         "[string", "in the function defined at line 3"},
        {"coroutine", [&] { return host.CallFunction("InCoroutine"); }, "LUA Error calling [InCoroutine]",
         "[string", "in the function defined at line 4"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        size_t before = log.Errors().size();
        int top = lua_gettop(L());
        EXPECT_FALSE(c.run());
        EXPECT_EQ(lua_gettop(L()), top);
        auto errors = log.Errors();
        ASSERT_EQ(errors.size(), before + 1);
        EXPECT_EQ(errors.back().title, c.title);
        EXPECT_EQ(errors.back().detail.rfind(c.detailStart, 0), 0u) << errors.back().detail;
        EXPECT_NE(
            errors.back().detail.find("stopped " + c.where + ": the script ran for more than 5 seconds"),
            std::string::npos)
            << errors.back().detail;
        // The game goes on: the next call has a budget of its own and runs to its end.
        Run("local n = 0 for i = 1, 20000 do n = n + 1 end after = n");
        EXPECT_EQ(Number("after"), 20000);
    }
    EXPECT_TRUE(Bool("started")) << "what ran before the loop stays in effect";
}

TEST_F(ScriptBudgetTest, ALongCallUnderTheLimitRunsToItsEnd) {
    // Two instructions a turn: about 44 checks, four and a half seconds on this clock.
    Run("local k = 0 for i = 1, 22000 do k = k + 1 end n = k");
    EXPECT_EQ(Number("n"), 22000);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ScriptBudgetTest, CallsMadeFromInsideACallShareItsLimit) {
    TempDir dir;
    // Each part alone takes about two seconds on this clock; one inside the other, the second
    // inner run goes past the limit of the outer call.
    WriteFile(dir / "inner.lua", "for i = 1, 20000 do end\ninner = (inner or 0) + 1\n");
    const std::string inner = dir / "inner.lua";
    lua_pushlightuserdata(L(), &host);
    lua_pushstring(L(), inner.c_str());
    lua_pushcclosure(
        L(),
        [](lua_State* L) -> int {
            auto* self = static_cast<Script::ScriptHost*>(lua_touserdata(L, lua_upvalueindex(1)));
            self->RunFile(lua_tostring(L, lua_upvalueindex(2)));
            return 0;
        },
        2);
    lua_setglobal(L(), "RunInner");
    Run("function Outer() for i = 1, 20000 do end RunInner() RunInner() end");

    EXPECT_FALSE(host.CallFunction("Outer"));
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].title, "LUA RUN ERROR [" + inner + "]");
    EXPECT_EQ(errors[1].title, "LUA Error calling [Outer]");
    EXPECT_EQ(Number("inner"), 1) << "the first inner run finished, the second was stopped";
}

TEST_F(ScriptBudgetTest, AClosingGameStopsARunningCallAtOnce) {
    int asked = 0;
    host.Budget().SetStopRequest([&] { return ++asked == 3; });
    EXPECT_FALSE(host.RunString("function Loop() while true do end end Loop()"));
    host.Budget().SetStopRequest(nullptr);
    ASSERT_FALSE(log.Errors().empty());
    const std::string detail = log.Errors().back().detail;
    EXPECT_NE(detail.find("stopped in function 'Loop': the game is closing"), std::string::npos) << detail;
    EXPECT_EQ(asked, 3);
    // Asked every 0.05 s of the budget's clock: with 0.1 s a check, at every check.
    EXPECT_LT(clock.Now(), int64_t(1e9)) << "long before the limit";
}

TEST(ScriptSource, CodeIsAnythingButBlanksAndComments) {
    struct Case {
        const char* source;
        bool empty;
    } cases[] = {
        {"", true},
        {" \n\t\r\n", true},
        {"-- a comment\n  -- another", true},
        {"--[[ a long\ncomment ]] --[==[ with ]] inside ]==]\n", true},
        {"--[[ never closed", true},
        {"x = 1", false},
        {"-- comment\nx = 1", false},
        {"--[[ long ]] x = 1", false},
        {"--[= not long\nx = 1", false},
        {";", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Script::HasNoCode(c.source), c.empty) << c.source;
    }
}
