// A game that cannot start, or cannot go on, ends with a status other than 0, the reason in
// the log and one line on standard error: no screen to show, no display to show it on.
#include "app/Program.h"
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::Installation;
using TestSupport::WriteFile;

namespace {

// Counts without overlap, as the search goes on behind each find: "aa" is in "aaa" once. The piece
// must not be empty, or the search would never move on.
size_t Count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) {
        ++n;
    }
    return n;
}

// An error record as the log's HTML holds it, from the middle of the opening tag to the line
// break. Because the closing tags are included, the text has to match to its end, not just at its
// start.
std::string Record(const std::string& title, const std::string& text) {
    return "Color = Red Face = Verdana>" + title +
           " : </B></Font><Font Size = 1 Color = Black Face = Verdana>" + text + "</Font><BR>";
}

// The reason, told once on standard error, and the log closed in order.
void ExpectToldOnce(const TestSupport::RunResult& run, const Installation& inst, const std::string& told) {
    EXPECT_EQ(run.exitCode, App::kExitCannotStart) << run.errors;
    // The line break at the end makes this the whole message, not the beginning of a longer one.
    EXPECT_NE(run.errors.find("zephyra: " + told + "\n"), std::string::npos) << run.errors;
    // Each message starts with this prefix, so one find means that nothing else was reported
    // beside the reason.
    EXPECT_EQ(Count(run.errors, "zephyra: "), 1u) << run.errors;
    const std::string log = inst.Log();
    EXPECT_NE(log.find("Application shutdown!"), std::string::npos);
    // The closing tags are 28 characters long and have to be the very last thing in the log; a
    // record written after them would fail here.
    EXPECT_EQ(log.substr(log.size() - 28), "</Font> </P> </Body> </Html>");
}

} // namespace

