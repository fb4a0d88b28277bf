// The travel map widget on a small voyage of two countries: which markers take the pointer,
// which levels can be chosen, the flag's journey, a country's progress destroyed, the end of a
// cycle, the level tooltip, the artefact tip, the editor's save and the level texts.
#include "game/screens/map/MapScreen.h"

#include "../../gui/GuiFixture.h"
#include "core/Log.h"
#include "effects/EffectList.h"
#include "effects/ParticleEffect.h"
#include "game/screens/map/MapControllers.h"
#include "game/state/GameInfo.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>

using Screens::MapScreen;

namespace {

// Two countries of three levels. A and B stand 40 units apart; C sits 12 units from B, so
// their pick circles overlap.
constexpr const char* kLevelMap = R"(<LevelMap>
  <Stage name="Red" x_t="0" y_t="20">
    <Level name="A" x="100" y="100" size="32"/>
    <Level name="B" x="140" y="100" size="24"/>
    <Level name="C" x="152" y="100" size="24"/>
  </Stage>
  <Stage name="Blue" x_t="0" y_t="20">
    <Level name="D" x="300" y="300" size="32"/>
    <Level name="E" x="340" y="300" size="24"/>
    <Level name="F" x="380" y="300" size="24"/>
  </Stage>
</LevelMap>)";

// Level A holds two lightnings and a bomb.
constexpr const char* kLevels = R"(<Levels>
  <Level name="A"><Line>1L1</Line><Line>LB1</Line></Level>
  <Level name="B"><Line>111</Line></Level>
</Levels>)";

class MapScreenTest : public GuiFixture {
protected:
    MapScreenTest() : here(dir.Path()) {
        TestSupport::WriteFile(dir / "LevelMap.xml", kLevelMap);
        TestSupport::WriteFile(dir / "Level.xml", kLevels);
        TestSupport::WriteFile(dir / "levelTexts.xml", R"(<LevelTexts>
  <TextViewPort x="600" y="300" width="150" height="120"/>
  <text id="Red_1_1"><string text="Harbour" font="text"/></text>
  <text id="Red_1_2"><string text="Cape" font="text"/></text>
  <text id="Blue_2_1"><string text="Reef" font="text"/></text>
</LevelTexts>)");
        log.Open(dir / "log.htm", true);
        Core::services().log = &log;
        info.LoadLevelMap();
        info.BuildLayoutSummary();
        info.AddNewPlayer("Sailor");
        Core::services().gameInfo = &info;
    }
    ~MapScreenTest() override {
        map.reset();
        controllers.Clear();
    }

    Game::PlayerProfile& P() { return info.ActiveProfile(); }
    void Open(bool editor = false) { map = std::make_unique<MapScreen>("Map", controllers, editor); }
    // Runs the controllers as the main loop does, in 20 ms frames.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) {
            controllers.Commit();
            controllers.Update(0.02f);
        }
    }
    Core::Point At(int index) const { return map->MarkerPosition(index); }
    void Press(const Core::Point& p) {
        map->MouseMove(p);
        map->MouseDown(p);
        map->MouseUp(p);
    }
    bool FlagOn(int index) const {
        return std::fabs(map->Flag().x - float(At(index).x)) < 0.01f &&
               std::fabs(map->Flag().y - float(At(index).y)) < 0.01f;
    }
    std::string Log() const { return TestSupport::ReadFile(log.Path()); }

    TestSupport::TempDir dir;
    TestSupport::ScopedCurrentFolder here;
    Core::Log log;
    Game::GameInfo info;
    std::unique_ptr<MapScreen> map;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

} // namespace

TEST_F(MapScreenTest, MarkersTakeThePointerWithinTenUnitsAndTheLastOneWins) {
    Open();
    struct Case {
        Core::Point point;
        int marker;
    };
    const Case cases[] = {
        {{100, 100}, 0},  {{109, 100}, 0}, {{111, 100}, -1}, {{100, 91}, 0},  {{107, 107}, 0},
        {{108, 108}, -1}, {{140, 100}, 1}, {{146, 100}, 2},  {{152, 100}, 2}, {{300, 300}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map->MarkerAt(c.point, false), c.marker) << c.point.x << "," << c.point.y;
    }
}

