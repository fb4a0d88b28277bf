/*
 * Checks the player file in both directions: what a save writes, how a load reads odd or damaged
 * input, and which parts of a file the load reports as left out. Most round trips save from the
 * fixture's state and load into a second GameInfo on the same data folder, so nothing can pass by
 * still being in memory. The level map matters throughout, because completed level records are
 * stored as one flat list and are divided among the countries by the map's level counts. Profile
 * references taken from ActiveProfile are live, so later calls on the state show through them.
 */
#include "StateFixture.h"
#include "game/state/XmlValues.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sys/stat.h>

using Game::BonusRecord;
using Game::GameInfo;
using Game::PlayerProfile;
using StateTest::StateEnv;
using TestSupport::ReadFile;

namespace {

// Keeps document order, so comparing the result checks the order of the attributes as well as
// their presence.
std::vector<std::string> AttributeNames(const pugi::xml_node& node) {
    std::vector<std::string> names;
    for (pugi::xml_attribute a : node.attributes()) {
        names.push_back(a.name());
    }
    return names;
}

// Lists direct children in document order, whatever their kind; a text node would show up as an
// empty name.
std::vector<std::string> ChildNames(const pugi::xml_node& node) {
    std::vector<std::string> names;
    for (pugi::xml_node c : node.children()) {
        names.push_back(c.name());
    }
    return names;
}

// Gives each slot its own value so that swapped slots or swapped groups show up. Record(2) has
// taken 2 to 8 and used 20 to 26; the base counts keep their defaults.
BonusRecord Record(int seed) {
    BonusRecord r;
    for (int i = 0; i < 7; ++i) {
        r.taken(i) = seed + i;
        r.used(i) = seed * 10 + i;
    }
    return r;
}

} // namespace

