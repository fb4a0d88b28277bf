/*
 * Runs the fader, the widget mover and the cross fade frame by frame and checks colours,
 * positions, the screen stack and the Lua end handlers at each stage. A test fills a variable set,
 * has the factory make the controller from it, gives it to the manager and calls Frame with a
 * fixed step. Progress is therefore exact, and the expected values can be worked out by hand.
 * Handlers run in the fixture's script host, where the tests read their effect back from Lua
 * globals.
 */
#include "gui/ControllerFactory.h"
#include "gui/CrossFade.h"
#include "gui/Fader.h"
#include "gui/Layer.h"
#include "gui/WidgetMover.h"
#include "script/ScriptHost.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"
#include "unit/gui/GuiFixture.h"
#include "unit/script/LogCapture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

using Core::Color;
using Core::Point;
using Gui::VariableSet;

namespace {

class GuiControllers : public GuiFixture {
protected:
    GuiControllers() {
        // Set before any controller runs, as the end and cross handlers named in the variable sets
        // are Lua functions of this host.
        Core::services().script = &host;
        factory_.Register("Fader", &Gui::Fader::Create);
        factory_.Register("CrossFade", &Gui::CrossFade::Create);
        factory_.Register("WidgetMover", &Gui::WidgetMover::Create);
    }

    // One turn of the main loop. The second commit gives controllers added during the update their
    // zero step in the same frame, so their first real step comes in the next one.
    void Frame(float dt) {
        if (controllers.IsDirty())
            controllers.Commit();
        controllers.Update(dt);
        if (controllers.IsDirty())
            controllers.Commit();
    }
    double Global(const char* name) {
        lua_getglobal(host.State(), name);
        // lua_tonumber gives 0 for nil as well, so a 0 alone does not prove that the global was
        // set. The pop below keeps the Lua stack level.
        double v = lua_tonumber(host.State(), -1);
        lua_pop(host.State(), 1);
        return v;
    }
    // Writes and loads the layers the cross fade tests need: "Cross" with its black rectangle over
    // the whole 800 x 600 screen, and four empty ones to switch between.
    void LoadScreens(const std::string& extra = "") {
        std::string path = dir / "screens.xml";
        TestSupport::WriteFile(path, R"(<GUI>
            <Layer name="Cross"><Controls><SolidRect name="BlackScreen"><rectangle x="0" y="0" width="800" height="600"/></SolidRect></Controls></Layer>
            <Layer name="Old"/><Layer name="New"/><Layer name="Over"/><Layer name="Top"/>)" +
                                         extra + "</GUI>");
        gui.LoadLayers(path);
    }

    LogCapture log;
    Script::ScriptHost host;
    Gui::ControllerFactory factory_;
    TestSupport::TempDir dir;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

} // namespace

TEST_F(GuiControllers, FaderStepsAtAnEighthOfASecond) {
    Gui::Widget parent("p"), child("c"), grandchild("g");
    parent.AddChild(&child);
    child.AddChild(&grandchild);
    parent.SetColor(Color(0, 0, 0, 0));
    host.RunString("ended = 0 function done() ended = ended + 1 end");

    VariableSet v;
    v.SetWidget("Widget", &parent);
    v.SetColor("To", Color(200, 100, 255, 255));
    v.SetString("EndHandler", "done");
    controllers.AddController(factory_.Create("Fader", v));
    Frame(0.125f); // committed with a zero step, then the first real step
    // Each update shows the progress reached so far and then advances it by a quarter, so frames 1
    // to 4 show 0, 0.25, 0.5 and 0.75.
    for (int frame = 2; frame <= 4; ++frame) {
        Frame(0.125f);
    }
    // The last update ran at progress 0.75.
    EXPECT_EQ(parent.GetColor(), Color(150, 75, 191, 191));
    // From all zeros, 0.75 of (200, 100, 255, 255) is 150, 75 and 191.25, cut to 191.
    EXPECT_EQ(child.GetColor(), Color(150, 75, 191, 191));
    EXPECT_EQ(controllers.ActiveCount(), 1u);
    EXPECT_EQ(Global("ended"), 0);
    // The fifth frame finds the fade finished: the exact target colour is set, the handler runs
    // once and the controller goes.
    Frame(0.125f);
    EXPECT_EQ(controllers.ActiveCount(), 0u);
    EXPECT_EQ(parent.GetColor(), Color(200, 100, 255, 255));
    EXPECT_EQ(child.GetColor(), Color(200, 100, 255, 255));
    // The fade colours the widget and its direct children, no deeper.
    EXPECT_EQ(grandchild.GetColor(), Color());
    EXPECT_EQ(Global("ended"), 1);
}