TEST_F(MapScreenTest, OnlyReachedLevelsCanBeChosen) {
    P().stage = 1;
    P().level = 2;
    P().maxStage = 1;
    P().maxLevel = 2;
    P().levelNotComp = true;
    Open();
    ASSERT_TRUE(FlagOn(1));

    // Beyond the furthest level, and a country not reached: nothing changes.
    for (int beyond : {2, 3, 5}) {
        Press(At(beyond));
        EXPECT_EQ(P().level, 2) << beyond;
        EXPECT_EQ(P().stage, 1) << beyond;
        EXPECT_TRUE(P().levelNotComp) << beyond;
        EXPECT_TRUE(FlagOn(1)) << beyond;
    }
    // The hover and its tooltip count only reached markers.
    map->MouseMove(At(2));
    EXPECT_EQ(map->HoveredMarker(), -1);
    map->MouseMove(At(0));
    EXPECT_EQ(map->HoveredMarker(), 0);

    // The current level again keeps the unfinished level; another one clears it and the flag
    // is there at once.
    Press(At(1));
    EXPECT_TRUE(P().levelNotComp);
    Press(At(0));
    EXPECT_EQ(P().level, 1);
    EXPECT_FALSE(P().levelNotComp);
    EXPECT_TRUE(FlagOn(0));
    EXPECT_FALSE(map->FlagMoverEnabled());
    ASSERT_EQ(map->Texts().Count(), 2u);
    EXPECT_EQ(map->Texts().At(1), map->LevelTextTable().Text(0, 0));

    // From a later country every level of an earlier one is reached.
    P().maxStage = 2;
    P().maxLevel = 1;
    Press(At(2));
    EXPECT_EQ(P().level, 3);
    Press(At(4));
    EXPECT_EQ(P().stage, 1) << "level 2 of country 2 lies beyond the furthest level";
}

TEST_F(MapScreenTest, TheFlagTravelsToTheNextLevelAndLeavesTheProfileAsCompleteLevelMadeIt) {
    Open();
    ASSERT_TRUE(FlagOn(0));
    info.CompleteLevel();
    const Game::PlayerProfile after = P();
    ASSERT_EQ(after.level, 2);

    map->AcceptMessage(Gui::Message("MoveFlag"));
    Run(0.5f);
    EXPECT_TRUE(map->FlagMoverEnabled());
    EXPECT_GT(map->Flag().x, 110.0f);
    EXPECT_LT(map->Flag().x, 130.0f);
    EXPECT_NEAR(map->Flag().alpha, map->Flag().x - 100.0f > 0 ? (map->Flag().x - 100.0f) / 40.0f * 255.0f : 0,
                8.0f);
    Run(0.6f);
    EXPECT_FALSE(map->FlagMoverEnabled());
    EXPECT_TRUE(FlagOn(1));
    EXPECT_EQ(map->Flag().alpha, 255.0f);
    EXPECT_EQ(P().level, after.level);
    EXPECT_EQ(P().stage, after.stage);
    EXPECT_EQ(P().maxLevel, after.maxLevel);
    EXPECT_EQ(P().maxStage, after.maxStage);
    EXPECT_EQ(P().score, after.score);
    EXPECT_EQ(controllers.ActiveCount(), 1u) << "only the map's own updater is left";
}

