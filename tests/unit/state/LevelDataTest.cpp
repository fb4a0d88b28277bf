/*
 * Checks how the level map, stage music, gameplay constants and layout letters are read from XML,
 * by writing small files into the fixture's game folder and asking the game state what it made of
 * them. The list given to the fixture is the number of levels in each country, and levels are
 * named by position, so "s2l1" is level 1 of country 2. Several tests load twice on the same
 * object, which shows what a second load replaces and what it keeps. LevelCount takes a country
 * counted from 1, while the music and layout calls count from 0.
 */
#include "StateFixture.h"
#include "game/state/GameplayConstants.h"
#include "game/state/LayoutSummary.h"
#include "game/state/LevelMap.h"
#include "game/state/StageMusic.h"

#include <gtest/gtest.h>

using Game::BonusRecord;
using Game::LevelMap;
using StateTest::StateEnv;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

TEST(LevelMap, StagesAndLevelsAreTheFirstNamedChildAndItsFollowingSiblings) {
    LevelMap map;
    // The root's name does not matter, and element names matter just for finding the first entry.
    // Intro and Note are passed over because they come before the first Stage and Level; Country
    // and Extra count because they follow one.
    ASSERT_TRUE(Game::ParseLevelMap(R"(<Any><Intro/>
        <Stage name="Phoenicia" x_t="10" y_t="-20"><Note/><Level name="p1" x="1" y="2" size="3"/><Extra name="p2"/></Stage>
        <Country name="Babylon"/>
      </Any>)",
                                    map));
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].name, "Phoenicia");
    EXPECT_EQ(map[0].x_t, 10);
    EXPECT_EQ(map[0].y_t, -20);
    ASSERT_EQ(map[0].levels.size(), 2u);
    EXPECT_EQ(map[0].levels[0].name, "p1");
    EXPECT_EQ(map[0].levels[0].size, 3);
    EXPECT_EQ(map[0].levels[1].name, "p2");
    EXPECT_EQ(map[0].levels[1].x, 0);
    EXPECT_EQ(map[1].name, "Babylon");
    EXPECT_TRUE(map[1].levels.empty());

    // The map still holds the two countries parsed above, so an empty result shows that a failed
    // parse clears its output.
    EXPECT_FALSE(Game::ParseLevelMap("<broken", map));
    EXPECT_TRUE(map.empty());
}

TEST(LevelMap, ReloadingReplacesAndSavingWritesTheExistingFileBack) {
    StateEnv env({3, 2});
    env.info.LoadLevelMap();
    env.info.LoadLevelMap();
    ASSERT_EQ(env.info.StageCount(), 2) << "loading twice does not append";
    EXPECT_EQ(env.info.LevelCount(1), 3);
    // With two countries, country 3 is past the end and must answer 0.
    EXPECT_EQ(env.info.LevelCount(3), 0);

    // GetLevelMap hands out the live map, so these edits are what the save writes. The ampersand
    // in the name checks the escaping.
    env.info.GetLevelMap()[1].levels[0].x = 444;
    env.info.GetLevelMap()[0].name = "A & B";
    std::string error;
    ASSERT_TRUE(env.info.SaveLevelMap(&error)) << error;
    // The two spellings differ in case alone, so this check needs a case-sensitive file system.
    EXPECT_FALSE(TestSupport::Exists(env.game + "/levelMap.xml"))
        << "the file named LevelMap.xml is the one written";
    std::string saved = ReadFile(env.game + "/LevelMap.xml");
    EXPECT_NE(saved.find("<LevelMap>"), std::string::npos);
    EXPECT_NE(saved.find("<Stage name=\"A &amp; B\" x_t=\"1\" y_t=\"2\">"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Level name=\"s2l1\" x=\"444\" y=\"4\" size=\"5\" />"), std::string::npos) << saved;

    // This must be a copy, not a reference, or the reload would change both sides of the
    // comparison.
    LevelMap before = env.info.GetLevelMap();
    env.info.LoadLevelMap();
    const LevelMap& after = env.info.GetLevelMap();
    ASSERT_EQ(after.size(), before.size());
    for (size_t s = 0; s < before.size(); ++s) {
        EXPECT_EQ(after[s].name, before[s].name);
        EXPECT_EQ(after[s].x_t, before[s].x_t);
        ASSERT_EQ(after[s].levels.size(), before[s].levels.size());
        for (size_t l = 0; l < before[s].levels.size(); ++l) {
            EXPECT_EQ(after[s].levels[l].name, before[s].levels[l].name);
            EXPECT_EQ(after[s].levels[l].x, before[s].levels[l].x);
            EXPECT_EQ(after[s].levels[l].y, before[s].levels[l].y);
            EXPECT_EQ(after[s].levels[l].size, before[s].levels[l].size);
        }
    }
}

