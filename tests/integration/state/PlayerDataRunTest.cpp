// Player data written by one run's scripts is found unchanged by the next run.

#include "support/Installation.h"

#include <gtest/gtest.h>

// Runs one start.lua twice in the same installation, and the script picks its own half: if the
// player does not exist it creates and fills the profile, otherwise it prints what it finds. The
// second run sets no values, so its line can match only if the first run's data was stored and
// read back.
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
    // The found branch never chooses a player, so the name printed shows that the active player
    // was kept too.
    EXPECT_NE(second.output.find("found Ann & Bo 777 2 4 35 3"), std::string::npos)
        << second.output << "\n(three players: the fixture's Default, Ann & Bo, Cy)";
}
