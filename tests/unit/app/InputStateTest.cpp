/*
 * Sends platform input events through InputState and checks what reaches the hooks, and loads key
 * bindings from a file. Recorder turns each hook call into a short text in one list, so a test
 * compares both the calls and their order. Key events look up their script in the same KeyScripts
 * object that the tests bind to.
 */
#include "app/InputState.h"

#include "core/Log.h"
#include "core/Services.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Platform::InputEvent;

namespace {

// The hooks capture this, so a Recorder must stay where it was built and not be copied or moved.
struct Recorder {
    App::KernelHooks hooks;
    App::KeyScripts scripts;
    std::vector<std::string> seen;
    // Declared after hooks and scripts because members are built in that order. The hooks are
    // still empty at this point and are filled in by the constructor body, so the tests rely on
    // input seeing those later changes.
    App::InputState input{hooks, scripts};

    Recorder() {
        // Makes a hook that writes its name and position, such as "move 120 600".
        auto point = [this](const char* what) {
            return [this, what](int x, int y) {
                seen.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y));
            };
        };
        hooks.mouseMove = point("move");
        hooks.mouseDown = point("down");
        hooks.mouseUp = point("up");
        hooks.mouseDoubleClick = point("double");
        hooks.keyPress = [this](int code) { seen.push_back("key " + std::to_string(code)); };
        hooks.postMessage = [this](const std::string& m) { seen.push_back("post " + m); };
        hooks.runKeyScript = [this](const std::string& s) { seen.push_back("run " + s); };
    }
    // Builds an event with zeros for whatever is not given; button events are sent without a
    // position on purpose.
    void Send(InputEvent::Type type, int x = 0, int y = 0, int code = 0) {
        InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.code = code;
        input.Handle(e);
    }
};

} // namespace

// The y axis is turned over as 600 - y: 0 becomes 600 and 599 becomes 1. The buttons report the
// position of the last move, not the 0, 0 in their own events.
TEST(InputState, MousePositionsReachTheWidgetsWithYUpwards) {
    Recorder r;
    r.Send(InputEvent::kMouseMove, 120, 0);
    r.Send(InputEvent::kLeftDown);
    r.Send(InputEvent::kLeftUp);
    r.Send(InputEvent::kMouseMove, 5, 599);
    r.Send(InputEvent::kLeftDoubleClick);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"move 120 600", "down 120 600", "up 120 600", "move 5 1",
                                                "double 5 1"}));
}

TEST(InputState, RightButtonRules) {
    Recorder r;
    r.Send(InputEvent::kLeftDown);
    EXPECT_FALSE(r.input.Mouse().rightButton);
    r.Send(InputEvent::kRightDown); // a second button while one is held is not a new press
    EXPECT_TRUE(r.input.Mouse().rightButton);
    r.Send(InputEvent::kRightUp); // releases whatever was held
    EXPECT_FALSE(r.input.Mouse().buttonDown);
    EXPECT_FALSE(r.input.Mouse().rightButton);
    // The right press made no call, and the right release ended the press the left button began,
    // so there is one "down" and one "up". With no move sent, the position is 0, 0 turned over.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"down 0 600", "up 0 600"}));
}

TEST(InputState, HeldKeyRunsItsScriptOnceAndCodesAbove90BindNothing) {
    Recorder r;
    r.scripts.Bind('A', "a()");
    // Bound to show that 90, the code of 'Z', is the last that can have a script.
    r.scripts.Bind(91, "never()");
    r.Send(InputEvent::kKeyDown, 0, 0, 'A');
    r.Send(InputEvent::kKeyDown, 0, 0, 'A'); // repeat while held
    r.Send(InputEvent::kKeyUp, 0, 0, 'A');
    r.Send(InputEvent::kKeyDown, 0, 0, 'A');
    r.Send(InputEvent::kKeyDown, 0, 0, 91);
    r.Send(InputEvent::kKeyDown, 0, 0, 'B'); // no binding
    EXPECT_EQ(r.seen, (std::vector<std::string>{"run a()", "run a()"}));
    // A key without a script is still tracked as held.
    EXPECT_TRUE(r.input.IsKeyDown(91));
}

// Escape (27) and Enter (13) reach the widgets first and are then posted as well; backspace (8) is
// an ordinary key.
TEST(InputState, CharactersGoToTheWidgetsAndEscapeEnterArePosted) {
    Recorder r;
    r.Send(InputEvent::kChar, 0, 0, 'x');
    r.Send(InputEvent::kChar, 0, 0, 27);
    r.Send(InputEvent::kChar, 0, 0, 13);
    r.Send(InputEvent::kChar, 0, 0, 8);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"key 120", "key 27", "post Escape", "key 13", "post Enter",
                                                "key 8"}));
}

TEST(KeyScripts, LoadsBindingsByFirstCharacter) {
    TestSupport::TempDir dir;
    // "Sx" counts as S, '[' is code 91 and so out of range, "1" has no script, and an element not
    // named Key is passed over.
    TestSupport::WriteFile(
        dir / "KeyMap.xml",
        "<Keys><Key key=\"S\" script=\"one()\"/><Key key=\"Sx\" script=\"two()\"/>"
        "<Key key=\"[\" script=\"no()\"/><Key key=\"1\"/><Other key=\"2\" script=\"x\"/></Keys>");
    TestSupport::ScopedCurrentFolder here(dir.Path());
    App::KeyScripts scripts;
    // The file on disk is KeyMap.xml, so this load also shows that the case of the name does not
    // matter.
    ASSERT_TRUE(scripts.Load("keymap.xml"));
    EXPECT_EQ(scripts.Script('S'), "two()"); // a later entry replaces an earlier one
    EXPECT_EQ(scripts.Script('1'), "");
    EXPECT_EQ(scripts.Script('2'), "");
    EXPECT_EQ(scripts.Script('['), "");
}

TEST(KeyScripts, MissingFileIsLogged) {
    TestSupport::TempDir dir;
    TestSupport::ScopedCurrentFolder here(dir.Path());
    Core::Log log;
    TestSupport::ScopedServices scoped;
    log.Open(dir / "log.htm", true);
    Core::services().log = &log;
    App::KeyScripts scripts;
    EXPECT_FALSE(scripts.Load("KeyMap.xml"));
    // The log is still open here, so the record must be in the file without waiting for Close.
    EXPECT_NE(
        TestSupport::ReadFile(dir / "log.htm")
            .find("ERROR : </B></Font><Font Size = 1 Color = Black Face = Verdana>Can't load KeyMap.xml!"),
        std::string::npos);
}