TEST(LevelMap, DamagedOrMissingMapIsNamedWithWhatTheGameDoesInstead) {
    StateEnv env({3, 2});
    env.info.LoadLevelMap();
    // The text is 43 characters long and ends inside the Level tag, so the parser reports offset
    // 42, the last character.
    TestSupport::WriteFile(env.game + "/LevelMap.xml", "<LevelMap><Stage name=\"One\"><Level name=\"a\"");
    env.info.LoadLevelMap();
    EXPECT_EQ(env.info.StageCount(), 0);
    std::remove((env.game + "/LevelMap.xml").c_str());
    env.info.LoadLevelMap();
    const std::string log = env.LogText();
    const std::string head = "Data file load error : </B></Font><Font Size = 1 Color = Black Face = Verdana>";
    EXPECT_NE(log.find(head + "LevelMap.xml: Error parsing start element tag at offset 42; the map has no "
                              "countries, so no level can be played"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(head + "LevelMap.xml: cannot be opened; the map has no countries"), std::string::npos)
        << log;
}

TEST(LevelData, MusicConstantsAndLayoutSummaryLoadWithThePlayerData) {
    StateEnv env({2, 1});
    WriteFile(env.game + "/music.xml", R"(<Music><MusicInfo>
        <Stage startMusic="Start1" mainMusic="Main1" startFadeSpeed="0.5" mainMusicDelay="2.25" mainFadeSpeed="x"/>
        <Stage startMusic="Start2"/>
      </MusicInfo></Music>)");
    // ChainMessage 3 and Chain12 each appear twice with different values; the first one is
    // expected to win.
    WriteFile(env.game + "/GameplayConst.xml", R"(<Const>
        <Chains><ChainMessage n="3" text="Good"/><ChainMessage n="5" text="Great"/><ChainMessage n="3" text="Later"/></Chains>
        <LifeBonusScores scores="50000"/><WiseTips totalNumber="12"/><MaxTrashOnField count="3"/>
        <AddMaxTrashOnCycle count="1"/><AbsoluteMaxTrashOnField count="8"/>
        <Chain5 count="5"/><Chain9 count="9"/><Chain12 count="12"/><Chain12 count="99"/>
      </Const>)");
    // The second s1l1 would give four L if it replaced or added to the first.
    WriteFile(env.game + "/level.xml", R"(<Levels>
        <Level name="s1l1"><Line>LxB</Line><Line>TVV</Line></Level>
        <Level name="s1l2"><Line>RR</Line><Line>RRRRV</Line><Line>B</Line></Level>
        <Level name="s1l1"><Line>LLLL</Line></Level>
      </Levels>)");
    // A minimal valid player file is enough for Load to return true.
    env.WritePlayerFile("<GameInfo version=\"1\"/>");
    ASSERT_TRUE(env.info.Load());

    EXPECT_EQ(env.info.StageStartMusicName(0), "Start1");
    EXPECT_EQ(env.info.StageMainMusicName(0), "Main1");
    EXPECT_EQ(env.info.StageMainMusicDelay(0), 2.25f);
    EXPECT_EQ(env.info.StageStartFadeSpeed(0), 0.5f);
    EXPECT_EQ(env.info.StageMainFadeSpeed(0), 0.0f);
    EXPECT_EQ(env.info.StageStartMusicName(1), "Start2");
    EXPECT_EQ(env.info.StageStartMusicName(2), "");

    EXPECT_EQ(env.info.GetChainMessages(), (Game::ChainMessages{{3, "Good"}, {5, "Great"}}));
    EXPECT_EQ(env.info.LifeBonusScores(), 50000);
    EXPECT_EQ(env.info.WiseTipCount(), 12);
    EXPECT_EQ(env.info.MaxTrashOnField(), 3);
    EXPECT_EQ(env.info.AddMaxTrashOnCycle(), 1);
    EXPECT_EQ(env.info.AbsoluteMaxTrashOnField(), 8);
    EXPECT_EQ(env.info.Chain5(), 5);
    EXPECT_EQ(env.info.Chain9(), 9);
    EXPECT_EQ(env.info.Chain12(), 12);

    // Gathers the seven slots into one array, so a mismatch prints the whole row of counts.
    auto base = [](const BonusRecord& r) {
        return std::array<int, 7>{r.base(0), r.base(1), r.base(2), r.base(3),
                                  r.base(4), r.base(5), r.base(6)};
    };
    // LxB and TVV hold one L, one B, one T and two V; the x adds to no slot.
    EXPECT_EQ(base(env.info.GetLayoutSummary(0, 0)), (std::array<int, 7>{1, 1, 0, 1, 2, 0, 0}));
    // The first row is two wide, so RRRRV counts as RR. That gives four R and one B, and the V is
    // cut off.
    EXPECT_EQ(base(env.info.GetLayoutSummary(0, 1)), (std::array<int, 7>{0, 0, 4, 1, 0, 0, 0}))
        << "rows are cut to the first row's width";
    EXPECT_EQ(env.info.GetLayoutSummary(1, 0), BonusRecord()) << "a level the file lacks has no letters";
    EXPECT_EQ(env.info.GetLayoutSummary(2, 0), BonusRecord());

    // Broken files: the map and music are emptied, constants and the summary stay.
    WriteFile(env.game + "/music.xml", "<");
    WriteFile(env.game + "/GameplayConst.xml", "<");
    WriteFile(env.game + "/level.xml", "<");
    env.info.Load();
    EXPECT_EQ(env.info.StageStartMusicName(0), "");
    EXPECT_EQ(env.info.Chain12(), 12);
    // Slot 4 still holds the two V counted from s1l1 by the first load.
    EXPECT_EQ(env.info.GetLayoutSummary(0, 0).base(4), 2);
}

TEST(LevelData, LevelFileNameFollowsTheActiveProfile) {
    StateEnv env({2, 3});
    env.info.Load();
    // No player exists yet, so the name comes from country 1, level 1.
    EXPECT_EQ(env.info.LevelFileName(), "s1l1");
    ASSERT_TRUE(env.info.AddNewPlayer("A"));
    env.info.ActiveProfile().stage = 2;
    env.info.ActiveProfile().level = 3;
    EXPECT_EQ(env.info.LevelFileName(), "s2l3");
    // Country 2 has three levels, so level 4 has no name to return.
    env.info.ActiveProfile().level = 4;
    EXPECT_EQ(env.info.LevelFileName(), "");
}
