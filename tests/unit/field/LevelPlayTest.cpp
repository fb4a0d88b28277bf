// Whole levels played by clicks with a fixed frame time, from "RunStart" to the layers that
// follow the end, checked in the player's profile and the saved player file.
#include "FlowTestSupport.h"
#include "support/TestSupport.h"

namespace {

// Plays the level from flow.xml one fixed frame at a time. Every waiting loop here has a frame
// cap, so a level that gets stuck ends in a failed check and not in a hang.
class LevelPlay : public FieldTest::FlowBoard {
protected:
    // With 0.02 per frame, the 1500 frames of WaitForInput cover 30 of field time and the default
    // 3000 of RunWhile cover 60.
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        FlowBoard::SetUp();
        field->SetLevelFile(std::string(ZEPHYRA_FIXTURES_DIR) + "/levels/flow.xml");
        field->StartObserver();
    }
    // Frames until the field takes a move (or the level has ended).
    void WaitForInput() {
        // The wait also stops when the level has ended or the cap is reached, and it does not
        // report which. Callers that go on to click must look at endLevelManager again.
        for (int i = 0; i < 1500 && !field->GetFlags().endLevelManager &&
                        (field->IsBlocked() || !field->CanAcceptMouse() ||
                         field->GetSelection().squareMoversRunning > 0);
             ++i) {
            Frame(kDt);
        }
    }
    // The condition is tested before each frame, so nothing runs if it is false at the start.
    // Running out of frames looks the same to the caller as the condition turning false.
    void RunWhile(const std::function<bool()>& condition, int frames = 3000) {
        for (int i = 0; i < frames && condition(); ++i) {
            Frame(kDt);
        }
    }
    // Looks for a live EndLevelManager controller, which is not the same as the endLevelManager
    // flag: the flag can be set some frames before the controller is live.
    bool Ending() const { return !Live<Field::EndLevelManager>().empty(); }
    // Saves first, so the text read back reflects the profile as it is now. The check is an EXPECT
    // because a gtest ASSERT cannot be used in a function that returns a value.
    std::string SavedPlayerFile() {
        EXPECT_TRUE(env.info.Save());
        return TestSupport::ReadFile(env.PlayerFile());
    }
};

TEST_F(LevelPlay, ALevelPlayedToAWin) {
    field->AcceptMessage(Gui::Message("RunStart"));
    Run(6.0f, kDt); // the intro and the drop-in
    WaitForInput();
    ASSERT_EQ(field->Squares().size(), 7u);
    EXPECT_TRUE(field->GetFlags().isActive);
    EXPECT_TRUE(Profile().levelNotComp);
    EXPECT_FLOAT_EQ(field->GetClock().elapsed, 0) << "the clock waits for the first click";
    EXPECT_EQ(TrackCount("LevelStart"), 1);
    EXPECT_EQ(screen->tipBoxes, std::vector<std::string>{"goalCard"}) << "the goal comes first";
    // The tips queue up: the second opens only once this key press has dismissed the goal card,
    // and the button message below does the same for the timer tip.
    field->AcceptMessage(Gui::Message("KeyPress", "13"));
    Run(1.0f, kDt);
    EXPECT_EQ(screen->tipBoxes, (std::vector<std::string>{"goalCard", "thisIsTimer"}))
        << "the clock's tip follows the card";
    EXPECT_FLOAT_EQ(field->GetClock().elapsed, 0) << "the clock stands while they are read";
    field->AcceptMessage(Gui::Message("MessageBoxBtn2", "press"));
    Run(1.0f, kDt);
    EXPECT_EQ(screen->tipBoxes, (std::vector<std::string>{"goalCard", "thisIsTimer", "msg_1"}))
        << "then the first hint of the game";
    EXPECT_EQ(env.info.LevelStart().score, 0);

    int moves = 0;
    // Refills are random, so the number of moves is not fixed. The loop plays the first move found
    // each time and gives up after 40.
    while (!field->GetFlags().endLevelManager && moves < 40) {
        WaitForInput();
        // The level may end while the last move is still settling inside WaitForInput. Without
        // this second look the test would search for moves and click on a finished level.
        if (field->GetFlags().endLevelManager) {
            break;
        }
        std::vector<Field::Move> list = field->FindMoves();
        ASSERT_FALSE(list.empty()) << "a field without moves is reshuffled";
        Click(list[0].x1, list[0].y1);
        Click(list[0].x2, list[0].y2);
        ++moves;
        if (moves == 1) {
            EXPECT_FALSE(field->GetFlags().stopTime) << "the first click starts the clock";
        }
    }
    ASSERT_TRUE(field->GetFlags().endLevelManager) << moves << " moves";
    // Taken before the ending runs, because the time bonus is worked out from this value. The cast
    // drops the fraction: 12.3 played leaves int(47.7) = 47, which is 235 points.
    float played = field->GetClock().elapsed;
    EXPECT_GT(played, 0);
    int timePoints = 5 * int(60 - played);
    // Two waits are needed. The manager is not live yet when the flag is set, so waiting only for
    // it to disappear would return at once, before the ending had run.
    RunWhile([&] { return !Ending(); }, 100);
    RunWhile([&] { return Ending(); });

    const Game::PlayerProfile& p = Profile();
    EXPECT_EQ(p.level, 2);
    EXPECT_FALSE(p.levelNotComp);
    EXPECT_EQ(p.pieces, 1);
    // Only lower bounds can be given for a random refill: two lines of three chips make 6 tiles
    // and 2 * 15 points, and the time bonus comes on top.
    EXPECT_GE(p.numMatches, 2);
    EXPECT_GE(p.tiles, 6);
    EXPECT_EQ(p.timeBonus, timePoints);
    EXPECT_EQ(p.score, field->GetScoring().score);
    EXPECT_GE(p.score, 2 * 15 + timePoints);
    EXPECT_GT(p.totalTime, 6.0f);
    ASSERT_EQ(env.info.HiScores().size(), 1u);
    EXPECT_EQ(screen->pushed, (std::vector<std::string>{"Fade", "Statistics"}));
    EXPECT_FALSE(env.info.NeedDecLivesOnExit());

    std::string saved = SavedPlayerFile();
    EXPECT_NE(saved.find("level=\"2\""), std::string::npos);
    EXPECT_NE(saved.find("score=\"" + std::to_string(p.score) + "\""), std::string::npos);
    EXPECT_NE(saved.find("pieces=\"1\""), std::string::npos);
}

