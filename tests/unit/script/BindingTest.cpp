/*
 * Runs short Lua scripts against the bound engine classes and functions, then checks the results
 * from C++. Scripts and tests share one VariableSet through the global vars, and other results
 * come back as Lua globals. The tests go from value conversion and overload choice to object
 * lifetime, errors and the hand-over of controllers. Failures are read from the captured log,
 * because a C++ exception must end as a logged script error and not leave the host.
 */
#include "script/Binding.h"

#include "core/ControllerManager.h"
#include "gui/ControllerFactory.h"
#include "gui/Message.h"
#include "script/ScriptInterface.h"
#include "unit/script/ScriptFixture.h"

#include <stdexcept>

using namespace Core;
using namespace Gui;
using namespace Resources;
using namespace Script;

namespace {

int Explode(int code) {
    throw std::runtime_error("engine failure " + std::to_string(code));
}

class BindingTest : public ScriptFixture {
protected:
    // Scripts get a pointer to the fixture's own set, so what they store can be read here without
    // a conversion back.
    BindingTest() {
        Script::SetGlobal(L(), "vars", &vars);
        Script::Function(L(), "explode", {Script::Fn<&Explode>()});
    }
    // Looks at the newest record only; an empty string means that nothing was logged.
    std::string LastError() { return log.Errors().empty() ? "" : log.Errors().back().detail; }

    Gui::VariableSet vars;
};

} // namespace

TEST_F(BindingTest, ColorsAndPointsBuiltByScriptsReachTheEngine) {
    // Fractions are cut toward zero, so 30.9 becomes 30 and -3.9 becomes -3. A Color of three
    // numbers gets alpha 255.
    Run("vars:setColor('rgba', Color(1, 2, 3, 4)) vars:setColor('rgb', Color(10, 20, 30.9))"
        " vars:setPoint('p', Point(-5, 7.8)) vars:setPoint('q', vars:getPoint('p'))"
        " vars:setInt('big', 1e20) vars:setInt('neg', -3.9) vars:setFloat('f', 0.25)");
    EXPECT_EQ(vars.GetColor("rgba"), Color(1, 2, 3, 4));
    EXPECT_EQ(vars.GetColor("rgb"), Color(10, 20, 30, 255));
    EXPECT_EQ(vars.GetPoint("p"), Point(-5, 7));
    EXPECT_EQ(vars.GetPoint("q"), Point(-5, 7));
    EXPECT_EQ(vars.GetInt("big"), 2147483647); // out-of-range numbers saturate
    EXPECT_EQ(vars.GetInt("neg"), -3);
    EXPECT_EQ(vars.GetFloat("f"), 0.25f);
}

TEST_F(BindingTest, MessageConstructorsAndOverloadsPickByArgumentTypes) {
    // The string '5' must stay data and not turn into the integer parameter, although Lua converts
    // such strings to numbers readily. A part that is not given reads as an empty string or 0,
    // hence the bare separators in the expected text.
    Run("a = Message('A') b = Message('B', 'press') c = Message('C', 5) d = Message('D', 'x', -2)"
        " e = Message('E', '5')"
        " r = a:getData() .. '|' .. a:getIntegerParam() .. '|' .. b:getData() .. '|' .. b:getIntegerParam()"
        " .. '|' .. c:getData() .. '|' .. c:getIntegerParam() .. '|' .. d:getData() .. '|' .. "
        "d:getIntegerParam()"
        " .. '|' .. e:getData() .. '|' .. e:getIntegerParam()"
        " is1 = b:is('B') is2 = b:is('B', 'press') is3 = b:is('B', 'down') is4 = b:is('b')");
    EXPECT_EQ(String("r"), "|0|press|0||5|x|-2|5|0");
    EXPECT_TRUE(Bool("is1"));
    EXPECT_TRUE(Bool("is2"));
    EXPECT_FALSE(Bool("is3"));
    EXPECT_FALSE(Bool("is4"));
}