TEST_F(GuiControllers, FaderAndMoverPopTheScreenAndLogHandlerErrors) {
    Gui::Layer a("A"), b("B");
    screen.Push(&a);
    screen.Push(&b);
    Gui::Widget w("w");
    VariableSet v;
    v.SetWidget("Widget", &w);
    v.SetColor("To", Color());
    v.SetBool("PopLayer", true);
    v.SetString("EndHandler", "missing");
    auto fader = factory_.Create("Fader", v);
    fader->Update(0.5f);
    fader->Update(0.0f);
    // Driven by hand, without a manager: the layer is popped and the handler called by the time
    // the fader says it is finished, not when it is deleted.
    ASSERT_TRUE(fader->IsFinished());
    EXPECT_EQ(screen.Active(), &a);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].title, "LUA Error calling [missing]");

    // Required parameters missing: the bad-get error.
    VariableSet empty;
    EXPECT_THROW(factory_.Create("Fader", empty), Gui::BadGet);
    EXPECT_THROW(factory_.Create("WidgetMover", empty), Gui::BadGet);
    EXPECT_THROW(factory_.Create("CrossFade", empty), Gui::BadGet);
    // An unregistered name gives null, whereas a registered one with missing parameters throws.
    EXPECT_EQ(factory_.Create("Nothing", empty), nullptr);
}

TEST_F(GuiControllers, MoverStartsWhereTheWidgetIsAndEndsAtTheTarget) {
    Gui::Widget w("w", 100, 400, 10, 10), child("c", 0, 0, 5, 5);
    w.AddChild(&child);
    child.SetRelative(3, 4);
    VariableSet v;
    v.SetWidget("Widget", &w);
    v.SetPoint("To", Point(300, 100));
    controllers.AddController(factory_.Create("WidgetMover", v));
    Frame(0.25f);
    // Committed with a zero step: still at file position (100, 200).
    // Then one step of 0.25 moved it a quarter of the way.
    EXPECT_EQ(w.AbsX(), 100);
    EXPECT_EQ(w.AbsY(), 400);
    // The path is worked out in file coordinates, with y counted down from the top of 600. A
    // quarter of the way from (100, 200) to (300, 100) is (150, 175), so AbsY is 425, and the
    // child keeps its offset of (3, 4).
    Frame(0.25f);
    EXPECT_EQ(w.AbsX(), 150);
    EXPECT_EQ(w.AbsY(), 600 - 175);
    EXPECT_EQ(child.AbsX(), 153);
    for (int i = 0; i < 4; ++i) {
        Frame(0.25f);
    }
    EXPECT_EQ(controllers.ActiveCount(), 0u);
    EXPECT_EQ(w.AbsX(), 300);
    EXPECT_EQ(w.AbsY(), 500);
    EXPECT_EQ(child.AbsY(), 504);
}

TEST_F(GuiControllers, CrossFadeWithoutFurtherLayersEndsWithLayer1AloneActive) {
    LoadScreens();
    Gui::Layer* old = gui.FindLayer("Old");
    Gui::Layer* cross = gui.FindLayer("Cross");
    Gui::Widget* black = cross->FindWidget("BlackScreen");
    screen.Push(old);
    std::vector<std::string> actions;
    screen.SetResourceGroupActions([&](const std::string& g) { actions.push_back("upload " + g); },
                                   [&](const std::string& g) { actions.push_back("release " + g); });
    host.RunString("calls = '' function onCross() calls = calls .. 'cross ' end function onEnd() calls = "
                   "calls .. 'end' end");

    VariableSet v;
    v.SetString("Layer1", "New");
    v.SetString("CrossHandler", "onCross");
    v.SetString("EndHandler", "onEnd");
    controllers.AddController(factory_.Create("CrossFade", v));
    // The cross layer is already on top before the first frame, fully transparent, so the old
    // screen still shows.
    EXPECT_EQ(screen.Active(), cross);
    EXPECT_EQ(black->GetColor(), Color(0, 0, 0, 0));
    Frame(0.25f); // commit (progress 0), then 0.5
    // Half of 255 is 127.5: the way up gives 127 and the way down 128, which together make 255.
    EXPECT_EQ(black->GetColor().a, 127);
    EXPECT_EQ(screen.Active(), cross);
    Frame(0.25f); // 1.0: the switch
    EXPECT_EQ(actions, (std::vector<std::string>{"release Old", "upload New"}));
    EXPECT_EQ(black->GetColor().a, 255);
    EXPECT_EQ(screen.Active(), cross);
    // The switch replaces what lay under the black layer: "Old" is gone from the stack and "New"
    // waits there until the black layer is popped.
    ASSERT_EQ(screen.Stack().size(), 1u);
    EXPECT_EQ(screen.Stack()[0], gui.FindLayer("New"));
    Frame(0.25f);
    EXPECT_EQ(black->GetColor().a, 128);
    Frame(0.25f); // 2.0: done, the cross layer is popped; the end handler waits a frame
    EXPECT_EQ(screen.Active(), gui.FindLayer("New"));
    EXPECT_TRUE(screen.Stack().empty());
    EXPECT_EQ(controllers.ActiveCount(), 1u);
    lua_getglobal(host.State(), "calls");
    EXPECT_STREQ(lua_tostring(host.State(), -1), "cross ");
    lua_pop(host.State(), 1);
    Frame(0.25f);
    EXPECT_EQ(controllers.ActiveCount(), 0u);
    lua_getglobal(host.State(), "calls");
    EXPECT_STREQ(lua_tostring(host.State(), -1), "cross end");
    lua_pop(host.State(), 1);
}

