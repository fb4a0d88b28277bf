// The level picker offers only levels the player has reached, and choosing one moves the
// player there without touching the furthest progress.
#include "game/state/LevelChoice.h"

#include "StateFixture.h"

#include <gtest/gtest.h>

namespace {

using Game::IsLevelReached;
using Game::SelectReachedLevel;
using StateTest::StateEnv;

TEST(LevelChoice, OnlyReachedLevelsOfTheMapAreOffered) {
    StateEnv env({15, 15, 15, 10, 15, 15, 15});
    env.info.Load();
    ASSERT_TRUE(env.info.AddNewPlayer("A"));
    Game::PlayerProfile& p = env.info.ActiveProfile();
    p.maxStage = 4, p.maxLevel = 6;

    struct Case {
        int stage, level;
        bool reached;
    } cases[] = {
        {1, 1, true},   {3, 15, true}, {4, 6, true},  {4, 7, false}, {5, 1, false},
        {1, 16, false}, {0, 1, false}, {1, 0, false}, {8, 1, false}, {-1, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLevelReached(env.info, c.stage, c.level), c.reached) << c.stage << "/" << c.level;
    }

    // After the seventh country every level of the map is open, and none beyond it.
    p.maxStage = 8, p.maxLevel = 1;
    EXPECT_TRUE(IsLevelReached(env.info, 7, 15));
    EXPECT_TRUE(IsLevelReached(env.info, 4, 10));
    EXPECT_FALSE(IsLevelReached(env.info, 4, 11)) << "the fourth country has ten levels";
}

TEST(LevelChoice, ChoosingALevelMovesThePlayerOnlyWhenReached) {
    StateEnv env;
    env.info.Load();
    ASSERT_TRUE(env.info.AddNewPlayer("A"));
    Game::PlayerProfile& p = env.info.ActiveProfile();
    p.stage = 3, p.level = 2, p.maxStage = 3, p.maxLevel = 2;

    EXPECT_TRUE(SelectReachedLevel(env.info, 2, 9));
    EXPECT_EQ(env.info.Stage(), 2);
    EXPECT_EQ(env.info.Level(), 9);
    EXPECT_EQ(env.info.MaxStage(), 3);
    EXPECT_EQ(env.info.MaxLevel(), 2);

    EXPECT_FALSE(SelectReachedLevel(env.info, 3, 3));
    EXPECT_EQ(env.info.Stage(), 2) << "a refused choice changes nothing";
    EXPECT_EQ(env.info.Level(), 9);
}

} // namespace
