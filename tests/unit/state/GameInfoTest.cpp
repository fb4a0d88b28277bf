/*
 * Exercises the saved game state through GameInfo: player profiles, level progress, the high-score
 * table, the difficulty counters, per-level bonus records and hints. Each test builds its own
 * StateEnv, which supplies the GameInfo, a data folder and a log to read back. State gets in
 * through a written player file and Load, or through AddNewPlayer, which also selects the new
 * player. Tests then often hold a reference to the active profile, set its fields directly, call
 * one operation and check the same fields. The random generator is state outside the fixture, so
 * the uid test reseeds it before relying on its draws.
 */
#include "StateFixture.h"
#include "core/Random.h"

#include <gtest/gtest.h>

using Game::BonusRecord;
using Game::GameInfo;
using Game::PlayerProfile;
using StateTest::LabelledRecord;
using StateTest::StateEnv;

namespace {

// Maps a random draw to a uid the way new players are expected to get theirs. A draw of 0 gives 1,
// and 32767 gives 1 + int(31998.998) = 31999, so the result stays within 1 to 31999 for draws from
// 0 to 32767.
int UidOfDraw(int r) {
    return 1 + int(double(r) / 32767.0 * 31998.998);
}

// Entries are named P1, P2 and so on in the order given, and that order is also the file order:
// nothing is sorted here, so callers pass scores from high to low. An empty list gives an element
// without entries.
std::string HiScoresXml(const std::vector<std::pair<int, int>>& scoreAndUid) {
    std::string text = "<HiScores>";
    int line = 0;
    for (const auto& entry : scoreAndUid) {
        text += "<HiScoresElem name=\"P" + std::to_string(++line) + "\" score=\"" +
                std::to_string(entry.first) + "\" uid=\"" + std::to_string(entry.second) + "\" cycle=\"1\"/>";
    }
    return text + "</HiScores>";
}

// Reduces the table to its names from top to bottom, so one comparison checks order, length and
// who dropped out.
std::vector<std::string> TableNames(const GameInfo& info) {
    std::vector<std::string> names;
    for (const auto& e : info.HiScores()) {
        names.push_back(e.name);
    }
    return names;
}

} // namespace

TEST(GameInfo, FirstPlayerGetsAFreshUidAndIsSelected) {
    StateEnv env;
    Core::Seed(12345);
    int first = UidOfDraw(Core::Rand());
    int second = UidOfDraw(Core::Rand());
    // If both draws gave the same uid, the expected second value would be taken as well and the
    // checks below could not hold.
    ASSERT_NE(first, second);
    // The first draw collides with a high-score entry, so the next one is taken.
    env.WritePlayerFile("<GameInfo version=\"1\"><Profiles/><ActivePlayer name=\"\"/>" +
                        HiScoresXml({{100, first}}) + "</GameInfo>");
    ASSERT_TRUE(env.info.Load());
    EXPECT_TRUE(env.info.NoPlayers());
    EXPECT_EQ(env.info.Level(), 1);

    // Seeding again replays the two draws computed above, whatever was drawn in between: the first
    // uid is taken by the table entry, so A must end up with the second.
    Core::Seed(12345);
    EXPECT_TRUE(env.info.AddNewPlayer("A"));
    EXPECT_EQ(env.info.ActiveName(), "A");
    EXPECT_EQ(env.info.ActiveProfile().uid, second);
    EXPECT_FALSE(env.info.AddNewPlayer("A"));
    EXPECT_EQ(env.info.PlayerCount(), 1);
    EXPECT_NE(env.LogText().find(LabelledRecord("Select player", "Green", "A")), std::string::npos);

    // A second player never shares a uid with the first, however the draws fall.
    Core::Seed(12345);
    // Dropping one draw makes the next one the uid A already holds, so B starts with a collision
    // against a profile instead of a table entry.
    Core::Rand();
    ASSERT_TRUE(env.info.AddNewPlayer("B"));
    int uidB = env.info.ActiveProfile().uid;
    EXPECT_GE(uidB, 1);
    EXPECT_LE(uidB, 31999);
    EXPECT_NE(uidB, second);
    EXPECT_NE(uidB, first);
}

