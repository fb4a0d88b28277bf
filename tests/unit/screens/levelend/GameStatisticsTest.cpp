/*
 * Tests the level results widget: the texts it works out, the order in which its items appear, and
 * how it and the Ok button answer messages. The fixture loads a layer with both widgets from XML
 * and sets up a player whose profile changes after the level start is remembered, so most results
 * are differences. Start fills the items in, and frames from the controllers make them appear one
 * after another; Finish shows them at once, and a press goes out as a message.
 */
#include "game/screens/levelend/GameStatistics.h"

#include "../../gui/GuiFixture.h"
#include "game/screens/ScreenWidgets.h"
#include "game/state/GameInfo.h"
#include "gui/Button.h"
#include "gui/Layer.h"
#include "render/Font.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <string>

using Screens::GameStatistics;

namespace {

// The "Statistics" layer as a GUI file loads it, a player who has just won a level, and a
// font 20 units high for the tip lines.
class Statistics : public GuiFixture {
protected:
    // The order matters: the widget types are registered before a layer names them, and the font
    // and texts are in place before Start needs a tip. The member services_ is built before this
    // body runs, so it comes ahead of the assignments it has to undo.
    Statistics() {
        Screens::RegisterLevelEndWidgets(factory);
        Core::services().fonts = &fonts;
        Core::services().gameInfo = &info;
        AddFont("text");

        TestSupport::WriteFile(dir / "texts.xml", R"(<TextResources>
  <string id="StatisticsTiles">Tiles</string>
  <text id="Tip1"><text text="one line" font="text"/></text>
  <text id="Tip2"><text text="first&#10;second" font="text"/></text>
  <text id="Tip3"><text text="1&#10;2&#10;3&#10;4&#10;5&#10;6&#10;7" font="text"/></text>
</TextResources>)");
        TestSupport::WriteFile(dir / "stats.xml", R"(<GUI><Layer name="Statistics"><Controls>
  <GameStatistics name="GameStatistics"><position x="320" y="540"/></GameStatistics>
  <Button name="Ok"><rectangle x="0" y="0" width="100" height="40"/></Button>
</Controls></Layer></GUI>)");
        gui.LoadText(dir / "texts.xml");
        gui.LoadLayers(dir / "stats.xml");
        layer = gui.FindLayer("Statistics");
        stats = dynamic_cast<GameStatistics*>(layer->FindWidget("GameStatistics"));
        ok = dynamic_cast<Gui::Button*>(layer->FindWidget("Ok"));

        info.AddNewPlayer("A");
        Game::PlayerProfile& p = info.ActiveProfile();
        p.score = 1000;
        p.tiles = 10;
        p.numMatches = 3;
        p.pieces = 1;
        // Values set before this call are the baseline, those after it the end of the level: 55 -
        // 10 = 45 tiles, 20 - 3 = 17 matches, 3 - 1 = 2 pieces. The score result leaves out the
        // time bonus: 2600 - 1000 - 300 = 1300.
        info.RememberLevelStart();
        p.score = 2600;
        p.timeBonus = 300;
        p.tiles = 55;
        p.numMatches = 20;
        p.pieces = 3;
        p.levelTime = 187.6f;
        p.wiseTipNumber = 1;
    }

    void AddFont(const std::string& name) {
        std::string description = "ascent = 16\ndescent = 4\nheight = 20\nxOffset = 0\nyOffset = 0\n"
                                  "numChars = 94\n";
        // 126 - 33 + 1 = 94 characters, the number that numChars announces.
        for (int code = 33; code <= 126; ++code) {
            description += "char = " + std::to_string(code) + "; A = 0; B = 8; C = 0; x = 0; y = 0;\n";
        }
        Render::FontDescription d;
        ASSERT_TRUE(Render::ParseFontDescription(description, 1.0f, d));
        d.name = name;
        fonts.RegisterFont(std::move(d), 2.0f, -100);
    }

    // One frame of the controllers.
    void Step(float dt) {
        // Pending changes are committed first, so the update runs with the current set of
        // controllers.
        if (controllers.IsDirty()) {
            controllers.Commit();
        }
        controllers.Update(dt);
    }