TEST(PlayerFile, FullProfileRoundTripsWithTheFileLayoutAndNumberFormats) {
    StateEnv env({2, 2, 2, 2, 2, 2, 2});
    GameInfo& info = env.info;
    // Brings in the level map, which the save needs to tell which level records lie before the
    // furthest level. The result is not asserted because no player file has been written yet.
    info.Load();
    ASSERT_TRUE(info.AddNewPlayer("Ann"));
    PlayerProfile& p = info.ActiveProfile();
    p.uid = 77;
    // The values differ from their neighbours where the type allows it, so a field written under
    // another field's name is noticed. The fractions in levelTime, timeToLevel and totalTime are
    // there to be cut off by the save.
    p.lives = 2, p.score = 12345, p.pieces = 7, p.tiles = 900, p.lastScore = 11, p.numMatches = 300;
    p.bonusInLevel = 4, p.levelTime = 12.9f, p.level = 2, p.stage = 2, p.maxLevel = 2, p.maxStage = 2;
    p.levelNotComp = true, p.hintsEnabled = false, p.sunEnergy = 0.75f, p.timeToLevel = 90.5f;
    p.totalTime = 1234.7f, p.viewHistory = true, p.showHelp = false, p.cycle = 2, p.menuParam1 = 3;
    p.wiseTipNumber = 5, p.win = true, p.showSSTip = true, p.firstMultIsShow = true, p.difficultyLevel = -3;
    p.completeLevelFactor = 4, p.needShowArtefactTip = false, p.isArtefactSwapped = true;
    p.bonuses = {1, 2, 3, 4};
    p.shownTips = {"FlashBonusTip", "BombBonusTip"};
    for (int i = 0; i < 7; ++i) {
        p.stageInfo[0].base(i) = i + 1;
    }
    // Just two of the seven countries get base counts; the save still has to write an element for
    // each of the seven.
    p.stageInfo[1].base(3) = 9;
    info.SetLevelRecord(0, 0, Record(1));
    info.SetLevelRecord(0, 1, Record(2));
    info.SetLevelRecord(1, 0, Record(3));
    info.SetLevelRecord(1, 1, Record(4)); // the furthest level reached: not written
    info.SetFullscreen(true), info.SetSoundVolume(70), info.SetMusicVolume(40), info.SetCustomCursor(true);
    ASSERT_TRUE(info.Save());

    // Reads the saved file with the XML library directly, so the layout is checked without relying
    // on the game's own reader.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(env.PlayerFile().c_str()));
    pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "GameInfo");
    EXPECT_EQ(AttributeNames(root), std::vector<std::string>{"version"});
    EXPECT_EQ(ChildNames(root),
              (std::vector<std::string>{"Profiles", "ActivePlayer", "Options", "HiScores"}));
    pugi::xml_node player = root.child("Profiles").child("Player");
    // isArtefactSwapped is set above yet is not among the attributes; the reader takes it from the
    // Hints element instead. A new profile field that is saved as an attribute has to be added
    // here in its place.
    EXPECT_EQ(AttributeNames(player), (std::vector<std::string>{"name",
                                                                "lives",
                                                                "score",
                                                                "pieces",
                                                                "tiles",
                                                                "lastScore",
                                                                "numMatches",
                                                                "bonusInLevel",
                                                                "levelTime",
                                                                "level",
                                                                "stage",
                                                                "maxLevel",
                                                                "maxStage",
                                                                "levelNotComp",
                                                                "hintsEnabled",
                                                                "sunEnergy",
                                                                "timeToLevel",
                                                                "totalTime",
                                                                "viewHistory",
                                                                "showHelp",
                                                                "ignoreShowHints",
                                                                "cycle",
                                                                "uid",
                                                                "menuParam1",
                                                                "wiseTipNumber",
                                                                "win",
                                                                "showSSTip",
                                                                "firstMultIsShow",
                                                                "difficultyLevel",
                                                                "completeLevelFactor",
                                                                "needShowArtefactTip"}));
    // Times are cut, not rounded: 12.9 becomes 12 and 1234.7 becomes 1234. Sun energy is stored in
    // thousandths, so 0.75 becomes 750 and keeps its fraction.
    EXPECT_STREQ(player.attribute("levelTime").value(), "12");
    EXPECT_STREQ(player.attribute("sunEnergy").value(), "750");
    EXPECT_STREQ(player.attribute("totalTime").value(), "1234");
    EXPECT_STREQ(player.attribute("levelNotComp").value(), "1");
    EXPECT_STREQ(player.attribute("hintsEnabled").value(), "0");
    EXPECT_EQ(ChildNames(player),
              (std::vector<std::string>{"Bonuses", "Hints", "CompletedStageInfo", "CompletedLevelInfo"}));
    // The player has reached level 2 of country 2 and each country has two levels, so the finished
    // levels are 2 + 1 = 3.
    EXPECT_EQ(
        std::distance(player.child("CompletedLevelInfo").begin(), player.child("CompletedLevelInfo").end()),
        3);
    EXPECT_EQ(
        std::distance(player.child("CompletedStageInfo").begin(), player.child("CompletedStageInfo").end()),
        7);
    pugi::xml_node options = root.child("Options");
    EXPECT_EQ(AttributeNames(options),
              (std::vector<std::string>{"fullscreen", "sound", "music", "customCursor"}));
    // The two switches use different formats: fullscreen is written as a word and customCursor as
    // a digit.
    EXPECT_STREQ(options.attribute("fullscreen").value(), "true");
    EXPECT_STREQ(options.attribute("customCursor").value(), "1");
    EXPECT_STREQ(root.child("ActivePlayer").attribute("name").value(), "Ann");

    // A fresh object has none of the values set above, so whatever matches below came from the
    // file.
    GameInfo loaded;
    loaded.SetDataFolder(env.data);
    ASSERT_TRUE(loaded.Load());
    ASSERT_TRUE(loaded.HasPlayer("Ann"));
    EXPECT_EQ(loaded.ActiveName(), "Ann");
    const PlayerProfile& q = loaded.ActiveProfile();
    EXPECT_EQ(q.uid, 77);
    EXPECT_EQ(q.lives, 2);
    EXPECT_EQ(q.score, 12345);
    EXPECT_EQ(q.pieces, 7);
    EXPECT_EQ(q.tiles, 900);
    EXPECT_EQ(q.lastScore, 11);
    EXPECT_EQ(q.numMatches, 300);
    EXPECT_EQ(q.bonusInLevel, 4);
    // The fraction was lost in the save, so the expected value is 12 and not the 12.9 that was
    // set. The same holds for timeToLevel and totalTime.
    EXPECT_EQ(q.levelTime, 12.0f);
    EXPECT_EQ(q.level, 2);
    EXPECT_EQ(q.stage, 2);
    EXPECT_EQ(q.maxLevel, 2);
    EXPECT_EQ(q.maxStage, 2);
    EXPECT_TRUE(q.levelNotComp);
    EXPECT_FALSE(q.hintsEnabled);
    EXPECT_EQ(q.sunEnergy, 0.75f);
    EXPECT_EQ(q.timeToLevel, 90.0f);
    EXPECT_EQ(q.totalTime, 1234.0f);
    EXPECT_TRUE(q.viewHistory);
    EXPECT_FALSE(q.showHelp);
    EXPECT_FALSE(q.ignoreShowHints);
    EXPECT_EQ(q.cycle, 2);
    EXPECT_EQ(q.menuParam1, 3);
    EXPECT_EQ(q.wiseTipNumber, 5);
    EXPECT_TRUE(q.win);
    EXPECT_TRUE(q.showSSTip);
    EXPECT_TRUE(q.firstMultIsShow);
    EXPECT_EQ(q.difficultyLevel, -3);
    EXPECT_EQ(q.completeLevelFactor, 4);
    EXPECT_FALSE(q.needShowArtefactTip);
    EXPECT_TRUE(q.isArtefactSwapped);
    EXPECT_EQ(q.bonuses, (std::array<int, 4>{1, 2, 3, 4}));
    // Shown tips are a set, so the order in which they were added does not matter.
    EXPECT_EQ(q.shownTips, (std::set<std::string>{"BombBonusTip", "FlashBonusTip"}));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(q.stageInfo[0].base(i), i + 1);
    }
    EXPECT_EQ(q.stageInfo[1].base(3), 9);
    EXPECT_EQ(loaded.GetLevelRecord(0, 0), Record(1));
    EXPECT_EQ(loaded.GetLevelRecord(0, 1), Record(2));
    EXPECT_EQ(loaded.GetLevelRecord(1, 0), Record(3));
    // The fourth record was set but not saved, so it comes back as an empty record.
    EXPECT_EQ(loaded.GetLevelRecord(1, 1), BonusRecord());
    EXPECT_TRUE(loaded.Fullscreen());
    EXPECT_EQ(loaded.SoundVolume(), 70);
    EXPECT_EQ(loaded.MusicVolume(), 40);
    EXPECT_TRUE(loaded.CustomCursor());
}