TEST_F(MapScreenTest, AShortWayOrAPressLandsTheFlagAtOnce) {
    Open();
    // 3 units from level B: no journey.
    P().level = 2;
    P().maxLevel = 2;
    map->AcceptMessage(Gui::Message("InitFlagPos"));
    P().level = 1;
    info.GetLevelMap()[0].levels[0].x = 137;
    info.GetLevelMap()[0].levels[0].y = 100;
    const size_t controllersBefore = controllers.PendingCount() + controllers.ActiveCount();
    map->AcceptMessage(Gui::Message("MoveFlag"));
    EXPECT_EQ(controllers.PendingCount() + controllers.ActiveCount(), controllersBefore);
    EXPECT_TRUE(FlagOn(0));
    EXPECT_EQ(map->Flag().alpha, 255.0f);

    // A press on the map during a journey ends it on the current level.
    info.GetLevelMap()[0].levels[0].x = 100;
    map->AcceptMessage(Gui::Message("InitFlagPos"));
    P().level = 2;
    map->AcceptMessage(Gui::Message("MoveFlag"));
    Run(0.2f);
    ASSERT_TRUE(map->FlagMoverEnabled());
    map->MouseDown(Core::Point(500, 500));
    Run(0.04f);
    EXPECT_TRUE(FlagOn(1));
    EXPECT_EQ(map->Flag().alpha, 255.0f);
}

TEST_F(MapScreenTest, DestroyedProgressResetsTheProfileAtOnceAndTheFlagRunsBack) {
    P().stage = 2;
    P().level = 3;
    P().maxStage = 2;
    P().maxLevel = 3;
    P().score = 500;
    Open();
    map->AcceptMessage(Gui::Message("DestroyCountryProgress"));
    Run(0.02f);
    EXPECT_EQ(P().maxLevel, 1);
    EXPECT_EQ(P().level, 1);
    EXPECT_EQ(P().stage, 2);
    EXPECT_EQ(P().maxStage, 2);
    EXPECT_EQ(P().score, 500);
    ASSERT_EQ(map->DestroyPath().size(), 3u);
    EXPECT_EQ(map->DestroyPath()[0].x, 380);
    EXPECT_EQ(map->DestroyPath()[2].x, 300);
    EXPECT_TRUE(map->Animating());

    // 0.6 s a marker: past the middle the first two points have gone, the last stays.
    Run(1.0f);
    ASSERT_EQ(map->DestroyAlpha().size(), 3u);
    EXPECT_EQ(map->DestroyAlpha()[0], 0.0f);
    EXPECT_EQ(map->DestroyAlpha()[1], 0.0f);
    EXPECT_EQ(map->DestroyAlpha()[2], 255.0f);
    EXPECT_GT(map->Flag().x, 300.0f);
    EXPECT_LT(map->Flag().x, 345.0f);

    Run(0.9f);
    EXPECT_FALSE(map->Animating());
    EXPECT_TRUE(map->DestroyPath().empty());
    EXPECT_TRUE(FlagOn(3));
    EXPECT_EQ(P().maxLevel, 1);
}

TEST_F(MapScreenTest, TheEndOfACycleFadesEveryMarkerButTheFirstAndWritesTheHighScore) {
    P().cycle = 2;
    P().stage = 1;
    P().level = 1;
    P().maxStage = 1;
    P().maxLevel = 1;
    P().score = 4321;
    P().win = true;
    Open();
    map->AcceptMessage(Gui::Message("Zephyra"));
    EXPECT_FALSE(P().win);
    Run(1.0f);
    EXPECT_GT(map->TitleAlpha(), 0.0f);
    EXPECT_LT(map->TitleAlpha(), 255.0f);
    EXPECT_EQ(map->Waves().size(), 5u);
    Run(1.1f);
    EXPECT_EQ(map->TitleAlpha(), 255.0f);
    EXPECT_TRUE(map->Animating()) << "the markers are fading";
    bool scored = false;
    for (const Game::HiScoresElem& e : info.HiScores()) {
        scored = scored || (e.name == "Sailor" && e.score == 4321);
    }
    EXPECT_TRUE(scored);

    // Six markers, the last starting 1.4 s late, each fading for a second.
    Run(2.6f);
    EXPECT_FALSE(map->Animating());
    EXPECT_EQ(map->MarkerFade(0), 255.0f);
    for (int k = 1; k < 6; ++k) {
        EXPECT_EQ(map->MarkerFade(k), 0.0f) << k;
    }
    EXPECT_EQ(P().cycle, 2);
    EXPECT_EQ(P().score, 4321);
    EXPECT_TRUE(FlagOn(0));
}

