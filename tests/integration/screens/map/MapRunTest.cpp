// The travel map in the shipped game, run headless with replayed input: the voyage from the
// menu over the map into the first level, won, and back to the map with the flag on level 2;
// the choice of a level by its marker, limited to the levels reached; and damaged map data
// that the map shows past, logging what it skipped.
#include "platform/PngFile.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <regex>
#include <string>

namespace {

using TestSupport::Spot;
using namespace TestSupport::Shipped;

// F wins the level in play at once, as the level-end tests do it.
constexpr int kKeyF = 70;
// The Ok button under the level's results.
constexpr Spot kResultsOk{535, 504};

struct MapInstallation : TestSupport::Installation {
    explicit MapInstallation(const std::string& playerFile) {
        CopyWholeGame(playerFile);
        TestSupport::WriteFile(game + "/KeyMap.xml", R"xml(<KeyMap>
            <Key key="F" script="GUI:getLayer('Game'):getWidget('pole1'):AcceptMessage(Message('FastCompleteLevel'))"/>
            </KeyMap>)xml");
    }
    TestSupport::RunResult Walk(const TestSupport::InputScript& walk, int frames) const {
        return RunHeadless(frames, {"--seed", "3", "--input", walk.WriteInto(game), "--screenshot", Shot()},
                           {"ZEPHYRA_TRACE_INPUT=1"});
    }
    std::string Shot() const { return root / "map.png"; }
    bool HasErrorRecord() const { return Log().find("Color = Red") != std::string::npos; }
    // A level's marker in window pixels, from the installation's level map.
    Spot Marker(const std::string& level) const {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file((game + "/LevelMap.xml").c_str()));
        const pugi::xml_node node = doc.select_node(("//Level[@name='" + level + "']").c_str()).node();
        EXPECT_TRUE(node) << level;
        return MapMarker(node.attribute("x").as_int(), node.attribute("y").as_int());
    }
};

// Players with tips off: no tip box holds the level between the replayed clicks.
std::string Player(const std::string& attributes) {
    // The opening scene was seen: the walks go straight from the map into the level.
    return "<GameInfo version=\"1\"><Profiles><Player name=\"Sailor\" firstMultIsShow=\"1\" "
           "hintsEnabled=\"0\" " +
           attributes + "/></Profiles><ActivePlayer name=\"Sailor\"/></GameInfo>";
}

std::string Attribute(const std::string& text, const std::string& name) {
    std::smatch m;
    if (std::regex_search(text, m, std::regex(" " + name + "=\"([^\"]*)\""))) {
        return m[1];
    }
    return "";
}

// The flag's red cloth: strongly red pixels in the box where the flag stands on a marker.
int FlagCloth(const std::string& png, Spot marker) {
    int width = 0, height = 0;
    std::string rgba;
    EXPECT_TRUE(Platform::ReadPng(png, width, height, rgba)) << png;
    int n = 0;
    for (int y = marker.y - 50; y < marker.y + 12; ++y) {
        for (int x = marker.x - 12; x < marker.x + 32; ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) {
                continue;
            }
            const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
            const int r = uint8_t(rgba[at]), g = uint8_t(rgba[at + 1]), b = uint8_t(rgba[at + 2]);
            n += r > 150 && r > g + 70 && r > b + 70 ? 1 : 0;
        }
    }
    return n;
}

} // namespace

TEST(MapRun, AWonLevelSendsTheFlagOnToTheNextLevel) {
    MapInstallation inst(Player("lives=\"3\""));
    TestSupport::InputScript walk;
    walk.Click(5, kPlay).Click(60, kMapSetSail).Key(460, kKeyF).Click(1160, kResultsOk);
    auto run = inst.Walk(walk, 1330);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Menu, map, level, results, and the map again, where the flag lands on level 2.
    const std::string& out = run.output;
    const size_t won = out.find("layer Statistics\n", out.find("layer Game\n", out.find("layer Map\n")));
    ASSERT_NE(won, std::string::npos) << out;
    EXPECT_NE(out.find("layer Map\n", won), std::string::npos) << out;
    EXPECT_NE(out.find("map flag 1 2\n", won), std::string::npos) << out;
    EXPECT_FALSE(inst.HasErrorRecord()) << inst.Log();

    const std::string player = inst.PlayerFile();
    EXPECT_EQ(Attribute(player, "level"), "2") << player;
    EXPECT_EQ(Attribute(player, "maxLevel"), "2") << player;
    // The flag's cloth stands over level 2, not over the map's red earth further on.
    const int onSecond = FlagCloth(inst.Shot(), inst.Marker("Phoenicia_2"));
    const int onSixth = FlagCloth(inst.Shot(), inst.Marker("Phoenicia_6"));
    EXPECT_GT(onSecond, onSixth + 60) << onSecond << " " << onSixth;
}

