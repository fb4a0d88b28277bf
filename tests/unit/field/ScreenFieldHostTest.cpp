/*
 * Runs the field's requests to the screens against real GUI layers loaded from small XML files.
 * The fixture loads the strings, then the layers, and attaches the host; the test then calls the
 * host as the field would and looks at the widgets, the layer stack and the profile information.
 * Fades go through the shared controllers, so they move only when the test commits and updates
 * these.
 */
#include "game/field/ScreenFieldHost.h"

#include "../gui/GuiFixture.h"
#include "game/field/FieldModel.h"
#include "game/state/GameInfo.h"
#include "gui/Text.h"
#include "support/TestSupport.h"

namespace {

const char* const kLayers = R"(<GUI>
  <Layer name="LoseLife"><Controls>
    <SolidRect name="LoseLife"><rectangle x="0" y="0" width="10" height="10"/></SolidRect>
    <Text name="LivesLeft"><text>#LivesLeft</text></Text>
  </Controls></Layer>
  <Layer name="ExitGame"><Controls><Text name="ConfirmText"/></Controls></Layer>
</GUI>)";

class ScreenFieldHostTest : public GuiFixture {
protected:
    ScreenFieldHostTest() : field("pole1", controllers), host(field, info) {
        TestSupport::WriteFile(dir / "t.xml", R"(<TextResources>
            <string id="LivesLeft">%LivesLeftCount% lives left</string>
            <text id="EndGame"><text text="Leave?"/></text></TextResources>)");
        gui.LoadText(dir / "t.xml");
        TestSupport::WriteFile(dir / "g.xml", kLayers);
        gui.LoadLayers(dir / "g.xml");
        host.Attach();
    }

    // Declaration order matters: host is constructed from field and info, so both must stand
    // before it, and they are destroyed after it.
    TestSupport::TempDir dir;
    Game::GameInfo info;
    Field::FieldModel field;
    Field::ScreenFieldHost host;
};

TEST_F(ScreenFieldHostTest, TheEndOfALevelReachesTheScreens) {
    Gui::Layer* lose = gui.getLayer("LoseLife");
    Gui::Widget* panel = lose->getWidget("LoseLife");

    host.SetTextVariable("LivesLeftCount", "2");
    host.RefreshTexts();
    EXPECT_EQ(dynamic_cast<Gui::Text*>(lose->getWidget("LivesLeft"))->String(), "2 lives left");

    // The host counts y from the bottom of the 600 high screen, the widget from the top: 450
    // becomes 150, and WidgetPosition turns it back into 450.
    host.PlaceWidget("LoseLife", "LoseLife", 330, 450);
    EXPECT_EQ(panel->AbsX(), 330);
    EXPECT_EQ(panel->AbsY(), 600 - 450);
    int x = 0, y = 0;
    ASSERT_TRUE(host.WidgetPosition("LoseLife", "LoseLife", x, y));
    EXPECT_EQ(x, 330);
    EXPECT_EQ(y, 450);

    // The start colour applies at once, while the fade itself waits for Commit(). Half a second of
    // one gives 127.5; the next 0.6 s overshoots the end and must stop at 255.
    host.FadeWidget("LoseLife", "LoseLife", Core::Color(255, 255, 255, 0), 255, 1.0f);
    EXPECT_EQ(panel->GetColor().a, 0);
    controllers.Commit();
    controllers.Update(0.5f);
    EXPECT_NEAR(panel->GetColor().a, 127, 1);
    controllers.Update(0.6f);
    EXPECT_EQ(panel->GetColor().a, 255);

    host.PushLayer("LoseLife");
    host.PushLayer("NoSuchLayer");
    // The active layer is not counted in Stack(), and the unknown name has neither replaced it nor
    // pushed anything.
    EXPECT_EQ(screen.Active(), lose);
    EXPECT_TRUE(screen.Stack().empty());

    // The exit confirmation follows the profile's lives.
    host.PrepareExitWithoutLoss();
    auto* confirm = dynamic_cast<Gui::Text*>(gui.getLayer("ExitGame")->getWidget("ConfirmText"));
    ASSERT_NE(confirm->Block(), nullptr);
    EXPECT_EQ(confirm->Block()->lines[0].text, "Leave?");
    EXPECT_FALSE(info.NeedDecLivesOnExit());
    host.SendToWidget("Missing", "ConfirmText", Gui::Message("SetText", "EndGame")); // ignored
}

} // namespace
