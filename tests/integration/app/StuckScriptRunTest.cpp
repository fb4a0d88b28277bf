// A script that never ends must not take the game with it: the script budget stops it and the
// game goes on, and a request to end (SIGTERM) ends a game whatever its scripts are doing.
// The budget's clock is stepped per check (ZEPHYRA_SCRIPT_CLOCK_STEP), so no test waits for
// real seconds to pass.
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <csignal>
#include <gtest/gtest.h>

using TestSupport::Installation;
using TestSupport::PlayerNumber;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

// 10 ms for every 1000 instructions: a loop reaches the 5 seconds after half a million.
const std::string kSteppedClock = "ZEPHYRA_SCRIPT_CLOCK_STEP=0.01";

std::string Record(const std::string& title, const std::string& text) {
    return "Color = Red Face = Verdana>" + title +
           " : </B></Font><Font Size = 1 Color = Black Face = Verdana>" + text + "</Font><BR>";
}

} // namespace

TEST(StuckScriptRun, ALoopingScriptIsStoppedWithARecordAndTheGameGoesOn) {
    struct Case {
        const char* what;
        std::string startScript;
        std::string keyMap;
        std::string record;
    } cases[] = {
        {"the end of start.lua",
         std::string(TestSupport::kBlankScreen) + "gameInfo:setScore(321)\nwhile true do end\n", "",
         Record("LUA RUN ERROR [start.lua]",
                "start.lua:4: stopped in the main chunk: the script ran for more than 5 seconds")},
        {"a key chunk", std::string(TestSupport::kBlankScreen) + "gameInfo:setScore(321)\n",
         R"(<KeyMap><Key key="A" script="while true do end"/></KeyMap>)",
         Record("LUA ERROR",
                "[string \"while true do end\"]:1: stopped in the main chunk: the script ran for "
                "more than 5 seconds")},
        {"a function a key chunk calls",
         std::string(TestSupport::kBlankScreen) +
             "gameInfo:setScore(321)\nfunction Spin()\n  while true do end\nend\n",
         R"x(<KeyMap><Key key="A" script="Spin()"/></KeyMap>)x",
         Record("LUA ERROR",
                "start.lua:5: stopped in function 'Spin': the script ran for more than 5 seconds")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation inst;
        WriteFile(inst.game + "/start.lua", c.startScript);
        if (!c.keyMap.empty()) {
            WriteFile(inst.game + "/KeyMap.xml", c.keyMap);
        }
        WriteFile(inst.root / "input.txt", "2 keydown 65\n2 keyup 65\n4 move 10 20\n");
        auto run = inst.RunHeadless(6, {"--input", inst.root / "input.txt"},
                                    {kSteppedClock, "ZEPHYRA_TRACE_INPUT=1"});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const std::string log = inst.Log();
        EXPECT_NE(log.find(c.record), std::string::npos) << log;
        // Frames after the stopped script still take input, and the game ends in order.
        EXPECT_NE(run.output.find("input move 10 580\n"), std::string::npos) << run.output;
        EXPECT_NE(log.find("Application shutdown!"), std::string::npos);
        EXPECT_EQ(PlayerNumber(inst.PlayerFile(), "score"), 321);
    }
}

TEST(StuckScriptRun, SigtermEndsTheGameAndSavesThePlayerFile) {
    struct Case {
        const char* what;
        std::string startScript;
        std::string busyLine; // printed once the game is where the signal is to find it
        std::string record;
    } cases[] = {
        // The real clock: with no limit on frames, only the signal can end this run.
        {"looping in start.lua",
         std::string(TestSupport::kBlankScreen) + "gameInfo:setScore(654)\nwhile true do end\n",
         "layer Blank",
         Record("LUA RUN ERROR [start.lua]", "start.lua:4: stopped in the main chunk: the game is closing")},
        {"in the main loop", std::string(TestSupport::kBlankScreen) + "gameInfo:setScore(654)\n",
         "input ready", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation inst;
        WriteFile(inst.game + "/start.lua", c.startScript);
        auto game =
            inst.Start({"--headless", "--no-splash-delay", "--fixed-dt", "0.02"}, {"ZEPHYRA_TRACE_INPUT=1"});
        ASSERT_TRUE(game->WaitForLine(c.busyLine));
        game->Signal(SIGTERM);
        auto run = game->Wait();
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const std::string log = inst.Log();
        if (!c.record.empty()) {
            EXPECT_NE(log.find(c.record), std::string::npos) << log;
        }
        EXPECT_NE(log.find("The game was asked to end (SIGTERM)"), std::string::npos) << log;
        EXPECT_NE(log.find("Application shutdown!"), std::string::npos);
        EXPECT_EQ(log.substr(log.size() - 28), "</Font> </P> </Body> </Html>")
            << "the log is closed in order";
        EXPECT_EQ(PlayerNumber(inst.PlayerFile(), "score"), 654) << "saved at the end";
    }
}