TEST(StartFailureRun, EveryStartScriptThatShowsNoScreenEndsTheGameNamingTheFile) {
    const std::string showScreen = "GUI:LoadLayers(\"screen.xml\")\nShowScreen()\n";
    // The record is the log's wording and told is the line on standard error. A record can name
    // start.lua twice, as in "start.lua: start.lua:1:", because Lua puts the file and line into
    // its own message.
    struct Case {
        const char* what;
        std::string startScript;
        std::string screenScript; // included by screen.xml
        std::string record;
        std::string told;
    } cases[] = {
        {"an empty start.lua", "", "",
         "start.lua: the file holds no code; no screen was shown, so the game ends",
         "The game cannot start: start.lua holds no code."},
        {"comments only", "-- to do\n--[[ the menu ]]\n", "",
         "start.lua: the file holds no code; no screen was shown, so the game ends",
         "The game cannot start: start.lua holds no code."},
        {"code that shows nothing", "x = 1\n", "",
         "start.lua: it ran to its end; no screen was shown, so the game ends",
         "The game cannot start: start.lua shows no screen."},
        {"a failing start.lua", "x = = 1\n", "",
         "start.lua: start.lua:1: unexpected symbol near '='; no screen was shown, so the game ends",
         "The game cannot start: start.lua failed (start.lua:1: unexpected symbol near '=')."},
        // The error is start.lua's, the fault the empty file's: both are named.
        {"an empty screen script", showScreen, "",
         "start.lua: start.lua:2: attempt to call global 'ShowScreen' (a nil value); screen.lua holds no "
         "code; "
         "no screen was shown, so the game ends",
         "The game cannot start: start.lua failed (start.lua:2: attempt to call global 'ShowScreen' (a nil "
         "value)); screen.lua holds no code."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation inst;
        WriteFile(inst.game + "/start.lua", c.startScript);
        // Both screen files are there in each case, but a start script that never loads screen.xml
        // must not get the empty screen.lua blamed for its failure.
        WriteFile(inst.game + "/screen.xml", "<GUI><include>screen.lua</include></GUI>");
        WriteFile(inst.game + "/screen.lua", c.screenScript);
        auto run = inst.RunHeadless(5);
        ExpectToldOnce(run, inst, c.told);
        const std::string log = TestSupport::ReadFile(inst.dataFolder + "/log.htm");
        EXPECT_NE(log.find(Record("Start script error", c.record)), std::string::npos) << log;
    }
}

TEST(StartFailureRun, ADamagedMenuFileEndsTheShippedGame) {
    Installation inst;
    inst.CopyWholeGame();
    const std::string menu = TestSupport::ReadFile(inst.game + "/gui/menu.xml");
    // Half of the file is no longer well-formed XML. It is written after the copy, which would
    // otherwise put the whole file back.
    WriteFile(inst.game + "/gui/menu.xml", menu.substr(0, menu.size() / 2));
    auto run = inst.RunHeadless(5);
    // The failure shows up far from its cause: a splash script calls a function that is now
    // missing. The log therefore has to name the menu file as well, in a record of its own.
    ExpectToldOnce(run, inst,
                   "The game cannot start: start.lua failed (scripts\\splash.lua:8: attempt to call "
                   "global 'ShowMenuAtStart' (a nil value)).");
    // The text stops before the parser's own explanation, whose wording is left open.
    EXPECT_NE(inst.Log().find("GUI file load error : </B></Font><Font Size = 1 Color = Black Face = "
                              "Verdana>gui\\menu.xml: "),
              std::string::npos);
}

TEST(StartFailureRun, AGameLeftWithoutAScreenEnds) {
    // A key asks for a screen that is not there, and fails.
    Installation inst;
    // The first call takes the screen away, the second fails because nothing defines ShowMenu
    // here. Lua names such a chunk by its source, so the same string serves in the key map and in
    // the expected error. It has to stay short, on one line and free of quotes, or Lua would
    // shorten the name and the XML would need escapes.
    const std::string chunk = "Screen:pushLayer(nil) ShowMenu()";
    WriteFile(inst.game + "/KeyMap.xml", "<KeyMap><Key key=\"M\" script=\"" + chunk + "\"/></KeyMap>");
    // 77 is the code of M, the key mapped above.
    WriteFile(inst.root / "input.txt", "3 keydown 77\n");
    // The key comes on frame 3, far before the limit of 500, so the game has to end by itself and
    // with the failure status.
    auto run = inst.RunHeadless(500, {"--input", inst.root / "input.txt"});
    const std::string lastError =
        "LUA ERROR: [string \"" + chunk + "\"]:1: attempt to call global 'ShowMenu' (a nil value)";
    ExpectToldOnce(run, inst,
                   "The game cannot go on: no screen is shown any more (the last script error: " + lastError +
                       ").");
    const std::string log = inst.Log();
    EXPECT_NE(log.find(Record("No screen", "no screen is shown any more (the last script error: " +
                                               lastError + "); the game ends")),
              std::string::npos)
        << log;
}

TEST(StartFailureRun, WithoutADisplayTheGameSaysSoUnlessHeadless) {
    // A bare name in the environment stands for a variable the game is to start without. In the
    // second case SDL is held to X11, so it cannot turn to another driver, and the expected text
    // stops at the bracket because the reason behind it is the library's own.
    struct Case {
        const char* what;
        std::vector<std::string> environment;
        std::string told;
    } cases[] = {
        // The window system falls back to drawing nowhere.
        {"no display named",
         {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
         "There is no display to show the game on: DISPLAY and WAYLAND_DISPLAY name none that can be opened. "
         "Start Zephyra in a desktop session, or with --headless."},
        {"the X display asked for is not there",
         {"DISPLAY=:999", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11"},
         "There is no display to show the game on ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation inst;
        // Run is used here without --headless, as a headless game needs no display and would
        // start.
        auto run = inst.Run({"--no-splash-delay", "--frames", "5"}, c.environment);
        EXPECT_EQ(run.exitCode, App::kExitCannotStart) << run.errors;
        EXPECT_NE(run.errors.find("zephyra: " + c.told), std::string::npos) << run.errors;
        // The message has to blame the missing display, not the graphics setup that fails as a
        // consequence.
        EXPECT_EQ(run.errors.find("OpenGL"), std::string::npos) << run.errors;
        EXPECT_NE(inst.Log().find(c.told), std::string::npos);
    }
}
