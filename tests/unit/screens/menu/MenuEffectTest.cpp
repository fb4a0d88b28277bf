#include "game/screens/menu/MenuEffect.h"

#include "../../gui/GuiFixture.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <memory>
#include <string>

using Screens::MenuEffect;

namespace {

// The menu's effect widget in a game folder holding only its gems, a player with chosen
// progress and the high-score table of a player file.
class MenuLife : public GuiFixture {
protected:
    MenuLife() : folder(dir.Path()) {
        std::string gems = "<MenuEffects numOfFishes=\"3\">";
        for (int i = 0; i < Screens::MenuGems::kCount; ++i) {
            gems += "<Gem x=\"" + std::to_string(100 + 40 * i) +
                    "\" y=\"500\" r=\"255\" g=\"0\" b=\"0\" tex=\"\"/>";
        }
        TestSupport::WriteFile(dir / "MenuEffects.xml", gems + "</MenuEffects>");
        TestSupport::WriteFile(dir / "texts.xml",
                               R"(<TextResources><string id="Cycle">Journey</string></TextResources>)");
        gui.LoadText(dir / "texts.xml");
        Core::services().gameInfo = &info;
        EXPECT_TRUE(info.LoadPlayerFileText(R"(<GameInfo version="1"><Profiles/><HiScores>
  <HiScoresElem name="Aurelia" score="60000" uid="0" cycle="2"/>
  <HiScoresElem name="Brann" score="45000" uid="0" cycle="1"/>
</HiScores></GameInfo>)"));
        info.AddNewPlayer("A");
    }
    ~MenuLife() override { menu.reset(); }

    void Build(int maxStage, int cycle, int menuParam1, bool tipSeen = true) {
        Game::PlayerProfile& p = info.ActiveProfile();
        p.maxStage = maxStage;
        p.cycle = cycle;
        p.menuParam1 = menuParam1;
        p.showSSTip = tipSeen;
        menu = std::make_unique<MenuEffect>("Ambience", controllers);
    }
    void Run(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - dt / 2; t += dt) {
            if (controllers.IsDirty()) {
                controllers.Commit();
            }
            controllers.Update(dt);
        }
    }
    int Shown() const {
        int n = 0;
        for (int i = 0; i < Screens::MenuGems::kCount; ++i) {
            n += menu->Gems().Alpha(i) > 0;
        }
        return n;
    }
    void Send(const char* name, int param = 0) { menu->AcceptMessage(Gui::Message(name, param)); }