TEST_F(MapScreenTest, TheTooltipListsTheBonusesLeft) {
    P().maxLevel = 2;
    Game::BonusRecord taken;
    taken.taken(Game::kLightningSlot) = 1;
    info.SetLevelRecord(0, 0, taken);
    Open();
    MapScreen::Tooltip tip = map->LevelTooltip(0, Core::Point(300, 300));
    EXPECT_EQ(tip.remaining[Game::kLightningSlot], 1);
    EXPECT_EQ(tip.remaining[Game::kBombSlot], 1);
    EXPECT_EQ(tip.remaining[Game::kTimeSlot], 0);
    EXPECT_EQ(tip.w, 120.0f);
    EXPECT_EQ(tip.h, 50.0f);

    // Kept on the screen: to the left near the right edge, up near the bottom.
    tip = map->LevelTooltip(0, Core::Point(760, 100));
    EXPECT_LE(tip.x + tip.w, 800.0f);
    EXPECT_GE(tip.y, 100.0f);

    // Many bonuses make the box wider.
    Game::BonusRecord none;
    info.SetLevelRecord(0, 0, none);
    tip = map->LevelTooltip(0, Core::Point(300, 300));
    EXPECT_EQ(tip.w, 2 * 30.0f + 30.0f + 3 * 5.0f + 15.0f);
}

TEST_F(MapScreenTest, TheArtefactTipNeedsASecondCountryAndCountsAsSeenAfterSevenSeconds) {
    P().needShowArtefactTip = true;
    Open();
    EXPECT_EQ(map->ArtefactIconX(), MapScreen::kArtefactHidden);
    map->AcceptMessage(Gui::Message("ShowArtefactTip"));
    EXPECT_FALSE(map->ArtefactTipShown());

    P().maxStage = 2;
    EXPECT_EQ(map->ArtefactIconX(), MapScreen::kArtefactX);
    map->AcceptMessage(Gui::Message("ShowArtefactTip"));
    ASSERT_TRUE(map->ArtefactTipShown());
    for (int i = 0; i < 340; ++i) {
        map->Advance(0.02f, true);
    }
    EXPECT_TRUE(P().needShowArtefactTip);
    for (int i = 0; i < 20; ++i) {
        map->Advance(0.02f, true);
    }
    EXPECT_FALSE(P().needShowArtefactTip);

    // A press inside the icon's outline posts the way to the shield.
    Gui::messageQueue().Clear();
    const Core::Point icon(MapScreen::kArtefactX + 30, MapScreen::kArtefactY + 40);
    map->MouseMove(icon);
    EXPECT_TRUE(map->ArtefactHovered());
    map->MouseDown(icon);
    map->MouseUp(icon);
    EXPECT_EQ(Drain(), std::vector<std::string>{"GoToArtefactScreen::0"});
    map->MouseMove(Core::Point(MapScreen::kArtefactX + 2, MapScreen::kArtefactY + 2));
    EXPECT_FALSE(map->ArtefactHovered());
}

TEST_F(MapScreenTest, TheEditorDragsAMarkerAndSavesTheLevelMapForTheNextStart) {
    Open(true);
    map->MouseMove(At(4));
    map->MouseDown(At(4));
    map->MouseMove(Core::Point(333, 222));
    map->MouseUp(Core::Point(333, 222));
    EXPECT_EQ(info.GetLevelMap()[1].levels[1].x, 333);
    // Pressing a marker in the editor chooses nothing.
    EXPECT_EQ(P().stage, 1);
    EXPECT_EQ(P().level, 1);

    Game::GameInfo reloaded;
    reloaded.LoadLevelMap();
    const Game::LevelMap& before = info.GetLevelMap();
    const Game::LevelMap& after = reloaded.GetLevelMap();
    ASSERT_EQ(after.size(), before.size());
    for (size_t s = 0; s < before.size(); ++s) {
        EXPECT_EQ(after[s].name, before[s].name);
        EXPECT_EQ(after[s].y_t, before[s].y_t);
        ASSERT_EQ(after[s].levels.size(), before[s].levels.size());
        for (size_t l = 0; l < before[s].levels.size(); ++l) {
            EXPECT_EQ(after[s].levels[l].name, before[s].levels[l].name);
            EXPECT_EQ(after[s].levels[l].x, before[s].levels[l].x);
            EXPECT_EQ(after[s].levels[l].y, before[s].levels[l].y);
            EXPECT_EQ(after[s].levels[l].size, before[s].levels[l].size);
        }
    }
    EXPECT_EQ(after[1].levels[1].y, 222);
}

