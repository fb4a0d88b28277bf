// Whole levels through the real program: a small level won by replayed swaps and one lost on
// time, with the results read back from the saved player file and the log.
#include "support/Installation.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

constexpr int kRows = 3;
constexpr int kOriginY = 300 - 40 * kRows / 2;

// Presses on every pair of neighbouring cells of the first `columns` columns, `rounds`
// times, from `frame` on; pairs that make no line swap back.
std::string SwapRounds(int originX, int columns, int frame, int rounds) {
    std::ostringstream out;
    auto click = [&](int x, int y) {
        out << frame << " ldown " << originX + 40 * x + 20 << " " << 600 - (kOriginY + 40 * y + 20) << "\n"
            << frame + 1 << " lup\n";
        frame += 3;
    };
    for (int round = 0; round < rounds; ++round) {
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < columns; ++x) {
                if (x + 1 < columns) {
                    click(x, y);
                    click(x + 1, y);
                    frame += 30;
                }
                if (y + 1 < kRows) {
                    click(x, y);
                    click(x, y + 1);
                    frame += 30;
                }
            }
        }
    }
    return out.str();
}

class LevelEndRun : public ::testing::Test {
protected:
    // The default player starts at the first level of a one-country map whose first level is
    // `first`.
    void Prepare(const std::string& first, const std::string& events) {
        inst.PrepareFieldOnly(std::string(ZEPHYRA_FIXTURES_DIR) + "/levels/level_end.xml", {first, "After"},
                              "InitLevelView");
        TestSupport::WriteFile(inst.game + "/events.txt", events);
    }

    TestSupport::Installation inst;
};

TEST_F(LevelEndRun, SwapsBringThePieceDownAndTheLevelIsWon) {
    // Four columns: origin x = (526 - 160) / 2 + 274.
    Prepare("WinSmall", SwapRounds(457, 4, 300, 8));
    auto run = inst.RunHeadless(6000, {"--input", "events.txt", "--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::string player = inst.PlayerFile();
    const std::string log = inst.Log();
    EXPECT_NE(log.find("Level complete"), std::string::npos) << log;
    EXPECT_EQ(log.find("Life lose"), std::string::npos);
    // On to the next level of the country, with the swaps and the unused time in the score.
    EXPECT_EQ(TestSupport::PlayerNumber(player, "level"), 2) << player;
    EXPECT_EQ(TestSupport::PlayerNumber(player, "maxLevel"), 2) << player;
    EXPECT_GT(TestSupport::PlayerNumber(player, "score"), 0) << player;
    EXPECT_EQ(TestSupport::PlayerNumber(player, "levelNotComp"), 0) << player;
}

TEST_F(LevelEndRun, TheClockRunsOutAndALifeIsLost) {
    // Six columns: origin x = (526 - 240) / 2 + 274. One press starts the clock.
    const int originX = 417;
    Prepare("LoseSmall", "300 ldown " + std::to_string(originX + 20) + " " +
                             std::to_string(600 - (kOriginY + 20)) + "\n301 lup\n");
    const int livesBefore = 3;
    auto run = inst.RunHeadless(1200, {"--input", "events.txt", "--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::string player = inst.PlayerFile();
    const std::string log = inst.Log();
    EXPECT_NE(log.find("Life lose"), std::string::npos) << log;
    EXPECT_EQ(log.find("Level complete"), std::string::npos);
    EXPECT_EQ(TestSupport::PlayerNumber(player, "lives"), livesBefore - 1) << player;
    EXPECT_EQ(TestSupport::PlayerNumber(player, "level"), 1) << player;
}

} // namespace