    TestSupport::TempDir dir;
    Render::FontTable fonts;
    Game::GameInfo info;
    Gui::Layer* layer = nullptr;
    GameStatistics* stats = nullptr;
    Gui::Button* ok = nullptr;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

} // namespace

TEST_F(Statistics, StartFillsTheLevelResultsAgainstTheLevelStart) {
    ASSERT_TRUE(stats && ok);
    stats->AcceptMessage(Gui::Message("Start"));

    EXPECT_EQ(stats->ItemText("TilesValue"), " 45");
    EXPECT_EQ(stats->ItemText("TimeValue"), " 03:07");
    EXPECT_EQ(stats->ItemText("TimeBonusValue"), " 300");
    EXPECT_EQ(stats->ItemText("MatchesValue"), " 17");
    EXPECT_EQ(stats->ItemText("ScoreValue"), " 1300");
    EXPECT_EQ(stats->ItemText("PiecesValue"), " 2");

    // wiseTipNumber 1 shows "Tip2": two lines of 20 units, so the caption sits at
    // (40 + 24) / 2 - 375 and the lines 25, then 15 units below it.
    EXPECT_EQ(stats->ItemText("Tip1"), "first");
    EXPECT_EQ(stats->ItemText("Tip2"), "second");
    EXPECT_EQ(stats->ItemText("Tip3"), "");
    EXPECT_EQ(stats->ItemY(GameStatistics::kTipCaption), -343);
    EXPECT_EQ(stats->ItemY(GameStatistics::kTip1), -368);
    EXPECT_EQ(stats->ItemY(GameStatistics::kTip1 + 1), -383);
}

TEST_F(Statistics, ATipLongerThanSixLinesShowsItsFirstSix) {
    // Tips count from 0, so 2 picks the text Tip3 with its seven lines. It is set before Start,
    // which fills the items. The names checked below are those of items, not text ids.
    info.ActiveProfile().wiseTipNumber = 2;
    stats->AcceptMessage(Gui::Message("Start"));
    EXPECT_EQ(stats->ItemText("Tip1"), "1");
    EXPECT_EQ(stats->ItemText("Tip6"), "6");
    EXPECT_EQ(stats->ItemText("Tip7"), "");
}

TEST(StatisticsTime, LevelTimeIsMinutesAndSecondsWithALeadingSpace) {
    // Seconds are cut, not rounded (59.9 gives 00:59), minutes run on past 99 instead of turning
    // into hours (6000 / 60 = 100), and a negative time counts as zero.
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{0, " 00:00"},    {59.9f, " 00:59"}, {187, " 03:07"},
                 {5999, " 99:59"}, {6000, " 100:00"}, {-4, " 00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameStatistics::FormatLevelTime(c.seconds), c.shown) << c.seconds;
    }
}

TEST_F(Statistics, TheResultsAppearInTurnAndOkIsEnabledOnceAtTheEnd) {
    using Item = Gui::TextEffectItem;
    // Enabled first, so that the disabled state checked next is the work of Start.
    ok->AcceptMessage(Gui::Message("Active", 1));
    stats->AcceptMessage(Gui::Message("Start"));
    EXPECT_FALSE(ok->Enabled());

    for (int i = 0; i < 20; ++i) {
        Step(0.02f);
    }
    // The first result is appearing; the score has not begun.
    EXPECT_EQ(stats->ItemState(GameStatistics::kTiles), Item::kAppearing);
    EXPECT_EQ(stats->ItemState(GameStatistics::kScore), Item::kWaiting);
    EXPECT_FALSE(ok->Enabled());

    // The count caps the wait at 1000 x 0.02 = 20 s of widget time, so results that never finish
    // fail the next check instead of hanging the test.
    for (int i = 0; i < 1000 && stats->Running(); ++i) {
        Step(0.02f);
    }
    EXPECT_FALSE(stats->Running());
    EXPECT_TRUE(ok->Enabled());
    // Tip items without a line reach kShown as well; that they are left out shows in their active
    // flag.
    for (int item = 0; item < GameStatistics::kItemCount; ++item) {
        EXPECT_EQ(stats->ItemState(item), Item::kShown) << GameStatistics::ItemName(item);
    }
    // The lines the tip does not have are left out.
    EXPECT_TRUE(stats->Document().Find("Tip2")->active);
    EXPECT_FALSE(stats->Document().Find("Tip3")->active);
    // One more step, whose Commit takes the finished controller off the active list.
    Step(0.02f);
    EXPECT_EQ(controllers.ActiveCount(), 0u);

    // Once: a later "Finish" does not enable a button the script has disabled again.
    ok->AcceptMessage(Gui::Message("Active", 0));
    stats->AcceptMessage(Gui::Message("Finish"));
    EXPECT_FALSE(ok->Enabled());
}

TEST_F(Statistics, FinishIsIgnoredForTheFirstThreeTenthsThenShowsEverything) {
    stats->AcceptMessage(Gui::Message("Start"));
    // 10 x 0.02 = 0.2 s, still inside the three tenths; the six steps further down bring the time
    // to 0.32 s, just past them.
    for (int i = 0; i < 10; ++i) {
        Step(0.02f);
    }
    stats->AcceptMessage(Gui::Message("Finish"));
    EXPECT_TRUE(stats->Running());
    EXPECT_FALSE(ok->Enabled());
    EXPECT_EQ(stats->ItemState(GameStatistics::kScore), Gui::TextEffectItem::kWaiting);

    for (int i = 0; i < 6; ++i) {
        Step(0.02f);
    }
    stats->AcceptMessage(Gui::Message("Finish"));
    EXPECT_FALSE(stats->Running());
    EXPECT_TRUE(ok->Enabled());
    EXPECT_EQ(stats->ItemState(GameStatistics::kScore), Gui::TextEffectItem::kShown);
    EXPECT_EQ(stats->ItemText(GameStatistics::kScore), " 1300");
    EXPECT_EQ(stats->ItemState(GameStatistics::kTip1 + 1), Gui::TextEffectItem::kShown);
}

TEST_F(Statistics, APressOnTheResultsAsksTheScriptToHurryThem) {
    stats->AcceptMessage(Gui::Message("Start"));
    // Clears out the messages collected so far, so the last check sees those of the presses alone.
    Drain();
    // A point outside the results is not taken and sends nothing: the list at the end holds one
    // message, from the second press, 5 units inside the widget's own position.
    EXPECT_FALSE(stats->MouseDown(Core::Point(10, 10)));
    EXPECT_TRUE(stats->MouseDown(Core::Point(stats->AbsX() + 5, stats->AbsY() + 5)));
    EXPECT_EQ(Drain(), std::vector<std::string>{"GameStatistics:press:0"});
}