TEST(PlayerFile, ReadingRulesForNumbersBoolsBonusesHintsAndStages) {
    StateEnv env;
    // Each element here breaks or bends one rule. The first profile has bad numbers, five bonuses
    // with one out of range, and a stage with a bonus after slot 6. After it come a repeated name,
    // a player who ignores shown hints, and a player with no attributes.
    env.WritePlayerFile(R"(<GameInfo version="1"><Profiles>
        <Player name="Ann" lives="x" levelNotComp="5" hintsEnabled="true" sunEnergy="250" totalTime="7.9">
          <Bonuses><A number="0" count="4"/><B number="3" count="6"/><C number="9" count="1"/>
                   <D number="1" count="2"/><E number="2" count="8"/></Bonuses>
          <Hints isArtefactSwapped="1"><Hint name="T1"/><Other name="T2"/></Hints>
          <CompletedStageInfo>
            <Stage><Bonus number="0" count="5"/><Bonus number="6" count="1"/><Bonus number="1" count="9"/></Stage>
            <Stage><Bonus number="2" count="3"/></Stage>
          </CompletedStageInfo>
        </Player>
        <Player name="Ann" lives="1"/>
        <Player name="Hinted" ignoreShowHints="1"><Hints isArtefactSwapped="1"><Hint name="T1"/></Hints></Player>
        <Player/>
      </Profiles>
      <ActivePlayer name="Ann"/>
      <Options fullscreen="1" customCursor="yes" sound="55"/>
      <HiScores><HiScoresElem name="Z" score="5"/><HiScoresElem name="Y" score="9" uid="4" cycle="2"/></HiScores>
    </GameInfo>)");
    GameInfo& info = env.info;
    // This has to come before Load, since the Options element has no music attribute and 33 must
    // survive the load.
    info.SetMusicVolume(33); // a missing option keeps the current value
    ASSERT_TRUE(info.Load());

    // Four Player elements give three profiles, because the second with the same name is not kept.
    ASSERT_EQ(info.PlayerCount(), 3);
    const PlayerProfile& ann = info.ActiveProfile();
    EXPECT_EQ(ann.lives, 0) << "a present attribute that is no number reads as 0; the first profile wins";
    EXPECT_EQ(ann.cycle, 1) << "a missing attribute keeps the default";
    EXPECT_TRUE(ann.showHelp);
    EXPECT_TRUE(ann.levelNotComp);
    EXPECT_FALSE(ann.hintsEnabled) << "profile bools are numbers";
    // Stored in thousandths, so 250 reads as 0.25.
    EXPECT_EQ(ann.sunEnergy, 0.25f);
    // A fraction in the file is kept on reading, although a save would cut it.
    EXPECT_EQ(ann.totalTime, 7.9f);
    // Slots 0, 3 and 1 get 4, 6 and 2. The child numbered 9 fits no slot but still uses up one of
    // the four places, so the fifth child is not read and slot 2 stays 0.
    EXPECT_EQ(ann.bonuses, (std::array<int, 4>{4, 2, 0, 6})) << "exactly the first four children";
    EXPECT_TRUE(ann.isArtefactSwapped);
    EXPECT_EQ(ann.shownTips, (std::set<std::string>{"T1", "T2"}));
    EXPECT_EQ(ann.stageInfo[0].base(0), 5);
    EXPECT_EQ(ann.stageInfo[0].base(6), 1);
    EXPECT_EQ(ann.stageInfo[0].base(1), 0) << "a stage stops after its slot 6";
    // Stopping at slot 6 ends just that stage; the next Stage element is still read into the next
    // country.
    EXPECT_EQ(ann.stageInfo[1].base(2), 3);

    const PlayerProfile& hinted = info.Profiles().at("Hinted");
    // With ignoreShowHints set, both the tips and the artefact flag under Hints are skipped.
    EXPECT_TRUE(hinted.shownTips.empty());
    EXPECT_FALSE(hinted.isArtefactSwapped);
    EXPECT_TRUE(info.HasPlayer("")) << "a nameless player is kept, not dropped";

    // Fullscreen accepts "1" as well as the "true" that the save writes, while "yes" does not
    // count as true for customCursor.
    EXPECT_TRUE(info.Fullscreen());
    EXPECT_FALSE(info.CustomCursor());
    EXPECT_EQ(info.SoundVolume(), 55);
    EXPECT_EQ(info.MusicVolume(), 33);
    ASSERT_EQ(info.HiScores().size(), 2u) << "read in file order, no sorting";
    // Lines are counted from 1, so with two entries both 0 and 3 fall outside and return an empty
    // entry.
    EXPECT_EQ(info.HiScoresLine(1).name, "Z");
    EXPECT_EQ(info.HiScoresLine(1).cycle, 1);
    EXPECT_EQ(info.HiScoresLine(2).uid, 4);
    EXPECT_EQ(info.HiScoresLine(3).name, "");
    EXPECT_EQ(info.HiScoresLine(0).name, "");

    ASSERT_TRUE(info.Save());
    std::string saved = ReadFile(env.PlayerFile());
    EXPECT_NE(saved.find("<Options fullscreen=\"true\" sound=\"55\" music=\"33\" customCursor=\"0\" />"),
              std::string::npos)
        << saved;
}

