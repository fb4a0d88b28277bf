// Player data written by one run's scripts is found unchanged by the next run.

#include "support/Installation.h"

#include <gtest/gtest.h>

// Both runs execute the same start.lua in one installation folder, and the script picks its branch
// by whether the player is already there. What the second run prints must therefore have come from
// disk. The ampersand in the name also has to survive the trip through the XML player file.
TEST(PlayerDataRun, ScriptsCreatePlayersAndASecondRunFindsThem) {
    TestSupport::Installation inst;
    TestSupport::WriteFile(inst.game + "/start.lua", R"(
        if not gameInfo:isPlayerExist("Ann & Bo") then
            gameInfo:AddNewPlayer("Ann & Bo")
            gameInfo:AddNewPlayer("Cy")
            gameInfo:setActivePlayer("Ann & Bo")
            gameInfo:setScore(777)
            gameInfo:setLives(2)
            gameInfo:setBonusCount(1, 4)
            gameInfo:setMusicVolume(35)
            print("created")
        else
            print("found " .. gameInfo:getName() .. " " .. gameInfo:getScore() .. " " .. gameInfo:getLives() ..
                  " " .. gameInfo:getBonusCount(1) .. " " .. gameInfo:getMusicVolume() .. " " ..
                  gameInfo:getNumberOfPlayers())
        end
        CloseApplication()
    )");
    auto first = inst.RunHeadless(100);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_NE(first.output.find("created"), std::string::npos) << first.output;

    auto second = inst.RunHeadless(100);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    // The values follow the order of the script's print: score 777, lives 2, count 4 for bonus 1,
    // music volume 35, then the number of players.
    EXPECT_NE(second.output.find("found Ann & Bo 777 2 4 35 3"), std::string::npos)
        << second.output << "\n(three players: the fixture's Default, Ann & Bo, Cy)";
}

// Ann, Bo and Di go beyond the map in different ways and Cy stays within it. The outcome is
// checked in three places: what scripts read, what the log records and what the player file holds
// afterwards.
TEST(PlayerDataRun, ProgressOffTheLevelMapIsBroughtOntoItWithARecord) {
    TestSupport::Installation inst;
    std::string map = "<LevelMap>";
    for (int s = 1; s <= 7; ++s) {
        // Level names carry their country and number, so getLevelFileName shows which level was
        // really chosen: s7l4 is level 4 of country 7.
        map += "<Stage name=\"Country" + std::to_string(s) + "\">";
        for (int l = 1; l <= 15; ++l) {
            map += "<Level name=\"s" + std::to_string(s) + "l" + std::to_string(l) + "\"/>";
        }
        map += "</Stage>";
    }
    TestSupport::WriteFile(inst.game + "/LevelMap.xml", map + "</LevelMap>");
    TestSupport::WriteFile(inst.dataFolder + "/GameInfo.xml",
                           R"(<GameInfo version="1"><Profiles>
             <Player name="Ann" stage="8" level="4" maxStage="8" maxLevel="1"/>
             <Player name="Bo" stage="2" level="20" maxStage="2" maxLevel="20"/>
             <Player name="Cy" stage="1" level="3" maxStage="8" maxLevel="1"/>
             <Player name="Di" stage="0" level="-2" maxStage="9" maxLevel="6"/>
           </Profiles><ActivePlayer name="Ann"/></GameInfo>)");
    TestSupport::WriteFile(inst.game + "/start.lua", R"(
        for _, name in ipairs({"Ann", "Bo", "Cy", "Di"}) do
            gameInfo:setActivePlayer(name)
            print(name .. " " .. gameInfo:getStage() .. " " .. gameInfo:getLevel() .. " " ..
                  gameInfo:getMaxStage() .. " " .. gameInfo:getMaxLevel() .. " " .. gameInfo:getLevelFileName())
        end
        CloseApplication()
    )");
    auto run = inst.RunHeadless(10);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Di shows that corrections build on one another: stage 0 becomes 1, and level -2 is then
    // judged against country 1. maxStage 9 becomes 8, one past the seven, where only maxLevel 1
    // fits, so 6 is replaced as well.
    struct Expected {
        const char* line;
        std::vector<std::string> records;
    } expected[] = {
        {"Ann 7 4 8 1 s7l4", {"stage 8 does not fit the level map's 7 countries; 7 is used"}},
        {"Bo 2 15 2 15 s2l15",
         {"level 20 does not fit country 2 of 15 levels; 15 is used",
          "maxLevel 20 does not fit country 2 of 15 levels; 15 is used"}},
        // After the seventh country the furthest country is one past the last, at its level 1.
        {"Cy 1 3 8 1 s1l3", {}},
        {"Di 1 1 8 1 s1l1",
         {"stage 0 does not fit the level map's 7 countries; 1 is used",
          "level -2 does not fit country 1 of 15 levels; 1 is used",
          "maxStage 9 does not fit the level map's 7 countries (or one past them once all are done); 8 is "
          "used",
          "maxLevel 6 does not fit a voyage whose countries are all done; 1 is used"}},
    };
    const std::string log = inst.Log();
    // The log is HTML, so this holds the markup between heading and text and stops just before the
    // player's name; one search string finds the records of all four players.
    const std::string title = "Player file values : </B></Font><Font Size = 1 Color = Black Face = Verdana>" +
                              inst.dataFolder + "/GameInfo.xml: player \"";
    size_t records = 0;
    for (size_t at = log.find(title); at != std::string::npos; at = log.find(title, at + 1)) {
        ++records;
    }
    // One for Ann, two for Bo, none for Cy and four for Di. The exact total also catches an
    // unexpected record, such as one about Cy's valid maxStage 8.
    EXPECT_EQ(records, 7u) << log;
    for (const Expected& e : expected) {
        // The newline pins the end of the line: without it Di's s1l1 would also match s1l10 to
        // s1l15.
        EXPECT_NE(run.output.find(std::string(e.line) + "\n"), std::string::npos) << e.line << "\n"
                                                                                  << run.output;
        const std::string name = std::string(e.line).substr(0, std::string(e.line).find(' '));
        for (const std::string& record : e.records) {
            EXPECT_NE(log.find(title + name + "\": " + record + "</Font><BR>"), std::string::npos)
                << record << "\n"
                << log;
        }
    }
    const std::string saved = inst.PlayerFile();
    EXPECT_EQ(TestSupport::PlayerNumber(saved, "stage", "Ann"), 7);
    EXPECT_EQ(TestSupport::PlayerNumber(saved, "maxStage", "Cy"), 8);
    EXPECT_EQ(TestSupport::PlayerNumber(saved, "maxLevel", "Bo"), 15);
}