TEST_F(MapScreenTest, LevelTextsFollowTheCountryNamesAndBadFilesLeaveThemEmpty) {
    Open();
    const Screens::LevelTexts& texts = map->LevelTextTable();
    EXPECT_EQ(texts.Count(), 3);
    ASSERT_NE(texts.Text(0, 1), nullptr);
    EXPECT_EQ(texts.Text(0, 1)->lines.at(0).text, "Cape");
    EXPECT_EQ(texts.Text(0, 2), nullptr);
    EXPECT_EQ(texts.Text(7, 0), nullptr);
    EXPECT_EQ(texts.ViewPort().x, 600.0f);
    EXPECT_EQ(texts.ViewPort().h, 120.0f);

    Screens::LevelTexts other;
    EXPECT_FALSE(other.LoadText("<LevelTexts><text id=\"Red_1_1\">", info.GetLevelMap(), "cut.xml"));
    EXPECT_EQ(other.Count(), 0);
    EXPECT_FALSE(other.Load("nowhere.xml", info.GetLevelMap()));
    EXPECT_EQ(other.Count(), 0);
    const std::string written = Log();
    EXPECT_NE(written.find("cut.xml"), std::string::npos) << written;
    EXPECT_NE(written.find("nowhere.xml"), std::string::npos) << written;
}

TEST_F(MapScreenTest, MarkersOffTheScreenAndAProfilePastTheMapAreSkipped) {
    info.GetLevelMap()[0].levels[2].x = 5000;
    P().stage = 9;
    P().level = 4;
    P().maxStage = 9;
    P().maxLevel = 4;
    Open();
    EXPECT_EQ(map->MarkerAt(Core::Point(5000, 100), false), -1);
    EXPECT_EQ(map->CurrentMarker(), -1);
    EXPECT_EQ(map->Flag().alpha, 0.0f);
    map->AcceptMessage(Gui::Message("MoveFlag"));
    map->AcceptMessage(Gui::Message("DestroyCountryProgress"));
    Run(0.1f);
    EXPECT_EQ(P().maxStage, 9);
    EXPECT_EQ(P().maxLevel, 4);
    map->Draw();
    const std::string written = Log();
    EXPECT_NE(written.find("C (5000"), std::string::npos) << written;
    EXPECT_NE(written.find("no marker on the map"), std::string::npos) << written;
}

TEST(MapLightPath, ARunLightsMarkersInTurnAndTheAheadKindKeepsThePastDark) {
    Screens::MapLightPath path;
    path.Resize(40);
    std::vector<bool> starred(40, false);
    starred[0] = starred[20] = true;
    Screens::MapLightPath::Step step;
    path.StartRun(Screens::MapLightPath::Kind::kAhead);
    path.Update(0.5f, 10, starred, step); // t = 0.1
    EXPECT_EQ(path.Brightness(0), 0.0f);
    EXPECT_EQ(path.Brightness(9), 0.0f);
    EXPECT_NEAR(path.Brightness(10), 0.8f - 10.0f / 16.0f, 1e-5f);
    EXPECT_EQ(path.Brightness(20), 0.0f);
    EXPECT_TRUE(step.stars.empty());
    path.Update(0.5f, 10, starred, step); // t = 0.2
    EXPECT_NEAR(path.Brightness(20), 1.6f - 20.0f / 16.0f, 1e-5f);
    EXPECT_EQ(path.Brightness(4), 0.0f);
    EXPECT_EQ(step.stars, std::vector<int>{20});

    path.StartRun(Screens::MapLightPath::Kind::kAll);
    path.Update(0.5f, 10, starred, step);
    EXPECT_NEAR(path.Brightness(0), 0.8f, 1e-5f);
    EXPECT_EQ(step.stars, std::vector<int>{0});
    // A run ends after 5 s and the path waits again.
    path.Update(4.6f, 10, starred, step);
    EXPECT_TRUE(step.runEnded);
    EXPECT_EQ(path.GetState(), Screens::MapLightPath::State::kIdle);
}