TEST(PlayerFile, AbsurdNumbersAreHeldSoPlayingOnThemStaysDefined) {
    StateEnv env({1, 1, 1, 1, 1, 1, 1});
    // Whole numbers go to the 32-bit limits and beyond. The floats test different cases: 1e39 does
    // not fit in a float, 3e38 does fit but is far too large, and "inf" is not accepted as a
    // number.
    env.WritePlayerFile(R"(<GameInfo version="1"><Profiles>
        <Player name="Max" level="2147483647" stage="2147483647" maxLevel="2147483647" maxStage="2147483647"
                cycle="99999999999" score="-99999999999" levelTime="1e39" totalTime="3e38" sunEnergy="inf"
                difficultyLevel="-2147483648" completeLevelFactor="77"/>
        <Player name="Min" level="-2147483648" stage="-2147483648" maxLevel="-2147483648" maxStage="-2147483648"/>
      </Profiles><ActivePlayer name="Max"/>
      <HiScores><HiScoresElem name="Max" score="2147483647" uid="-2147483648" cycle="2147483647"/></HiScores>
    </GameInfo>)");
    GameInfo& info = env.info;
    ASSERT_TRUE(info.Load());
    const PlayerProfile& max = info.ActiveProfile();
    EXPECT_EQ(max.stage, 7) << "country and level are brought onto the level map";
    // Each country on this map has one level, so the largest level possible is 1.
    EXPECT_EQ(max.level, 1);
    // The furthest country may be one past the seventh, which stands for all seven being finished;
    // the current country may not.
    EXPECT_EQ(max.maxStage, 8);
    EXPECT_EQ(max.cycle, Game::kLargestStoredNumber);
    EXPECT_EQ(max.score, -Game::kLargestStoredNumber);
    EXPECT_EQ(max.levelTime, 0.0f) << "beyond a float reads as no number";
    EXPECT_EQ(max.totalTime, float(Game::kLargestStoredNumber));
    EXPECT_EQ(max.sunEnergy, 0.0f);
    EXPECT_EQ(max.difficultyLevel, -7) << "held within the difficulty's range";
    EXPECT_EQ(max.completeLevelFactor, 5);
    EXPECT_EQ(info.HiScoresLine(1).score, Game::kLargestStoredNumber);

    // Finishing a level, and going back to its start, at the edges (the sanitizer build checks
    // the arithmetic).
    info.RememberLevelStart();
    // The reference named max follows this change. The player stands on the last level of country
    // 7, so finishing it wraps to country 1 and raises the cycle by one.
    info.CompleteLevel();
    info.ResetInfoToBeginLevel();
    EXPECT_EQ(max.stage, 1) << "past the seventh country the cycle starts again";
    // In memory the cycle may pass the storage limit by one, so the limit must leave room below
    // the largest int.
    EXPECT_EQ(max.cycle, Game::kLargestStoredNumber + 1);
    // Switching players leaves the earlier reference pointing at the first profile; from here on
    // the checks use the second one.
    info.SetActivePlayer("Min");
    const PlayerProfile& min = info.ActiveProfile();
    // The lowest int is brought up to country 1, so the arithmetic in the calls below starts from
    // a valid position.
    EXPECT_EQ(min.stage, 1);
    info.RememberLevelStart();
    info.CompleteLevel();
    info.ResetInfoToBeginLevel();
    info.DestroyCountryProgress();
    EXPECT_EQ(min.level, 1);

    ASSERT_TRUE(info.Save());
    GameInfo again;
    again.SetDataFolder(env.data);
    ASSERT_TRUE(again.Load());
    // Play had raised the cycle to one above the limit. After a save and a load it is back at the
    // limit, so it does not creep upwards from one session to the next.
    EXPECT_EQ(again.Profiles().at("Max").cycle, Game::kLargestStoredNumber);
}