TEST_F(GuiControllers, CrossFadeStacksLayer2AndLayer3AboveLayer1) {
    LoadScreens();
    screen.Push(gui.FindLayer("Old"));
    VariableSet v;
    v.SetString("Layer1", "New");
    v.SetString("Layer2", "Over");
    v.SetString("Layer3", "Top");
    controllers.AddController(factory_.Create("CrossFade", v));
    // Five frames are enough, as the last one runs the end handler's turn; the sixth finds no
    // controller left.
    for (int i = 0; i < 6; ++i) {
        Frame(0.25f);
    }
    EXPECT_EQ(controllers.ActiveCount(), 0u);
    EXPECT_EQ(screen.ActiveName(), "Top");
    ASSERT_EQ(screen.Stack().size(), 2u);
    EXPECT_EQ(screen.Stack()[0]->Name(), "New");
    EXPECT_EQ(screen.Stack()[1]->Name(), "Over");

    // A Layer1 that names no loaded layer makes no cross fade.
    VariableSet bad;
    bad.SetString("Layer1", "Nowhere");
    EXPECT_EQ(factory_.Create("CrossFade", bad), nullptr);
}

// A key's script may open a screen while the new one fades in; the fade's end takes only its
// black layer away.
TEST_F(GuiControllers, CrossFadeEndKeepsAScreenPushedOverItDuringTheFade) {
    LoadScreens();
    screen.Push(gui.FindLayer("Old"));
    VariableSet v;
    v.SetString("Layer1", "New");
    controllers.AddController(factory_.Create("CrossFade", v));
    Frame(0.25f);
    Frame(0.25f); // the switch: "New" under the black layer
    Frame(0.25f);
    screen.Push(gui.FindLayer("Over"));
    // At this point the stack holds "New" and the black layer, with "Over" active. Popping the top
    // at the end would close "Over", so the black layer has to be taken out from beneath it.
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(controllers.ActiveCount(), 0u);
    EXPECT_EQ(screen.ActiveName(), "Over");
    ASSERT_EQ(screen.Stack().size(), 1u);
    EXPECT_EQ(screen.Stack()[0]->Name(), "New");
    screen.Pop();
    EXPECT_EQ(screen.ActiveName(), "New");
}

// A screen that opened and closed again during the fade leaves the black layer on top, and the
// end takes it away; a fade whose black layer was already taken away takes nothing else.
TEST_F(GuiControllers, CrossFadeEndTakesNothingButItsOwnLayer) {
    LoadScreens();
    VariableSet v;
    v.SetString("Layer1", "New");
    controllers.AddController(factory_.Create("CrossFade", v));
    Frame(0.25f);
    Frame(0.25f);
    screen.Push(gui.FindLayer("Over"));
    screen.Pop();
    screen.Pop(); // the black layer itself
    screen.Push(gui.FindLayer("Top"));
    // The black layer is neither active nor in the stack now, so the end of the fade must leave
    // "Top" over "New" untouched.
    for (int i = 0; i < 3; ++i) {
        Frame(0.25f);
    }
    EXPECT_EQ(controllers.ActiveCount(), 0u);
    EXPECT_EQ(screen.ActiveName(), "Top");
    ASSERT_EQ(screen.Stack().size(), 1u);
    EXPECT_EQ(screen.Stack()[0]->Name(), "New");
}
