/*
 * Drives the GUI from Lua chunks and checks the result on the C++ side, which covers the bindings
 * for layers, widgets, messages, colours, variable sets and controllers. The fixture publishes its
 * own GUI manager, screen stack, controller manager and factory as script globals, so a chunk
 * works on the same objects that the test then inspects. Values travel back through Lua globals
 * read with Global.
 */
#include "gui/Button.h"
#include "gui/ControllerFactory.h"
#include "gui/CrossFade.h"
#include "gui/Fader.h"
#include "gui/WidgetMover.h"
#include "script/Binding.h"
#include "script/ScriptHost.h"
#include "script/ScriptInterface.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"
#include "unit/gui/GuiFixture.h"
#include "unit/script/LogCapture.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

class GuiScript : public GuiFixture {
protected:
    GuiScript() {
        Core::services().script = &host;
        // The chunks reach these objects as GUI and Screen, and those set below as kernel and
        // controlFactory.
        Script::SetGuiGlobals(host.State(), &gui, &screen);
        cf.Register("Fader", &Gui::Fader::Create);
        cf.Register("CrossFade", &Gui::CrossFade::Create);
        cf.Register("WidgetMover", &Gui::WidgetMover::Create);
        Script::SetControllerGlobals(host.State(), &controllers, &cf);
    }

    std::string Global(const char* name) {
        lua_getglobal(host.State(), name);
        // lua_isstring also accepts numbers, which come back as text. Nil and objects give the
        // marker, so an unset global differs from an empty string.
        std::string v = lua_isstring(host.State(), -1) ? lua_tostring(host.State(), -1) : "<not a string>";
        lua_pop(host.State(), 1);
        return v;
    }

    LogCapture log;
    Script::ScriptHost host;
    Gui::ControllerFactory cf;
    TestSupport::TempDir dir;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

} // namespace

TEST_F(GuiScript, ScriptsLoadLayersAndCommandWidgets) {
    // The layer names its handler onMenu before that function exists. This works because the
    // function is looked up when a message is delivered, and the test defines it before the click.
    TestSupport::WriteFile(dir / "menu.xml", R"(<GUI><Layer name="Menu"><Script>onMenu</Script><Controls>
        <Button name="play"><position x="0" y="100"/><rectangle width="100" height="40"/><text>Play</text></Button>
        <CheckBox name="music"/></Controls></Layer></GUI>)");
    TestSupport::WriteFile(dir / "texts.xml",
                           R"(<TextResources><string id="Quit">Quit!</string></TextResources>)");
    // The / that joins directory and file name binds tighter than +, so each path is complete
    // before it goes into the chunk.
    std::string chunk = "GUI:LoadText('" + dir / "texts.xml" + "') GUI:LoadLayers('" + dir / "menu.xml" +
                        "')\n"
                        "menu = GUI:getLayer('Menu') Screen:pushLayer(menu)\n"
                        "missing = GUI:getLayer('Nowhere')\n"
                        "play = menu:getWidget('play') play:AcceptMessage(Message('SetText', '#Quit'))\n"
                        "play:setColor(Color(1, 2, 3)) play:setVisible(false)\n"
                        "box = menu:getWidget('music') box:AcceptMessage(Message('SetState', '1'))\n"
                        "state = box:QueryState(Message('GetState')):getData()\n"
                        "effect = play:AddEffect('Sparks')\n"
                        "none = menu:getWidget('nothing')\n";
    ASSERT_TRUE(host.RunString(chunk)) << (log.Errors().empty() ? "" : log.Errors().back().detail);
    Gui::Layer* menu = gui.FindLayer("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(screen.Active(), menu);
    auto* play = static_cast<Gui::Button*>(menu->FindWidget("play"));
    // A text that starts with # is looked up by its id in the loaded texts: "#Quit" becomes
    // "Quit!".
    EXPECT_EQ(play->Text(), "Quit!");
    // The script gave three components; alpha defaults to 255.
    EXPECT_EQ(play->GetColor(), Core::Color(1, 2, 3, 255));
    EXPECT_FALSE(play->Visible());
    EXPECT_EQ(Global("state"), "1");
    EXPECT_EQ(Global("missing"), "<not a string>");
    ASSERT_TRUE(host.RunString("isnil = tostring(missing == nil and none == nil and effect == nil)"));
    EXPECT_EQ(Global("isnil"), "true");

    // A click reaches the layer's handler through the queue.
    ASSERT_TRUE(host.RunString("function onMenu(m) got = m:getPublisher() .. ' ' .. m:getData() end"));
    // File position y 100 lies at 600 - 100 = 500 on screen, and the button is 40 high, so 520
    // falls inside it. The button takes the click although the script has hidden it.
    router.MouseMove(Core::Point(10, 520));
    router.MouseDown(Core::Point(10, 520));
    router.MouseUp(Core::Point(10, 520));
    // The press only waits in the queue until the screen dispatches it to the layer's handler.
    screen.DispatchMessages();
    EXPECT_EQ(Global("got"), "play press");

    // A nil layer raises no script error, and the menu is active after the pop.
    ASSERT_TRUE(host.RunString("Screen:pushLayer(nil) Screen:popLayer()"));
    EXPECT_EQ(screen.Active(), menu);
}

TEST_F(GuiScript, ControllersFromScripts) {
    Gui::Widget w("w", 0, 0, 10, 10);
    Gui::Layer layer("L");
    Script::SetGlobal(host.State(), "w", &w);
    // The set is kept in the Lua global v, so the next chunk can still use it.
    ASSERT_TRUE(
        host.RunString("v = VariableSet() v:setColor('To', Color(0, 0, 0, 0)) v:setWidget('Widget', w)"));
    ASSERT_TRUE(host.RunString("kernel:addController(controlFactory:Create('Fader', v))"));
    EXPECT_EQ(controllers.PendingCount(), 1u);
    // The cross fade's required Layer1 is missing; the C++ exception must end up as a failed chunk
    // with a logged error and not leave the Lua call.
    EXPECT_FALSE(host.RunString("controlFactory:Create('CrossFade', VariableSet())"));
    EXPECT_EQ(log.Errors().back().title, "LUA ERROR");
    // An unknown controller name is no error for the script, which gets nil and has to check for
    // it.
    ASSERT_TRUE(
        host.RunString("c = controlFactory:Create('Unknown', VariableSet()) isnil = tostring(c == nil)"));
    EXPECT_EQ(Global("isnil"), "true");
}