TEST(PlayerFile, LevelRecordsAreGroupedByTheLevelMapAndKeptWithoutIt) {
    std::string file = R"(<GameInfo version="1"><Profiles><Player name="A" maxStage="3" maxLevel="1">
        <CompletedLevelInfo>)";
    // Record i has i in taken slot 0 and 10 * i in used slot 6, so each record can be recognised
    // wherever it ends up. Bonus number 7 is past the last slot and must not disturb slot 6.
    for (int i = 1; i <= 4; ++i) {
        file += "<Level><TakedBonus><Bonus number=\"0\" count=\"" + std::to_string(i) +
                "\"/></TakedBonus><UsedBonus><Bonus number=\"6\" count=\"" + std::to_string(10 * i) +
                "\"/><Bonus number=\"7\" count=\"1\"/></UsedBonus></Level>";
    }
    file += "</CompletedLevelInfo></Player></Profiles><ActivePlayer name=\"A\"/></GameInfo>";

    {
        // Countries of 2, 3 and 4 levels split the four records into 1 and 2 for the first
        // country, and 3 and 4 for the second.
        StateEnv env({2, 3, 4});
        env.WritePlayerFile(file);
        ASSERT_TRUE(env.info.Load());
        EXPECT_EQ(env.info.GetLevelRecord(0, 1).taken(0), 2);
        EXPECT_EQ(env.info.GetLevelRecord(1, 0).taken(0), 3);
        EXPECT_EQ(env.info.GetLevelRecord(1, 1).taken(0), 4) << "an incomplete last stage holds what it has";
        EXPECT_EQ(env.info.GetLevelRecord(1, 1).used(6), 40);
        // The second country has three levels but the file ran out after two of them.
        EXPECT_EQ(env.info.GetLevelRecord(1, 2), BonusRecord());
    }
    {
        StateEnv env(std::vector<int>{});
        // A map that cannot be parsed leaves no countries to divide the records by.
        TestSupport::WriteFile(env.game + "/LevelMap.xml", "not xml");
        env.WritePlayerFile(file);
        ASSERT_TRUE(env.info.Load());
        EXPECT_TRUE(env.info.GetLevelMap().empty());
        // Without level counts the flat list stays in one piece under country 0, so the fourth
        // record is at index 3.
        EXPECT_EQ(env.info.GetLevelRecord(0, 3).taken(0), 4);
        ASSERT_TRUE(env.info.Save());
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(env.PlayerFile().c_str()));
        pugi::xml_node levels =
            doc.child("GameInfo").child("Profiles").child("Player").child("CompletedLevelInfo");
        int n = 0;
        for (pugi::xml_node l : levels.children("Level")) {
            ++n;
            // Comparing each count with its position shows that the records keep their order too,
            // not just their number.
            EXPECT_EQ(
                l.child("TakedBonus").find_child_by_attribute("number", "0").attribute("count").as_int(), n);
        }
        EXPECT_EQ(n, 4) << "records survive a save made while the level map is missing";
    }
}