    TestSupport::TempDir dir;
    TestSupport::ScopedCurrentFolder folder;
    Game::GameInfo info;
    std::unique_ptr<MenuEffect> menu;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

TEST_F(MenuLife, NewGemsFlyInForTheCountriesReachedAndTheCountIsKept) {
    struct Case {
        int maxStage, cycle, menuParam1;
        int first, count, stored;
    } cases[] = {
        {3, 1, 0, 0, 2, 2}, // two countries reached since the menu was last shown
        {5, 2, 1, 1, 6, 7}, // from the second cycle on every gem shows
        {4, 1, 3, 3, 0, 3}, // nothing new
        {1, 1, 0, 0, 0, 0}, // a new player
    };
    for (const Case& c : cases) {
        Build(c.maxStage, c.cycle, c.menuParam1);
        EXPECT_EQ(Shown(), c.menuParam1);
        Send("SyncGems");
        EXPECT_EQ(menu->Gems().SyncOn(), c.count > 0) << c.maxStage;
        if (c.count > 0) {
            EXPECT_EQ(menu->Gems().SyncFirst(), c.first);
            EXPECT_EQ(menu->Gems().SyncCount(), c.count);
            EXPECT_EQ(Shown(), c.first); // the new ones have not arrived yet
            // Each new gem glows for 2.5 s in turn, then stays.
            Run(0.05f);
            EXPECT_GT(menu->Gems().SyncGlow(c.first), 0.0f);
            EXPECT_EQ(menu->Gems().SyncGlow(c.first + 1), 0.0f);
            Run(2.5f * float(c.count));
            EXPECT_EQ(Shown(), c.first + c.count);
        }
        Send("EndGemEffects");
        EXPECT_FALSE(menu->Gems().SyncOn());
        EXPECT_EQ(info.MenuParam1(), c.stored) << c.maxStage << " cycle " << c.cycle;
        EXPECT_EQ(Shown(), c.stored);
    }
}

TEST_F(MenuLife, TheGemEffectBurstsTheGemsInTurn) {
    Build(8, 1, 7);
    Send("GemEffect");
    EXPECT_EQ(menu->Gems().Alpha(6), 255.0f);
    Run(3.0f); // gem 0 has burst (d = 1.58), gem 1 is fading (d = 0.58)
    EXPECT_EQ(menu->Gems().Alpha(0), 0.0f);
    EXPECT_NEAR(menu->Gems().Alpha(1), 155.0f, 3.0f);
    EXPECT_EQ(menu->Gems().Alpha(6), 255.0f);
    Run(11.0f);
    EXPECT_FALSE(menu->Gems().BurstOn()); // 13.3 s in all
    EXPECT_EQ(Shown(), 7);
}

TEST_F(MenuLife, TheHighScorePanelWaitsSlidesShowsAndLeaves) {
    Build(1, 1, 0);
    Run(40.0f);
    EXPECT_EQ(menu->Panel().State(), 0); // it does not tick until the menu asks
    Send("HiscoreTick", 1);
    struct Step {
        float seconds;
        int state;
    } steps[] = {{29.5f, 0}, {1.0f, 1}, {1.0f, 2}, {9.0f, 2}, {1.0f, 3}, {1.0f, 0}};
    float x = 0, top = 0;
    for (const Step& s : steps) {
        Run(s.seconds, 0.05f);
        EXPECT_EQ(menu->Panel().State(), s.state) << "after " << s.seconds;
        EXPECT_EQ(menu->Panel().Place(x, top), s.state != 0);
    }
    EXPECT_EQ(menu->Panel().Text("Name1"), "Aurelia");
    EXPECT_EQ(menu->Panel().Text("Value1"), "60000");
    EXPECT_EQ(menu->Panel().Text("Adventure1"), "Journey 2");
    EXPECT_EQ(menu->Panel().Text("Adventure2"), "Journey 1");

    // Switched off while shown (a dialog opens over the menu), the panel leaves at once and
    // then rests.
    Run(31.2f);
    ASSERT_EQ(menu->Panel().State(), 2);
    Send("HiscoreTick", 0);
    EXPECT_EQ(menu->Panel().State(), 3);
    Run(1.05f);
    EXPECT_EQ(menu->Panel().State(), 0);
    // On its way in, it turns back from where it is.
    Send("HiscoreTick", 1);
    Run(30.4f);
    ASSERT_EQ(menu->Panel().State(), 1);
    float in = 0, back = 0;
    menu->Panel().Place(in, top);
    Send("HiscoreTick", 0);
    EXPECT_EQ(menu->Panel().State(), 3);
    menu->Panel().Place(back, top);
    EXPECT_NEAR(back, in, 1.0f);
    Run(0.5f);
    EXPECT_EQ(menu->Panel().State(), 0);
    Run(40.0f);
    EXPECT_EQ(menu->Panel().State(), 0);
    EXPECT_EQ(menu->Panel().Clock(), 0.0f);
}

TEST_F(MenuLife, TheSaverTipIsSeenOnlyWhenLeftStanding) {
    info.SetStartupValues(0, false, true); // the screensaver is in use
    Build(2, 1, 1, false);
    Send("SyncGems"); // progress and an unseen tip: the tip shows
    EXPECT_TRUE(menu->Tip().Shown());
    Run(3.0f);
    Send("HideSaverTip");
    EXPECT_GT(menu->Tip().Clock(), 10.5f);
    Run(0.6f);
    EXPECT_FALSE(menu->Tip().Shown());
    EXPECT_FALSE(info.ShowSSTip());

    Send("ShowSaverTip");
    Run(7.5f);
    EXPECT_TRUE(info.ShowSSTip());
    Run(4.0f);
    EXPECT_FALSE(menu->Tip().Shown());

    // Once seen, progress alone does not bring it back.
    Send("SyncGems");
    EXPECT_FALSE(menu->Tip().Shown());
}

TEST_F(MenuLife, FishesStaySpreadOverTheSeaAsTheyRestart) {
    Build(1, 1, 0);
    ASSERT_EQ(menu->Sea().Fishes().size(), 3u);
    Run(120.0f, 0.1f); // long enough for every small fish to cross and start again
    for (const auto& fish : menu->Sea().Fishes()) {
        const Core::Vector3 p = fish.Position();
        EXPECT_GE(p.x, -260.0f);
        EXPECT_LE(p.x, 1060.0f);
        EXPECT_GE(p.y, 320.0f);
        EXPECT_LE(p.y, 590.0f);
    }
}

} // namespace
