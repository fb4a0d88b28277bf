/*
 * Drives the field's screen object against real GUI layers and checks that its calls reach the
 * widgets. The fixture writes a text file and a layers file to a temporary folder and loads both.
 * The single test then sets a text, places and fades a panel and pushes layers. At the end the
 * progress object, built on the same screen object, fills in the exit confirmation.
 */
#include "game/field/GuiFieldScreen.h"

#include "../gui/GuiFixture.h"
#include "game/field/GameInfoProgress.h"
#include "game/field/LevelContext.h"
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

class GuiFieldScreenTest : public GuiFixture {
protected:
    GuiFieldScreenTest() : progress(level, info, fieldScreen) {
        TestSupport::WriteFile(dir / "t.xml", R"(<TextResources>
            <string id="LivesLeft">%LivesLeftCount% lives left</string>
            <text id="EndGame"><text text="Leave?"/></text></TextResources>)");
        gui.LoadText(dir / "t.xml");
        TestSupport::WriteFile(dir / "g.xml", kLayers);
        gui.LoadLayers(dir / "g.xml");
    }

    // progress is declared last because its constructor takes the other three, and members are
    // built in declaration order.
    TestSupport::TempDir dir;
    Game::GameInfo info;
    Field::LevelContext level;
    Field::GuiFieldScreen fieldScreen;
    Field::GameInfoProgress progress;
};

TEST_F(GuiFieldScreenTest, TheEndOfALevelReachesTheScreens) {
    Gui::Layer* lose = gui.FindLayer("LoseLife");
    Gui::Widget* panel = lose->FindWidget("LoseLife");

    fieldScreen.SetTextVariable("LivesLeftCount", "2");
    fieldScreen.RefreshTexts();
    EXPECT_EQ(dynamic_cast<Gui::Text*>(lose->FindWidget("LivesLeft"))->String(), "2 lives left");

    fieldScreen.PlaceWidget("LoseLife", "LoseLife", 330, 450);
    EXPECT_EQ(panel->AbsX(), 330);
    // Field heights count up from the bottom of a 600 pixel screen, widget heights down from the
    // top, so 450 becomes 150. WidgetPosition below turns it back to 450.
    EXPECT_EQ(panel->AbsY(), 600 - 450);
    int x = 0, y = 0;
    ASSERT_TRUE(fieldScreen.WidgetPosition("LoseLife", "LoseLife", x, y));
    EXPECT_EQ(x, 330);
    EXPECT_EQ(y, 450);

    fieldScreen.FadeWidget("LoseLife", "LoseLife", Core::Color(255, 255, 255, 0), 255, 1.0f);
    EXPECT_EQ(panel->GetColor().a, 0);
    controllers.Commit();
    controllers.Update(0.5f);
    // Half of the one second fade gives 255 * 0.5 = 127.5, hence the tolerance of 1.
    EXPECT_NEAR(panel->GetColor().a, 127, 1);
    controllers.Update(0.6f);
    EXPECT_EQ(panel->GetColor().a, 255);

    fieldScreen.PushLayer("LoseLife");
    // An unknown name must leave the layer pushed before it active.
    fieldScreen.PushLayer("NoSuchLayer");
    EXPECT_EQ(screen.Active(), lose);
    EXPECT_TRUE(screen.Stack().empty());

    // The exit confirmation follows the profile's lives.
    progress.PrepareExitWithoutLoss();
    auto* confirm = dynamic_cast<Gui::Text*>(gui.FindLayer("ExitGame")->FindWidget("ConfirmText"));
    ASSERT_NE(confirm->Block(), nullptr);
    EXPECT_EQ(confirm->Block()->lines[0].text, "Leave?");
    EXPECT_FALSE(info.NeedDecLivesOnExit());
    fieldScreen.SendToWidget("Missing", "ConfirmText", Gui::Message("SetText", "EndGame")); // ignored
}

} // namespace