TEST_F(BindingTest, GetVariablesIsAHandleIntoTheMessageThatKeepsItAlive) {
    // Nothing but the handle v refers to the message 'Gone' once getVariables returns. If the
    // handle did not hold on to it, the full collections would free it and setString would write
    // into dead memory.
    Run("m = Message('Cmd') m:getVariables():setInt('n', 3) n = m:getVariables():getInt('n')"
        " local v = Message('Gone'):getVariables() collectgarbage() collectgarbage()"
        " v:setString('s', 'still here') s = v:getString('s')");
    EXPECT_EQ(Number("n"), 3);
    EXPECT_EQ(String("s"), "still here");
}

TEST_F(BindingTest, WidgetPointersPassThroughAndNilIsNull) {
    // An invented address will do, because the pointer is only stored, copied and compared, never
    // followed.
    Gui::Widget* fake = reinterpret_cast<Gui::Widget*>(uintptr_t(0x1230));
    vars.SetWidget("w", fake);
    Run("vars:setWidget('copy', vars:getWidget('w')) vars:setWidget('none', nil)"
        " isNil = vars:getWidget('none') == nil");
    EXPECT_EQ(vars.GetWidget("copy"), fake);
    EXPECT_EQ(vars.GetWidget("none"), nullptr);
    EXPECT_TRUE(Bool("isNil"));
}

TEST_F(BindingTest, EngineExceptionsAndBadCallsBecomeLoggedScriptErrorsAndTheGameGoesOn) {
    struct Case {
        const char* script;
        const char* detail;
    } cases[] = {
        {"explode(7)", "[string \"explode(7)\"]:1: engine failure 7"},
        {"vars:getInt('missing')",
         "[string \"vars:getInt('missing')\"]:1: bad get: variable \"missing\" holds bool, not int"},
        {"Message('B'):is(1)", "[string \"Message('B'):is(1)\"]:1: no form of 'is' takes (Message, number)"},
        {"vars.setInt(Color(1, 2, 3), 'n', 1)",
         "[string \"vars.setInt(Color(1, 2, 3), 'n', 1)\"]:1: argument 1: VariableSet expected, got Color"},
        {"vars:setInt('n', 'text')",
         "[string \"vars:setInt('n', 'text')\"]:1: argument 3: number expected, got string"},
        {"Color(1, 2)", "[string \"Color(1, 2)\"]:1: no form of 'Color' takes (number, number)"},
        {"vars:setBool('b')", "[string \"vars:setBool('b')\"]:1: argument 3: boolean expected, got no value"},
    };
    // A failed script must leave the Lua stack at its old height, or each error would make it
    // grow.
    int top = lua_gettop(L());
    for (const auto& c : cases) {
        EXPECT_FALSE(host.RunString(c.script)) << c.script;
        EXPECT_EQ(log.Errors().back().title, "LUA ERROR");
        EXPECT_EQ(LastError(), c.detail);
    }
    EXPECT_EQ(lua_gettop(L()), top);
    EXPECT_TRUE(vars.Has("missing")); // the failed getter still left its entry, as in the engine

    Run("function handler() vars:getColor('nope') end");
    // Calling a function from the engine takes another path than running a string: the log title
    // then names the function.
    EXPECT_FALSE(host.CallFunction("handler"));
    EXPECT_EQ(log.Errors().back().title, "LUA Error calling [handler]");
    EXPECT_NE(LastError().find("bad get: variable \"nope\" holds bool, not Color"), std::string::npos);

    Run("after = 'still running'");
    EXPECT_EQ(String("after"), "still running");
}

TEST_F(BindingTest, FreeMathFunctions) {
    // lerp gives 2 + (4 - 2) * 0.25 = 2.5. getPeriod keeps the sign of its first argument and
    // returns it unchanged for a period of 0. The ease weights 0.6 and 0.6 add up to more than 1
    // and must act like 0.5 and 0.5.
    Run("l = lerp(2, 4, 0.25) p1 = getPeriod(7.5, 2) p2 = getPeriod(-7.5, 2) p0 = getPeriod(3, 0)"
        " e1 = ease(0.5, 0, 0) e2 = ease(1, 0.2, 0.3) e3 = ease(0.3, 0.6, 0.6) e4 = ease(0.3, 0.5, 0.5)");
    EXPECT_EQ(Number("l"), 2.5);
    EXPECT_EQ(Number("p1"), 1.5);
    EXPECT_EQ(Number("p2"), -1.5);
    EXPECT_EQ(Number("p0"), 3);
    EXPECT_EQ(Number("e1"), 0.5);
    EXPECT_EQ(Number("e2"), 1);
    EXPECT_EQ(Number("e3"), Number("e4"));
}

