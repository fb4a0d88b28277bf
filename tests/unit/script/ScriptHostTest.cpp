/*
 * Checks how the script host runs files, strings and named functions: what each returns, what it
 * logs and how it leaves the Lua stack. An outcome is read from the returned bool, from the log's
 * errors and from globals the script sets. Other tests pin down the Lua environment itself: which
 * libraries are open, where print goes, how math.random draws from the game's generator and how a
 * file without code is reported.
 */
#include "core/Random.h"
#include "gui/Message.h"
#include "support/TestSupport.h"
#include "unit/script/ScriptFixture.h"

#include <functional>

using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

class ScriptHostTest : public ScriptFixture {};

} // namespace

TEST_F(ScriptHostTest, EachRunPathLogsItsOwnErrorAndLeavesTheStackAsItWas) {
    TempDir dir;
    WriteFile(dir / "syntax.lua", "x = = 1\n");
    WriteFile(dir / "runtime.lua", "before = 1\nerror('boom')\nafter = 1\n");
    const std::string syntax = dir / "syntax.lua";
    const std::string runtime = dir / "runtime.lua";
    const std::string missing = dir / "missing.lua";
    host.RunString("function fails() error('inside') end");

    struct Case {
        const char* what;
        std::function<bool()> run;
        std::string title;
        std::string detailStart;
        std::string detailContains;
    } cases[] = {
        {"file syntax", [&] { return host.RunFile(syntax); }, "LUA COMPILE ERROR",
         syntax + ":1:", "unexpected symbol"},
        {"file missing", [&] { return host.RunFile(missing); }, "LUA COMPILE ERROR", "cannot open " + missing,
         ""},
        {"file runtime", [&] { return host.RunFile(runtime); }, "LUA RUN ERROR [" + runtime + "]",
         runtime + ":2:", "boom"},
        {"string syntax", [&] { return host.RunString("x = = 1"); }, "LUA ERROR",
         "[string \"x = = 1\"]:1:", "unexpected symbol"},
        {"string missing function", [&] { return host.RunString("NoSuchFunction()"); }, "LUA ERROR",
         "[string \"NoSuchFunction()\"]:1:", "attempt to call global 'NoSuchFunction' (a nil value)"},
        {"call missing", [&] { return host.CallFunction("NoSuchHandler"); },
         "LUA Error calling [NoSuchHandler]", "attempt to call a nil value", ""},
        {"call not a function", [&] { return host.CallFunction("math", Gui::Message("m")); },
         "LUA Error calling [math]", "attempt to call a table value", ""},
        {"call failing", [&] { return host.CallFunction("fails"); }, "LUA Error calling [fails]", "[string",
         "inside"},
    };
    // A value of the test's own under every call. Equal stack heights alone would not show a path
    // that popped this string and left something else in its place.
    lua_pushstring(L(), "sentinel");
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        size_t before = log.Errors().size();
        int top = lua_gettop(L());
        EXPECT_FALSE(c.run());
        EXPECT_EQ(lua_gettop(L()), top);
        auto errors = log.Errors();
        // Exactly one more error rules out both a silent failure and a double report, and makes
        // back() below this case's own record.
        ASSERT_EQ(errors.size(), before + 1);
        EXPECT_EQ(errors.back().title, c.title);
        // rfind from position 0 can match only at the start, so this asks whether the detail
        // begins with the expected text.
        EXPECT_EQ(errors.back().detail.rfind(c.detailStart, 0), 0u) << errors.back().detail;
        EXPECT_NE(errors.back().detail.find(c.detailContains), std::string::npos) << errors.back().detail;
    }
    EXPECT_STREQ(lua_tostring(L(), -1), "sentinel");
    // What ran before the failing line stays in effect; the rest of the file is skipped.
    EXPECT_EQ(Number("before"), 1);
    EXPECT_EQ(Type("after"), "nil");
}