// Score and SetScore work on the named player's profile, but on the default profile during demo
// mode or when the active name has no profile. The 7 stored during demo play stays there, which
// lets the last score check tell the default profile from a fresh one with 0.
TEST(GameInfo, ActiveProfileFollowsDemoModeSelectionAndDeletion) {
    StateEnv env;
    ASSERT_TRUE(env.info.AddNewPlayer("Ann"));
    env.info.SetScore(50);
    env.info.SetDemoMode(true);
    EXPECT_EQ(env.info.Score(), 0);
    env.info.SetScore(7);
    EXPECT_EQ(env.info.DefaultProfile().score, 7) << "demo play changes only the default profile";
    env.info.SetDemoMode(false);
    EXPECT_EQ(env.info.Score(), 50);

    ASSERT_TRUE(env.info.AddNewPlayer("Bob"));
    EXPECT_EQ(env.info.Score(), 0);
    env.info.SetActivePlayer("Ann");
    EXPECT_EQ(env.info.Score(), 50);
    env.info.DeletePlayer("Ann");
    EXPECT_EQ(env.info.ActiveName(), "Ann") << "deleting does not change the active name";
    EXPECT_FALSE(env.info.HasActiveProfile());
    EXPECT_EQ(env.info.Score(), 7) << "a name without a profile reads the default profile";
    env.info.DeletePlayer("nobody");
    EXPECT_EQ(env.info.PlayerCount(), 1);
}

TEST(GameInfo, CompleteLevelAdvancesThroughStagesAndCycles) {
    StateEnv env;
    env.info.Load();
    ASSERT_TRUE(env.info.AddNewPlayer("A"));
    PlayerProfile& p = env.info.ActiveProfile();

    // Level 15 is the last of a country here, so completing it moves to level 1 of the next one
    // and takes the furthest stage along.
    p.stage = 2, p.level = 15, p.maxStage = 2, p.maxLevel = 15;
    env.info.CompleteLevel();
    EXPECT_EQ(p.stage, 3);
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.maxStage, 3);

    p.stage = 3, p.level = 15, p.maxStage = 3, p.maxLevel = 15, p.levelNotComp = true;
    // These counts are expected to be kept as the starting stock of the country being entered:
    // stage 4 has its record at index 3.
    p.bonuses = {2, 0, 1, 0};
    env.info.CompleteLevel();
    EXPECT_EQ(p.stage, 4);
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.maxStage, 4);
    EXPECT_EQ(p.maxLevel, 1);
    EXPECT_FALSE(p.levelNotComp);
    EXPECT_EQ((std::array<int, 4>{p.stageInfo[3].base(0), p.stageInfo[3].base(1), p.stageInfo[3].base(2),
                                  p.stageInfo[3].base(3)}),
              (std::array<int, 4>{2, 0, 1, 0}));

    p.level = 4, p.maxLevel = 4;
    env.info.CompleteLevel();
    EXPECT_EQ(p.maxLevel, 5) << "the furthest level moves on with the player";
    p.level = 2;
    env.info.CompleteLevel();
    EXPECT_EQ(p.maxLevel, 5) << "replaying an earlier level does not";

    // After stage 7 the player returns to stage 1 with the cycle raised, while maxStage goes on to
    // 8. The starting stock therefore follows the new stage, to index 0, and not maxStage.
    p.stage = 7, p.level = 15, p.maxStage = 7, p.maxLevel = 15, p.cycle = 1, p.win = false;
    p.bonuses = {5, 6, 7, 8};
    env.info.CompleteLevel();
    EXPECT_EQ(p.stage, 1);
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.cycle, 2);
    EXPECT_TRUE(p.win);
    EXPECT_EQ(p.maxStage, 8);
    EXPECT_EQ(p.maxLevel, 1);
    EXPECT_EQ(p.stageInfo[0].base(3), 8) << "past the seventh country the first stage record is used";
}