namespace {

// Number of Counted objects alive, which shows whether Lua or the kernel has destroyed a
// controller.
int g_alive = 0;

class Counted : public IController {
public:
    // A missing Steps makes GetInt throw before the body runs, so a failed construction is not
    // counted.
    explicit Counted(Gui::VariableSet& v) : steps(v.GetInt("Steps")) { ++g_alive; }
    ~Counted() override { --g_alive; }
    void Update(float) override {}
    bool IsFinished() override { return false; }
    int steps;
};

class ControllerBindingTest : public BindingTest {
protected:
    ControllerBindingTest() {
        // The counter is global and outlives a test, so each one starts it from zero.
        g_alive = 0;
        factory.Register("Counted", [](Gui::VariableSet& v) { return std::make_unique<Counted>(v); });
        Script::SetControllerGlobals(L(), &kernel, &factory);
    }
    Gui::ControllerFactory factory;
    ControllerManager kernel;
};

} // namespace

TEST_F(ControllerBindingTest, ScriptsCreateControllersAndHandThemToTheKernel) {
    // An unknown type yields nil, and adding nil is ignored: one controller is pending afterwards,
    // not two.
    Run("local v = VariableSet() v:setInt('Steps', 4) c = controlFactory:Create('Counted', v) "
        "kernel:addController(c)"
        " unknown = controlFactory:Create('NoSuchType', v) kernel:addController(unknown)");
    EXPECT_EQ(Type("unknown"), "nil");
    ASSERT_EQ(kernel.PendingCount(), 1u);
    kernel.Commit();
    EXPECT_EQ(static_cast<const Counted*>(kernel.Active(0))->steps, 4);

    // The kernel owns it now: a second hand-over is refused and collection leaves it alone.
    EXPECT_FALSE(host.RunString("kernel:addController(c)"));
    EXPECT_NE(LastError().find("the IController is not the script's to give away"), std::string::npos);
    // Drops the script's last reference; the object must survive, as the kernel owns it since the
    // first hand-over.
    Run("c = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(g_alive, 1);
    EXPECT_EQ(kernel.PendingCount(), 0u);
}

TEST_F(ControllerBindingTest, ControllersNeverStartedAreCollectedAndMissingParametersFail) {
    // Both locals end with the chunk, so the controller, never handed over, is garbage that a
    // collection must destroy.
    Run("local v = VariableSet() v:setInt('Steps', 1) local c = controlFactory:Create('Counted', v)");
    EXPECT_EQ(g_alive, 1);
    Run("collectgarbage() collectgarbage()");
    EXPECT_EQ(g_alive, 0);

    EXPECT_FALSE(host.RunString("kernel:addController(controlFactory:Create('Counted', VariableSet()))"));
    EXPECT_NE(LastError().find("bad get: variable \"Steps\" holds bool, not int"), std::string::npos);
    EXPECT_EQ(kernel.PendingCount(), 0u);
    EXPECT_EQ(g_alive, 0);
}

namespace {
// Returns the address itself without touching the object, so it works on made-up widget pointers.
int WidgetTag(Gui::Widget* w) {
    return int(reinterpret_cast<uintptr_t>(w));
}
} // namespace

TEST_F(BindingTest, RegisteringAClassAgainAddsMethodsToTheSameClass) {
    vars.SetWidget("w", reinterpret_cast<Gui::Widget*>(uintptr_t(0x40)));
    // Fetched before tag exists: old finds the method only if the second registration extends the
    // same class.
    Run("old = vars:getWidget('w')");
    Script::Class<Gui::Widget>(L(), "Widget").Method("tag", {Script::Fn<&WidgetTag>()});
    Run("a = old:tag() b = vars:getWidget('w'):tag()");
    EXPECT_EQ(Number("a"), 0x40);
    EXPECT_EQ(Number("b"), 0x40);
}