TEST(PlayerFile, NamesKeepTheirBytesAndProfilesTheirByteOrder) {
    StateEnv env;
    // The names mix upper and lower case, characters that XML must escape, a lone byte that is not
    // valid UTF-8, and a proper UTF-8 letter.
    const std::string names[] = {"b", "A", "a", "Tom & \"Jerry\" <3>", "\xC4nne", "Z\xC3\xBC"};
    for (const std::string& name : names) {
        ASSERT_TRUE(env.info.AddNewPlayer(name));
    }
    ASSERT_TRUE(env.info.Save());
    GameInfo loaded;
    loaded.SetDataFolder(env.data);
    ASSERT_TRUE(loaded.Load());
    std::vector<std::string> order;
    for (int i = 0; i < loaded.PlayerCount(); ++i) {
        order.push_back(loaded.PlayerName(i));
    }
    // The order compares bytes as unsigned values: capitals come before small letters, and the
    // name starting with byte C4 comes last. A signed comparison would put it first.
    EXPECT_EQ(order,
              (std::vector<std::string>{"A", "Tom & \"Jerry\" <3>", "Z\xC3\xBC", "a", "b", "\xC4nne"}));
    // Index 6 is one past the last of the six names and gives an empty name.
    EXPECT_EQ(loaded.PlayerName(6), "");
    // The player added last was the active one when the file was saved.
    EXPECT_EQ(loaded.ActiveName(), "Z\xC3\xBC");
}

TEST(PlayerFile, ShippedDefaultIsWrittenBackByteForByte) {
    StateEnv env;
    // Reads the default file from the source tree, so a change to that file's layout or number
    // formats has to match what the save writes.
    std::string shipped = ReadFile(std::string(ZEPHYRA_SOURCE_DIR) + "/data/GameInfo.xml");
    env.WritePlayerFile(shipped);
    ASSERT_TRUE(env.info.Load());
    EXPECT_TRUE(env.info.NoPlayers());
    EXPECT_EQ(env.info.HiScores().size(), 10u);
    EXPECT_EQ(env.info.Level(), 1) << "the default profile answers while nobody plays";
    ASSERT_TRUE(env.info.Save());
    EXPECT_EQ(ReadFile(env.PlayerFile()), shipped);
}