TEST(GameInfo, TheFinishedVoyageReadsBackAsItWasSaved) {
    StateEnv env;
    env.info.LoadLevelMap();
    ASSERT_TRUE(env.info.AddNewPlayer("A"));
    PlayerProfile& p = env.info.ActiveProfile();
    p.stage = 7, p.level = 15, p.maxStage = 7, p.maxLevel = 15;
    env.info.CompleteLevel();
    ASSERT_TRUE(env.info.Save());

    // A second GameInfo shares nothing with the first but the data folder, so what it reports has
    // come through the saved file.
    GameInfo again;
    again.SetDataFolder(env.data);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Stage(), 1);
    EXPECT_EQ(again.Level(), 1);
    EXPECT_EQ(again.MaxStage(), 8) << "one past the last country once all are done";
    EXPECT_EQ(again.MaxLevel(), 1);
    EXPECT_EQ(again.LevelFileName(), "s1l1");
    // A maxStage of 8 is a legal saved value although there are only seven countries, so loading
    // it must not put this record in the log.
    EXPECT_EQ(env.LogText().find("Player file values"), std::string::npos) << env.LogText();
}

TEST(GameInfo, HighScoreTableKeepsOneEntryPerPlayerAndOlderEqualScoresFirst) {
    StateEnv env;
    std::vector<std::pair<int, int>> table;
    for (int i = 0; i < 10; ++i) {
        // Scores run 1000, 900 down to 100. Uid 0 lies outside the range handed to new players, so
        // only the entry changed below can match one.
        table.push_back({1000 - 100 * i, 0});
    }
    table[1].second = 42; // the returning player's entry, score 900
    env.WritePlayerFile("<GameInfo version=\"1\"><Profiles><Player name=\"Me\" uid=\"42\" score=\"800\"/>"
                        "</Profiles><ActivePlayer name=\"Me\"/>" +
                        HiScoresXml(table) + "</GameInfo>");
    ASSERT_TRUE(env.info.Load());

    // The old entry is called P2, so it is found by uid 42 and not by name. Without it the scores
    // run 1000, 800, 700, 600, and 650 lands fourth.
    env.info.SetScore(650); // lower than before: the old entry goes, the new one sits by its score
    env.info.WriteResultToHiScores();
    EXPECT_EQ(TableNames(env.info),
              (std::vector<std::string>{"P1", "P3", "P4", "Me", "P5", "P6", "P7", "P8", "P9", "P10"}));

    env.info.SetScore(700); // equal to the third entry once the old one is gone: placed fourth
    env.info.WriteResultToHiScores();
    EXPECT_EQ(TableNames(env.info),
              (std::vector<std::string>{"P1", "P3", "P4", "Me", "P5", "P6", "P7", "P8", "P9", "P10"}));
    EXPECT_EQ(env.info.HiScoresLine(4).score, 700);

    env.info.SetScore(5000);
    env.info.SetCycle(3);
    env.info.WriteResultToHiScores();
    EXPECT_EQ(env.info.HiScoresLine(1).name, "Me");
    EXPECT_EQ(env.info.HiScoresLine(1).cycle, 3);

    // Low becomes the active player, so the result written next is Low's, and Me keeps its first
    // place.
    ASSERT_TRUE(env.info.AddNewPlayer("Low"));
    env.info.SetScore(50); // below every entry of a full table: it falls off
    env.info.WriteResultToHiScores();
    EXPECT_EQ(TableNames(env.info),
              (std::vector<std::string>{"Me", "P1", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"}));
}

TEST(GameInfo, EmptyHighScoreTableAndDemoPlay) {
    StateEnv env;
    env.WritePlayerFile("<GameInfo version=\"1\"/>");
    ASSERT_TRUE(env.info.Load());
    env.info.SetScore(10);
    env.info.WriteResultToHiScores();
    EXPECT_TRUE(env.info.HiScores().empty()) << "nobody plays: nothing to record";
    ASSERT_TRUE(env.info.AddNewPlayer("A"));
    env.info.SetScore(10);
    // The score of 10 was set before demo mode began, so it sits in A's own profile. Writing
    // during demo play must leave it out, and the same call afterwards records it.
    env.info.SetDemoMode(true);
    env.info.WriteResultToHiScores();
    EXPECT_TRUE(env.info.HiScores().empty());
    env.info.SetDemoMode(false);
    env.info.WriteResultToHiScores();
    ASSERT_EQ(env.info.HiScores().size(), 1u);
    EXPECT_EQ(env.info.HiScoresLine(1).name, "A");
    EXPECT_EQ(env.info.HiScoresLine(1).score, 10);
}

TEST(GameInfo, DifficultyCountersStayInBoundsAndLog) {
    StateEnv env;
    ASSERT_TRUE(env.info.AddNewPlayer("A"));
    PlayerProfile& p = env.info.ActiveProfile();

    p.stage = 1;
    env.info.CountFastWin();
    env.info.CountSlowWin();
    EXPECT_EQ(p.completeLevelFactor, 0) << "the first country never changes the difficulty";

    // Four fast wins only fill the counter. The fifth empties it and moves the level from 0 to -1:
    // lower numbers mean a harder game.
    p.stage = 2;
    for (int i = 0; i < 4; ++i) {
        env.info.CountFastWin();
    }
    EXPECT_EQ(p.completeLevelFactor, 4);
    EXPECT_EQ(p.difficultyLevel, 0);
    env.info.CountFastWin();
    EXPECT_EQ(p.completeLevelFactor, 0);
    EXPECT_EQ(p.difficultyLevel, -1);
    EXPECT_NE(
        env.LogText().find(LabelledRecord("Increase difficulty", "DarkBlue", "Current difficulty level: -1")),
        std::string::npos);

    // Five slow wins undo that step, from -1 back to 0.
    for (int i = 0; i < 5; ++i) {
        env.info.CountSlowWin();
    }
    EXPECT_EQ(p.difficultyLevel, 0);
    EXPECT_NE(
        env.LogText().find(LabelledRecord("Decrease difficulty", "DarkBlue", "Current difficulty level: 0")),
        std::string::npos);

    // -7 and 20 are the two ends of the range, and a step beyond either one leaves the level as it
    // was.
    p.difficultyLevel = -7;
    env.info.IncreaseDifficultyLevel();
    EXPECT_EQ(p.difficultyLevel, -7);
    p.difficultyLevel = 20;
    env.info.DecreaseDifficultyLevel();
    EXPECT_EQ(p.difficultyLevel, 20);
}

TEST(GameInfo, LevelRecordsAreStoredInPlayingOrder) {
    StateEnv env;
    ASSERT_TRUE(env.info.AddNewPlayer("A"));
    BonusRecord r1, r2, r3, r4;
    // A different count in each record makes it possible to tell them apart in the comparisons
    // below.
    r1.taken(0) = 1, r2.taken(0) = 2, r3.taken(0) = 3, r4.taken(0) = 4;
    env.info.SetLevelRecord(0, 0, r1);
    env.info.SetLevelRecord(0, 1, r2);
    env.info.SetLevelRecord(0, 0, r3); // overwrite
    // New stages and levels go at the end whatever index was asked for, so stage 4, level 9 is
    // stored at stage 1, level 0. Records must therefore be set in playing order for their indexes
    // to match.
    env.info.SetLevelRecord(4, 9, r4); // past the last stage: a new stage holding only this record
    env.info.SetLevelRecord(-1, 0, r4);
    env.info.SetLevelRecord(0, 2, r4); // past the end of an earlier stage: not kept
    env.info.SetLevelRecord(1, 1, r1); // past the end of the last stage: appended
    const auto& stages = env.info.ActiveProfile().levelInfo;
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0], (std::vector<BonusRecord>{r3, r2}));
    EXPECT_EQ(stages[1], (std::vector<BonusRecord>{r4, r1}));
    EXPECT_EQ(env.info.GetLevelRecord(1, 0), r4);
    // Reading outside the stored records gives an empty record.
    EXPECT_EQ(env.info.GetLevelRecord(0, 2), BonusRecord());
    EXPECT_EQ(env.info.GetLevelRecord(-1, 0), BonusRecord());
}

TEST(GameInfo, LevelStartSnapshotRestoresBonusesButNotScore) {
    StateEnv env;
    ASSERT_TRUE(env.info.AddNewPlayer("A"));
    PlayerProfile& p = env.info.ActiveProfile();
    p.stage = 1, p.level = 1, p.score = 100, p.bonuses = {1, 1, 1, 1};
    BonusRecord start;
    start.taken(0) = 2;
    start.used(0) = 5;
    env.info.SetLevelRecord(0, 0, start);
    env.info.RememberLevelStart();
    EXPECT_EQ(env.info.LevelStart().taken[0], 2);

    // Everything is changed after the snapshot, so each value below shows whether the reset
    // restored it or left it alone.
    p.score = 400, p.bonuses = {3, 0, 0, 9};
    BonusRecord during = start;
    during.taken(0) = 6;
    during.taken(2) = 1;
    during.used(0) = 8;
    env.info.SetLevelRecord(0, 0, during);
    env.info.ResetInfoToBeginLevel();
    EXPECT_EQ(p.bonuses, (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(p.score, 400);
    BonusRecord now = env.info.GetLevelRecord(0, 0);
    EXPECT_EQ(now.taken(0), 2);
    EXPECT_EQ(now.taken(2), 0);
    EXPECT_EQ(now.used(0), 8) << "used counts are the end-of-level sequence's business";
}

TEST(GameInfo, DestroyCountryProgressGoesBackToTheCountryStart) {
    StateEnv env;
    ASSERT_TRUE(env.info.AddNewPlayer("A"));
    PlayerProfile& p = env.info.ActiveProfile();
    BonusRecord r;
    r.taken(1) = 3;
    r.used(1) = 2;
    r.base(1) = 7;
    // Filled stage by stage and level by level, because a record is only appended at the end of
    // the last stage.
    for (int s = 0; s < 2; ++s) {
        for (int l = 0; l < 3; ++l) {
            env.info.SetLevelRecord(s, l, r);
        }
    }
    // The player is replaying stage 1 while the furthest point is stage 2, level 2. The reset
    // applies to stage 2, and clears the records at indexes 0 and 1, below the old maxLevel,
    // before maxLevel itself ends up as 1.
    p.maxStage = 2, p.maxLevel = 2, p.stage = 1, p.level = 3;
    p.stageInfo[1].base(0) = 4;
    p.stageInfo[1].base(3) = 1;
    p.bonuses = {9, 9, 9, 9};
    env.info.DestroyCountryProgress();
    EXPECT_EQ(p.bonuses, (std::array<int, 4>{4, 0, 0, 1}));
    EXPECT_EQ(p.stage, 2);
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.maxLevel, 1);
    EXPECT_EQ(env.info.GetLevelRecord(1, 0).taken(1), 0);
    EXPECT_EQ(env.info.GetLevelRecord(1, 1).used(1), 0);
    // Only the taken and used counts are cleared; the base counts stay.
    EXPECT_EQ(env.info.GetLevelRecord(1, 1).base(1), 7);
    EXPECT_EQ(env.info.GetLevelRecord(1, 2).taken(1), 3) << "levels from maxLevel on are untouched";
    EXPECT_EQ(env.info.GetLevelRecord(0, 0).taken(1), 3) << "earlier countries are untouched";
}

TEST(GameInfo, ScriptGettersCheckTheirIndices) {
    StateEnv env;
    ASSERT_TRUE(env.info.AddNewPlayer("A"));
    env.info.SetBonusCount(2, 5);
    // Four bonus kinds exist, at indexes 0 to 3. Writes outside them are dropped and reads give 0,
    // so the array keeps just the 5.
    env.info.SetBonusCount(4, 9);
    env.info.SetBonusCount(-1, 9);
    EXPECT_EQ(env.info.BonusCount(2), 5);
    EXPECT_EQ(env.info.BonusCount(4), 0);
    EXPECT_EQ(env.info.ActiveProfile().bonuses, (std::array<int, 4>{0, 0, 5, 0}));
    EXPECT_EQ(env.info.StageMainMusicName(-1), "");
    EXPECT_EQ(env.info.StageMainFadeSpeed(7), 0.0f);

    env.info.ShowHint("SwapBonusTip");
    EXPECT_TRUE(env.info.IsHintShow("SwapBonusTip"));
    EXPECT_FALSE(env.info.IsHintShow("BombBonusTip"));
    // HintsEnabled gives access to the setting itself, so assigning to it changes what HintsOn
    // reports.
    env.info.HintsEnabled() = false;
    EXPECT_FALSE(env.info.HintsOn());
}