TEST(MapRun, OnlyAReachedLevelCanBeChosen) {
    MapInstallation inst(Player("stage=\"1\" level=\"3\" maxStage=\"1\" maxLevel=\"3\" levelNotComp=\"1\""));
    TestSupport::InputScript walk;
    // Level 5 lies beyond the way travelled; level 2 is behind the flag. Menu saves.
    walk.Click(5, kPlay)
        .Click(60, inst.Marker("Phoenicia_5"))
        .Click(70, inst.Marker("Phoenicia_2"))
        .Click(80, kMapMenu);
    auto run = inst.Walk(walk, 140);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string player = inst.PlayerFile();
    EXPECT_EQ(Attribute(player, "level"), "2") << player;
    EXPECT_EQ(Attribute(player, "maxLevel"), "3") << player;
    // Another level than the one left unfinished: it is not resumed.
    EXPECT_EQ(Attribute(player, "levelNotComp"), "0") << player;
    EXPECT_NE(run.output.find("map flag 1 2\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("map flag 1 5\n"), std::string::npos) << run.output;
}

// A game lost on the furthest level takes the country's progress back: the flag runs back to
// level 1, and the side panel turns to level 1's story with it.
TEST(MapRun, AfterAGameOverThePanelTellsTheStoryOfTheLevelTheFlagReturnsTo) {
    // Three seconds of the furthest level (the fourth, of 150 s) left, and the last life.
    MapInstallation inst(Player("stage=\"1\" level=\"4\" maxStage=\"1\" maxLevel=\"4\" lives=\"1\" "
                                "levelNotComp=\"1\" levelTime=\"147\""));
    TestSupport::InputScript walk;
    walk.Click(5, kPlay).Click(60, kMapSetSail).Click(360, Spot{500, 300}).Click(1060, kEndScreenOk);
    auto run = inst.Walk(walk, 1400);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string& out = run.output;
    const size_t over = out.find("layer GameOver\n");
    ASSERT_NE(over, std::string::npos) << out;
    ASSERT_NE(out.find("layer Map\n", over), std::string::npos) << out;
    EXPECT_FALSE(inst.HasErrorRecord()) << inst.Log();
    EXPECT_EQ(Attribute(inst.PlayerFile(), "maxLevel"), "1") << inst.PlayerFile();
    const size_t flag = out.rfind("map flag ");
    const size_t story = out.rfind("map story ");
    ASSERT_NE(flag, std::string::npos) << out;
    ASSERT_NE(story, std::string::npos) << out;
    ASSERT_GT(story, over) << out;
    EXPECT_EQ(out.substr(flag, out.find('\n', flag) - flag), "map flag 1 1") << out;
    EXPECT_EQ(out.substr(story, out.find('\n', story) - story), "map story 1 1") << out;
}

TEST(MapRun, DamagedMapDataIsShownPastAndLogged) {
    // A marker far off the screen, a texts file cut short, a player beyond the map's end.
    MapInstallation inst(Player("stage=\"9\" level=\"4\" maxStage=\"9\" maxLevel=\"4\" score=\"1234\""));
    std::string map = TestSupport::ReadFile(inst.game + "/LevelMap.xml");
    const std::string second = "name=\"Phoenicia_2\" x=\"";
    const size_t at = map.find(second);
    ASSERT_NE(at, std::string::npos);
    map.insert(at + second.size(), "9");
    TestSupport::WriteFile(inst.game + "/LevelMap.xml", map);
    TestSupport::WriteFile(inst.game + "/levelTexts.xml", "<LevelTexts><text id=\"Phoenicia_1_1\"><string");

    TestSupport::InputScript walk;
    walk.Click(5, kPlay).Click(70, inst.Marker("Phoenicia_1")).Click(90, kMapMenu);
    auto run = inst.Walk(walk, 150);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("layer Map\n"), std::string::npos) << run.output;
    const std::string log = inst.Log();
    EXPECT_NE(log.find("Phoenicia_2"), std::string::npos) << log;
    EXPECT_NE(log.find("levelTexts.xml"), std::string::npos) << log;
    // The player is brought onto the map, as all of its countries done, and that is logged.
    EXPECT_NE(log.find("player \"Sailor\": stage 9 does not fit the level map's 7 countries; 7 is used"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("player \"Sailor\": maxStage 9 does not fit"), std::string::npos) << log;
    const std::string player = inst.PlayerFile();
    EXPECT_EQ(Attribute(player, "maxStage"), "8") << player;
    EXPECT_EQ(Attribute(player, "maxLevel"), "1") << player;
    EXPECT_EQ(Attribute(player, "score"), "1234") << player;
}