TEST_F(ScriptHostTest, SuccessfulRunsLogNothingAndCallsGetTheirOwnCopyOfTheMessage) {
    TempDir dir;
    // The first line is not Lua, so the run succeeds only if a leading '#' line is skipped.
    WriteFile(dir / "Start.lua", "#!shebang line\nloaded = 'yes'\nline = 3\n");
    EXPECT_TRUE(host.RunFile(dir / "start.lua")); // data paths match names without regard to case
    EXPECT_EQ(String("loaded"), "yes");
    // The handler stores m in a global, so the script's message outlives the call. It also writes
    // to the message's variables; the C++ message must not show that write, which proves the
    // variables are copied too.
    Run("function OnMessage(m) seen = m:getPublisher() .. '/' .. m:getData() .. '/' .. m:getIntegerParam();"
        " kept = m; m:getVariables():setInt('touched', 1) end");
    Gui::Message message("Button", "press", 3);
    int top = lua_gettop(L());
    EXPECT_TRUE(host.CallFunction("OnMessage", message));
    EXPECT_EQ(lua_gettop(L()), top);
    EXPECT_EQ(String("seen"), "Button/press/3");
    EXPECT_FALSE(message.Variables().Has("touched"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ScriptHostTest, PrintWritesToStandardOutput) {
    // Capturing has to start before the script runs. The expected text shows print's tabs between
    // values, its closing newline and 42 without decimals.
    testing::internal::CaptureStdout();
    Run("print('hello', 42, nil)");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "hello\t42\tnil\n");
}

TEST_F(ScriptHostTest, OnlyBaseCoroutineStringAndMathAreOpen) {
    for (const char* absent : {"io", "os", "debug", "table", "package", "require", "loadlib"})
        EXPECT_EQ(Type(absent), "nil") << absent;
    for (const char* present : {"string", "math", "coroutine"})
        EXPECT_EQ(Type(present), "table") << present;
    // Type takes a dotted path as well as a plain name. These two functions carry Lua 5.0 names,
    // which scripts can still call here.
    EXPECT_EQ(Type("math.mod"), "function");
    EXPECT_EQ(Type("string.gfind"), "function");
    // The first resume passes a = 1 and gets 1 + 1 = 2 from the yield; the second makes the yield
    // return 10, so the coroutine ends with 10 * 2 = 20.
    Run("local co = coroutine.create(function(a) local b = coroutine.yield(a + 1) return b * 2 end)"
        " local _, x = coroutine.resume(co, 1) local _, y = coroutine.resume(co, 10) r = x .. ',' .. y"
        " s = string.format('%03d', 7)");
    EXPECT_EQ(String("r"), "2,20");
    EXPECT_EQ(String("s"), "007");
}

TEST_F(ScriptHostTest, ScriptRandomNumbersShareTheGamesGenerator) {
    // Seeding from the script seeds the game's generator, whose first value for seed 1 is 41. A
    // draw without arguments divides it by 32767.
    Run("math.randomseed(1) r = math.random()");
    EXPECT_EQ(Number("r"), 41.0 / 32767.0);
    EXPECT_EQ(Core::Rand(), 18467); // the script's draw advanced the game's sequence

    Core::Seed(1);
    // Each call takes one value whatever its arguments: 41, then 18467, then 6334. An extra draw
    // in any of them would shift the later results.
    Run("a = math.random(10) b = math.random(3, 7) c = math.random()");
    EXPECT_EQ(Number("a"), 1); // floor(41 / 32767 * 10) + 1
    EXPECT_EQ(Number("b"), 5); // floor(18467 / 32767 * 5) + 3
    EXPECT_EQ(Number("c"), 6334.0 / 32767.0);
}

TEST_F(ScriptHostTest, ScriptRandomRangesAreInclusiveAndEmptyRangesFail) {
    // lo and hi start outside the range, so the first draw replaces both. The fixed seed makes the
    // 3000 draws the same on each run, and they must hit all five values from -2 to 2. The last
    // range holds 4294967295 values, more than a signed 32-bit integer can count, so a width
    // computed in int would overflow.
    Run("math.randomseed(99) lo, hi, seen = 100, -100, {}"
        " for i = 1, 3000 do local v = math.random(-2, 2) lo = math.min(lo, v) hi = math.max(hi, v) seen[v] "
        "= 1 end"
        " count = 0 for k in pairs(seen) do count = count + 1 end"
        " one = 0 for i = 1, 1000 do if math.random(1) ~= 1 then one = one + 1 end end"
        " big = math.random(-2147483647, 2147483647)");
    EXPECT_EQ(Number("lo"), -2);
    EXPECT_EQ(Number("hi"), 2);
    EXPECT_EQ(Number("count"), 5);
    EXPECT_EQ(Number("one"), 0);
    EXPECT_GE(Number("big"), -2147483647.0);
    EXPECT_LE(Number("big"), 2147483647.0);

    // An upper limit below 1, a reversed range and a surplus argument: each must raise an error,
    // not return a number.
    for (const char* bad : {"math.random(0)", "math.random(7, 3)", "math.random(1, 2, 3)"}) {
        EXPECT_FALSE(host.RunString(bad)) << bad;
        auto detail = log.Errors().back().detail;
        EXPECT_TRUE(detail.find("interval is empty") != std::string::npos ||
                    detail.find("wrong number of arguments") != std::string::npos)
            << detail;
    }
}

TEST_F(ScriptHostTest, AScriptFileWithoutCodeIsNamedInTheLog) {
    TempDir dir;
    WriteFile(dir / "empty.lua", "");
    WriteFile(dir / "comments.lua", "-- nothing yet\n--[[ to do ]]\n");
    WriteFile(dir / "code.lua", "-- one line\nx = 1\n");
    for (const char* name : {"empty.lua", "comments.lua", "code.lua"}) {
        // A file without code still returns true; that it was empty shows only in the log and in
        // EmptyFiles.
        EXPECT_TRUE(host.RunFile(dir / name)) << "running nothing is no failure: " << name;
    }
    auto errors = log.Errors();
    // code.lua adds no entry, although it too begins with a comment.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].title, "LUA EMPTY SCRIPT");
    EXPECT_EQ(errors[0].detail, dir / "empty.lua" + " holds no code");
    EXPECT_EQ(errors[1].detail, dir / "comments.lua" + " holds no code");
    // The host also keeps the paths of the empty files, in the order they were run.
    EXPECT_EQ(host.EmptyFiles(), (std::vector<std::string>{dir / "empty.lua", dir / "comments.lua"}));
}