TEST(PlayerFile, FailedLoadKeepsDataAndFailedSaveKeepsTheOldFile) {
    StateEnv env;
    ASSERT_TRUE(env.info.AddNewPlayer("Ann"));
    ASSERT_TRUE(env.info.Save());
    std::string good = ReadFile(env.PlayerFile());

    // Overwrites the good file with one that breaks off, while the player is still held in memory.
    env.WritePlayerFile("<GameInfo><Profiles>");
    EXPECT_FALSE(env.info.Load());
    EXPECT_TRUE(env.info.HasPlayer("Ann"));
    EXPECT_NE(env.LogText().find("Player file load error"), std::string::npos);

    // Puts the good file back, so that the comparison after the failed save has something to
    // protect.
    env.WritePlayerFile(good);
    // A directory with the temporary file's name blocks it even for a user whom file permissions
    // would not stop.
    ASSERT_EQ(::mkdir((env.PlayerFile() + ".tmp").c_str(), 0700), 0); // the temporary file cannot be made
    // Changes the data so that a save which did reach the file would make it differ from the old
    // text.
    env.info.SetScore(999);
    EXPECT_FALSE(env.info.Save());
    EXPECT_EQ(ReadFile(env.PlayerFile()), good);
    EXPECT_NE(env.LogText().find("Player file save error"), std::string::npos);
}

TEST(PlayerFile, SaveRunsInsideTheExcludedTimeRunner) {
    StateEnv env;
    int calls = 0;
    bool existedInside = false;
    // The runner must call the work itself, because the save happens inside it. It holds
    // references to local variables, so it must not be called after the test body ends.
    env.info.SetExcludedTimeRunner([&](const std::function<void()>& work) {
        ++calls;
        work();
        // Checked right after the work returns and before Save does, which shows that the file is
        // written within the runner's call and not later.
        existedInside = TestSupport::Exists(env.PlayerFile());
    });
    EXPECT_TRUE(env.info.Save());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(existedInside);
}

namespace {

// Wraps the body in a valid root, so the part under test is the one thing the report can name.
std::string File(const std::string& body) {
    return "<GameInfo version=\"1\">" + body + "</GameInfo>";
}

// Builds the given number of country records, each with one valid bonus, so that just their number
// can be reported.
std::string Stages(int count) {
    std::string text = "<CompletedStageInfo>";
    for (int i = 0; i < count; ++i) {
        text += "<Stage><Bonus number=\"0\" count=\"1\"/></Stage>";
    }
    return text + "</CompletedStageInfo>";
}

} // namespace