TEST_F(LevelPlay, ALevelPlayedToALossWithTheLastLife) {
    Profile().level = 2;
    Profile().maxLevel = 2;
    Profile().lives = 1;
    // The entry at index 3 is the bomb's, as the slot count below and the later reads of
    // bonuses[3] show.
    Profile().bonuses = {0, 0, 0, 1};
    Profile().hintsEnabled = false; // no tip box stands between the clicks
    field->AcceptMessage(Gui::Message("RunStart"));
    Run(6.0f, kDt);
    WaitForInput();
    ASSERT_EQ(field->Squares().size(), 9u);
    EXPECT_FLOAT_EQ(field->GetClock().elapsed, 0);
    EXPECT_EQ(field->GetSelection().slots[Field::ClickBonus::Bomb].count, 1);

    Click(0, 0); // the first click starts the clock
    EXPECT_FALSE(field->GetFlags().stopTime);
    // No move is made meanwhile; frames simply pass until the clock reaches 2.1.
    RunWhile([&] { return field->GetClock().elapsed < 2.1f; });
    EXPECT_TRUE(env.info.NeedDecLivesOnExit()) << "leaving after half the time costs a life";
    EXPECT_TRUE(screen->Sent("ExitGame/ConfirmText:SetText:EndGameAndLostLastLife"));

    // The bomb is spent in the level; losing the level gives it back.
    const Field::ClickBonusSlot& bomb = field->GetSelection().slots[Field::ClickBonus::Bomb];
    // A press and release inside the slot picks the bomb up, and the next click on a cell spends
    // it. Profile stock and level record change together: stock goes from 1 to 0 and used from 0
    // to 1. The loss below reverses both.
    field->MouseDown(bomb.x + 20, bomb.y + 20);
    field->MouseUp(bomb.x + 20, bomb.y + 20);
    Click(0, 0);
    EXPECT_EQ(Profile().bonuses[3], 0);
    EXPECT_EQ(env.info.GetLevelRecord(0, 1).used(3), 1);

    // The clock runs out by itself within these 500 frames. The ASSERT after it matters because
    // RunWhile returns quietly at its cap, and the next wait would then pass without any ending.
    RunWhile([&] { return !Ending(); }, 500);
    ASSERT_TRUE(Ending());
    EXPECT_EQ(TrackCount("TimeUp"), 1) << "the hurry-up came once";
    EXPECT_NE(std::find(tracks.tracks.begin(), tracks.tracks.end(), "in:TimeOut"), tracks.tracks.end());
    RunWhile([&] { return Ending(); });

    const Game::PlayerProfile& p = Profile();
    EXPECT_EQ(p.lives, 0);
    EXPECT_EQ(p.level, 2) << "not completed";
    EXPECT_EQ(p.bonuses[3], 1);
    EXPECT_EQ(env.info.GetLevelRecord(0, 1).used(3), 0);
    EXPECT_TRUE(env.info.IsGameOver());
    EXPECT_EQ(screen->pushed, (std::vector<std::string>{"Fade_2", "GameOver"}));
    EXPECT_FALSE(env.info.NeedDecLivesOnExit());
    EXPECT_NE(env.LogText().find("Lose last life"), std::string::npos);

    // The returned bomb and the lost life must both reach the file, not just the profile in
    // memory.
    std::string saved = SavedPlayerFile();
    EXPECT_NE(saved.find("lives=\"0\""), std::string::npos);
    EXPECT_NE(saved.find("<Bonus number=\"3\" count=\"1\""), std::string::npos);
}

} // namespace