namespace {

// The map over the shipped voyage: seven countries of fifteen levels and the shipped layouts.
class ShippedMapTest : public MapScreenTest {
protected:
    ShippedMapTest() {
        const std::string data = std::string(ZEPHYRA_SOURCE_DIR) + "/data/";
        TestSupport::WriteFile(dir / "LevelMap.xml", TestSupport::ReadFile(data + "LevelMap.xml"));
        TestSupport::WriteFile(dir / "Level.xml", TestSupport::ReadFile(data + "level.xml"));
        info.LoadLevelMap();
        info.BuildLayoutSummary();
    }
};

} // namespace

// A star bursts where the light first passes a country's first level, but only on the first 77
// markers of the voyage: Troy's (the 91st and the 105th) get none.
TEST_F(ShippedMapTest, TheLightsStarsKeepToTheFirstSeventySevenMarkers) {
    Effects::RunningEffects running; // effects stay in their owner's list: nothing advances them
    TestSupport::ScopedServices services;
    Core::services().runningEffects = &running;
    Core::services().screen = nullptr; // without a screen the map counts as shown
    Open();
    ASSERT_EQ(map->LightPath().Size(), 105u);
    Run(20); // the first wait (at most 10 s) and a whole run (5 s)
    std::set<int> starred;
    const Effects::EffectList& effects = map->OwnedEffects();
    for (size_t i = 0; i < effects.Size(); ++i) {
        if (effects.At(i)->Name() != "MapStar") {
            continue;
        }
        for (int marker = 0; marker < 105; ++marker) {
            const Core::Point at = At(marker);
            if (float(at.x) == effects.At(i)->posX && float(at.y) == effects.At(i)->posY) {
                starred.insert(marker);
            }
        }
    }
    map.reset();
    EXPECT_EQ(starred, (std::set<int>{0, 15, 30, 45, 60, 75}));
}

// A level whose layout never held a bonus does not speak of bonuses "left"; one whose bonuses
// were all taken does, and one never played lists what it holds.
TEST_F(ShippedMapTest, TheTooltipOfALevelWithoutBonusesSaysSo) {
    P().stage = P().maxStage = 1;
    P().level = P().maxLevel = 3;
    Open();
    const int first = map->MarkerIndex(0, 0), third = map->MarkerIndex(0, 2);
    const MapScreen::Tooltip bare = map->LevelTooltip(first, Core::Point(300, 300));
    ASSERT_NE(bare.note, nullptr);
    EXPECT_STREQ(bare.note, "NoBonusHere");
    const MapScreen::Tooltip unplayed = map->LevelTooltip(third, Core::Point(300, 300));
    EXPECT_EQ(unplayed.note, nullptr);
    EXPECT_EQ(unplayed.remaining[Game::kTimeSlot], 1);
    // Records are kept in playing order.
    info.SetLevelRecord(0, 0, Game::BonusRecord());
    info.SetLevelRecord(0, 1, Game::BonusRecord());
    Game::BonusRecord taken;
    taken.taken(Game::kTimeSlot) = 1;
    info.SetLevelRecord(0, 2, taken);
    const MapScreen::Tooltip emptied = map->LevelTooltip(third, Core::Point(300, 300));
    ASSERT_NE(emptied.note, nullptr);
    EXPECT_STREQ(emptied.note, "NoBonus");
}