TEST(PlayerFile, WhatTheReaderLeavesOutIsNamed) {
    StateEnv env;
    // The case about level records needs the map's level counts to work out how many records
    // belong before the furthest level.
    env.info.LoadLevelMap();
    // Each file has one fault and gives one exact phrase. In the level record case the player has
    // reached level 2 of country 1, so one level is finished; of the three records, two are left
    // over.
    struct Case {
        std::string file;
        std::string leftOut;
    } cases[] = {
        {File("<Profiles/><Profiles><Player name=\"Ann\"/></Profiles>"),
         "a second \"Profiles\" in the root element"},
        {File("<Profiles><Player name=\"A\" score=\"1\"/><Player name=\"A\" score=\"2\"/></Profiles>"),
         "a second player \"A\""},
        {File("<Profiles><player name=\"a\"/></Profiles>"), "the element \"player\" in \"Profiles\""},
        {File("<Achievements count=\"3\"/>"), "the element \"Achievements\" in the root element"},
        {"<GameInfo version=\"1\"/><GameInfo version=\"1\"><Profiles><Player "
         "name=\"A\"/></Profiles></GameInfo>",
         "a second root element \"GameInfo\""},
        {File("<Profiles><Player name=\"A\" colour=\"red\"/></Profiles>"),
         "the attribute \"colour\" of player \"A\""},
        {File("<Options sound=\"1\"/><Options music=\"2\"/>"), "a second \"Options\" in the root element"},
        {File("<Options sound=\"1\">loud</Options>"), "text in \"Options\""},
        {File("<HiScores><HiScoresElem name=\"x\" score=\"5\"/><Entry score=\"7\"/></HiScores>"),
         "the element \"Entry\" in \"HiScores\""},
        {File("<HiScores><HiScoresElem name=\"x\" date=\"today\"/></HiScores>"),
         "the attribute \"date\" of a high score"},
        {File("<Profiles><Player name=\"A\"><Bonuses><a number=\"0\"/><b number=\"1\"/><c number=\"2\"/>"
              "<d number=\"3\"/><e number=\"3\"/></Bonuses></Player></Profiles>"),
         "bonuses past the fourth in the bonus stock of player \"A\""},
        {File("<Profiles><Player name=\"A\"><Bonuses><Bonus number=\"9\" count=\"1\"/></Bonuses></Player>"
              "</Profiles>"),
         "a bonus without a slot number from 0 to 3 in the bonus stock of player \"A\""},
        {File("<Profiles><Player name=\"A\">" + Stages(8) + "</Player></Profiles>"),
         "country records past the seventh of player \"A\""},
        {File(
             "<Profiles><Player name=\"A\" maxStage=\"1\" maxLevel=\"2\"><CompletedLevelInfo><Level/><Level/>"
             "<Level/></CompletedLevelInfo></Player></Profiles>"),
         "2 level records past the furthest level reached by player \"A\""},
        {File("<Profiles><Player name=\"A\"><Hints><Hint/></Hints></Player></Profiles>"),
         "a tip without a name of player \"A\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Leaving parts out does not fail the load. The same object is used for each case, so the
        // exact match also shows that a new load drops the previous report.
        ASSERT_TRUE(env.info.LoadPlayerFileText(c.file));
        EXPECT_EQ(env.info.LeftOutAtLoad(), c.leftOut);
    }

    // Many parts: the first few are named.
    ASSERT_TRUE(env.info.LoadPlayerFileText(File("<A/><B/><C/><D/><E/><F/>")));
    EXPECT_EQ(env.info.LeftOutAtLoad(),
              "the element \"A\" in the root element; the element \"B\" in the root "
              "element; the element \"C\" in the root element; the element \"D\" in "
              "the root element; and 2 more");
}

TEST(PlayerFile, WhatTheGameWritesAndShipsReadsWhole) {
    StateEnv env;
    env.info.LoadLevelMap();
    // Loads from text, so the default file is checked without copying it into the data folder.
    ASSERT_TRUE(
        env.info.LoadPlayerFileText(ReadFile(std::string(ZEPHYRA_SOURCE_DIR) + "/data/GameInfo.xml")));
    EXPECT_EQ(env.info.LeftOutAtLoad(), "") << "the default player file";

    ASSERT_TRUE(env.info.AddNewPlayer("A"));
    ASSERT_TRUE(env.info.AddNewPlayer("B"));
    // The second player added is the active one, so this and the calls below fill that profile
    // while the first keeps its starting values.
    env.info.SetBonusCount(2, 4);
    env.info.ShowHint("Swap");
    env.info.ArtefactSwapped();
    for (int i = 0; i < 20; ++i) {
        // Stage and Level count from 1 and the record indices from 0, hence the subtraction. The
        // record is set before CompleteLevel moves the player on.
        env.info.SetLevelRecord(env.info.Stage() - 1, env.info.Level() - 1, Record(i));
        env.info.CompleteLevel();
    }
    env.info.WriteResultToHiScores();
    const std::string written = env.info.PlayerFileText();
    GameInfo again;
    // The second object gets the map by copy, since it has no data folder to load one from.
    // Without it the level records could not be divided among the countries.
    again.GetLevelMap() = env.info.GetLevelMap();
    ASSERT_TRUE(again.LoadPlayerFileText(written));
    EXPECT_EQ(again.LeftOutAtLoad(), "") << written;

    // A player who forgets the shown tips at every load loses nothing the game meant to keep.
    ASSERT_TRUE(again.LoadPlayerFileText(
        File("<Profiles><Player name=\"A\" ignoreShowHints=\"1\"><Hints isArtefactSwapped=\"1\"><Hint "
             "name=\"Swap\"/><Other/></Hints></Player></Profiles>")));
    EXPECT_EQ(again.LeftOutAtLoad(), "");
}
