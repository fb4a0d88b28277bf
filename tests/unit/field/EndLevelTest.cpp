/*
 * Checks how a level ends, won or lost, and what each outcome does to the profile, the score, the
 * log and the layers pushed on the screen. Prepare sets the profile and a small board, a test then
 * brings the end about, and frames are run while the EndLevelManager controller plays it out. Some
 * results are due as soon as the end starts and others only once the manager is gone, so the place
 * of a check among the frames matters. Tests with several cases call Reset and Attach before
 * preparing the next board.
 */
#include "FlowTestSupport.h"
#include "core/Services.h"
#include "game/field/FieldTexts.h"
#include "game/field/FlowControllers.h"
#include "game/field/PlayScreen.h"
#include "render/Font.h"
#include "support/ScopedServices.h"

namespace {

using Field::EndLevelManager;

// Holds the board and the frame loop shared by the tests. Profile values that Prepare does not
// take as arguments, such as lives and bonuses, are set before calling it.
class EndLevel : public FieldTest::FlowBoard {
protected:
    // A board with one artefact piece on the row above the bottom, the level `time` long.
    void Prepare(float time, int stage = 1, int level = 1, int maxStage = 1, int maxLevel = 1) {
        Profile().stage = stage;
        Profile().level = level;
        Profile().maxStage = maxStage;
        Profile().maxLevel = maxLevel;
        // The context is read from the profile, so the stage and level have to be written first.
        field->ReadContextFromProfile();
        // Bonuses a test hands out must be in the profile by now, since a lost level is expected
        // to give back the stock it started with.
        field->TakeLevelStartCopies();
        field->Context().levelName = "board";
        Build(FieldTest::Overlay({"---", "---", "---"}));
        Put(1, 1, 0x50);
        field->MutableParameters().levelTime = time;
        Begin(true);
        field->StartObserver();
    }
    // Plays the end through until no manager is live. The loop stops after 3000 frames, one minute
    // of play, so a manager that never finishes fails the checks instead of hanging the test.
    void RunToEnd() {
        // One frame goes first, so that a manager started just before the call is live when the
        // loop looks for it.
        Frame(0.02f);
        for (int i = 0; i < 3000 && !Live<EndLevelManager>().empty(); ++i) {
            Frame(0.02f);
        }
        Frame(0.02f);
    }
    std::string Log() const { return env.LogText(); }
};

TEST_F(EndLevel, TheLastPieceLandingWinsAndTheTimeLeftIsCountedIntoTheScore) {
    ReadFirstLevelTips();
    Prepare(100);
    // Leaves 40.7 of 100 seconds: 40 whole seconds at 5 points give the bonus of 200, while the
    // log shows 40.7%.
    FieldTest::Mutable(*field).clock.elapsed = 100 - 40.7f;
    FieldTest::Mutable(*field).flags.stopTime = true; // so the flight takes no time off the clock
    FieldTest::Mutable(*field).scoring.score = 1000;
    // The piece is brought down: the chip below it goes, the piece falls and is collected.
    field->HitSquare(1, 0, 0, 3, 0, 0);
    field->RunFalling(-80, 0.01f, 0.01f);
    Run(0.5f, 0.02f);
    EXPECT_EQ(field->GetFlags().artInFly, 1);
    EXPECT_TRUE(Live<EndLevelManager>().empty()) << "the flying piece is waited for";
    // Waits up to 5 seconds for the piece to land and stops in the frame the manager appears,
    // before the count has gone far.
    for (int i = 0; i < 250 && Live<EndLevelManager>().empty(); ++i) {
        Frame(0.02f);
    }
    ASSERT_EQ(Live<EndLevelManager>().size(), 1u);
    EXPECT_EQ(field->GetFlags().artInFly, 0);
    EXPECT_TRUE(field->GetFlags().endLevelManager);
    // The profile moves on to level 2 when the end starts, while the score is still to be counted
    // up.
    EXPECT_EQ(Profile().level, 2) << "the level is completed";
    EXPECT_EQ(Profile().timeBonus, 200) << "5 points per whole second left";
    EXPECT_EQ(env.info.HiScores().size(), 1u);
    EXPECT_EQ(env.info.HiScores()[0].name, "Ann");
    EXPECT_NE(Log().find("Level complete"), std::string::npos);
    EXPECT_NE(Log().find("Stage: 1, Level: 1, Time last: 40.7% [NORMAL]"), std::string::npos);
    EXPECT_FALSE(field->CanAcceptMouse());

    Run(1.0f, 0.02f);
    EXPECT_GT(field->GetScoring().score, 1000);
    EXPECT_LT(field->GetScoring().score, 1200) << "counted up while the clock drains";
    RunToEnd();
    // 1000 points plus the bonus of 200, reached as the clock is drained to the full 100 seconds.
    EXPECT_EQ(field->GetScoring().score, 1200);
    EXPECT_EQ(Profile().score, 1200);
    EXPECT_FLOAT_EQ(field->GetClock().elapsed, 100);
    EXPECT_EQ(screen->pushed, (std::vector<std::string>{"Fade", "Statistics"}));
    EXPECT_TRUE(screen->Sent("Statistics/GameStatistics:Start:"));
    EXPECT_TRUE(field->Squares().empty());
    EXPECT_TRUE(field->CanAcceptMouse());
    EXPECT_FALSE(env.info.NeedCollectArtefact());
}

TEST_F(EndLevel, APickUpFlyingToItsSlotHoldsTheWinAndItsArrivalDecidesIt) {
    Prepare(100);
    // Prepare puts an artefact piece in this cell, so it is taken out and the pick-up takes its
    // place.
    field->RemoveSquareAt(1, 1); // no piece left: only the flight holds the level
    Put(1, 1, Field::SquareKind::BonusTime);
    screen->refuseBox = true; // the pick-up's tip box would hold the level too
    field->HitSquare(1, 0, 0, 3, 0, 0);
    field->RunFalling(-80, 0.01f, 0.01f);
    Run(0.5f, 0.02f);
    ASSERT_EQ(field->GetFlags().artInFly, 1);
    EXPECT_FALSE(field->GetFlags().endLevelManager) << "the flying pick-up is waited for";
    // The loop stops in the frame the pick-up lands and no other frame runs before the checks, so
    // a win that came one frame late would fail.
    for (int i = 0; i < 250 && field->GetFlags().artInFly > 0; ++i) {
        Frame(0.02f);
    }
    ASSERT_EQ(field->GetFlags().artInFly, 0);
    EXPECT_TRUE(field->GetFlags().endLevelManager) << "won in the frame the pick-up arrives";
    EXPECT_EQ(Profile().level, 2);
}

TEST_F(EndLevel, AClickEndsTheCountAtOnceAndNoTimeLeftMeansFiveAndAHalfSeconds) {
    Prepare(100);
    // Half of the 100 seconds are left, worth 50 times 5, or 250 points.
    FieldTest::Mutable(*field).clock.elapsed = 50;
    FieldTest::Mutable(*field).scoring.score = 0;
    field->FastCompleteLevel();
    Run(0.5f, 0.02f);
    // Comes half a second into the count; the 0.1 seconds after it are enough for the whole score
    // and both layers.
    field->MouseDown(400, 300);
    Run(0.1f, 0.02f);
    EXPECT_EQ(field->GetScoring().score, 250) << "the full time points at once";
    EXPECT_EQ(screen->pushed.size(), 2u);

    // The second part needs a new board and screen, since the first has already pushed two layers.
    Reset();
    Attach();
    Prepare(100);
    FieldTest::Mutable(*field).clock.elapsed = 100;
    field->FastCompleteLevel();
    EXPECT_EQ(Profile().timeBonus, 0);
    // Nothing may be pushed at 5.4 seconds and both layers must be there at 5.6, which brackets
    // the five and a half seconds.
    Run(5.4f, 0.02f);
    EXPECT_TRUE(screen->pushed.empty());
    Run(0.2f, 0.02f);
    EXPECT_EQ(screen->pushed.size(), 2u);
}

TEST_F(EndLevel, TheResultsShowTheTimeTakenNotTheClockDrainedToTheEnd) {
    Prepare(100);
    // The count drains the clock to 100 before the results are shown, so the 37.5 seconds taken
    // must be kept from before it.
    FieldTest::Mutable(*field).clock.elapsed = 37.5f;
    field->FastCompleteLevel();
    RunToEnd();
    ASSERT_TRUE(screen->Sent("Statistics/GameStatistics:Start:"));
    EXPECT_FLOAT_EQ(screen->levelTimeAtStatistics, 37.5f);
}

TEST_F(EndLevel, DifficultyCountsOnlyOnTheFurthestLevelAfterTheFirstCountry) {
    struct Case {
        int stage, level, maxStage, maxLevel;
        float left; // share of the level time left
        int factor;
    };
    const Case cases[] = {
        {1, 2, 1, 2, 0.9f, 0},  // first country
        {2, 1, 2, 1, 0.9f, 1},  // fast
        {2, 1, 2, 1, 0.1f, -1}, // slow
        {2, 1, 2, 1, 0.4f, 0},  // neither
        {2, 1, 2, 3, 0.9f, 0},  // an earlier level played again
    };
    for (const Case& c : cases) {
        Reset();
        Attach();
        // Cleared so that the check sees the change made by this case alone.
        Profile().completeLevelFactor = 0;
        Prepare(100, c.stage, c.level, c.maxStage, c.maxLevel);
        // A share of 0.9 left, for example, sets the clock to 10 of 100 seconds.
        FieldTest::Mutable(*field).clock.elapsed = 100 * (1 - c.left);
        field->FastCompleteLevel();
        // No frame has run since the level was completed, so the factor must change at once and
        // not when the manager finishes.
        EXPECT_EQ(Profile().completeLevelFactor, c.factor) << c.stage << " " << c.left;
    }
}

// Runs the same time-out with three lives and with one. The first leads to LoseLife and a life
// count of 2, the second freezes the level and leads to GameOver.
TEST_F(EndLevel, ATimeOutTakesALifeAndTheLastLifeEndsTheGame) {
    struct Case {
        int lives;
        const char* livesText;
        const char* layer;
    };
    for (const Case& c : {Case{3, "LivesLeft", "LoseLife"}, Case{1, "OneLifeLeft", "GameOver"}}) {
        Reset();
        Attach();
        Profile().lives = c.lives;
        Prepare(10);
        // With a limit of 10 seconds, the 0.2 seconds run next carry the clock past it.
        FieldTest::Mutable(*field).clock.elapsed = 9.9f;
        Run(0.2f, 0.02f);
        ASSERT_EQ(Live<EndLevelManager>().size(), 1u) << c.lives;
        EXPECT_TRUE(Live<EndLevelManager>()[0]->Lost());
        EXPECT_EQ(Profile().level, 1) << "a lost level is not completed";
        EXPECT_TRUE(screen->Sent(std::string("LoseLife/LivesLeft:SetText:") + c.livesText));
        EXPECT_EQ(field->GetFlags().levelFrozen, c.lives < 2);
        // The life must be gone within these 0.1 seconds, while the manager is still at work.
        Run(0.1f, 0.02f);
        EXPECT_EQ(Profile().lives, c.lives - 1) << "taken at once with fewer than four lives";
        RunToEnd();
        EXPECT_EQ(screen->pushed, (std::vector<std::string>{"Fade_2", c.layer}));
        EXPECT_EQ(env.info.IsGameOver(), c.lives == 1);
        EXPECT_EQ(screen->shownVariables["MaxCountry"], screen->variables["MaxCountry"]) << c.layer;
        // Without this check two empty strings would pass the comparison above.
        EXPECT_FALSE(screen->variables["MaxCountry"].empty());
        if (c.lives == 1) {
            EXPECT_NE(Log().find("Lose last life"), std::string::npos);
        } else {
            EXPECT_EQ(screen->variables["LivesLeftCount"], "2");
            EXPECT_NE(Log().find("Life lose"), std::string::npos);
        }
    }
}

// The counterpart of the test for won levels: the first country and levels played again leave the
// factor alone here too.
TEST_F(EndLevel, ALifeLostOnTheFurthestLevelMovesTheDifficultyTowardEasier) {
    struct Case {
        int stage, level, maxStage, maxLevel;
        int factor;
    };
    const Case cases[] = {
        {2, 3, 2, 3, -1}, // the furthest level
        {2, 1, 2, 3, 0},  // an earlier level played again
        {1, 2, 1, 2, 0},  // first country
    };
    for (const Case& c : cases) {
        Reset();
        Attach();
        // With three lives the game goes on after the loss, so this is the plain loss of a life
        // and not the end of the game.
        Profile().lives = 3;
        Profile().completeLevelFactor = 0;
        Prepare(10, c.stage, c.level, c.maxStage, c.maxLevel);
        FieldTest::Mutable(*field).clock.elapsed = 9.9f;
        Run(0.2f, 0.02f);
        RunToEnd();
        EXPECT_EQ(Profile().lives, 2);
        EXPECT_EQ(Profile().completeLevelFactor, c.factor) << c.stage << "." << c.level;
    }
}

TEST_F(EndLevel, ALostLevelGivesBackTheBonusesSpentAndForgetsThePickUpsTaken) {
    Profile().bonuses = {2, 0, 0, 1};
    Prepare(10);
    // The slots are filled to match the profile's stock of one and two, as the test sets them by
    // hand.
    FieldTest::Mutable(*field).selection.slots[Field::ClickBonus::Bomb].count = 1;
    FieldTest::Mutable(*field).selection.slots[Field::ClickBonus::Lightning].count = 2;
    field->SpendClickBonus(Field::ClickBonus::Bomb);
    field->Progress().AddTakenBonus(0);
    // The Bomb is kept at index 3, so spending it takes that entry from 1 to 0 and marks it used
    // in the level's record. Records count from zero, so 0, 0 is stage 1, level 1.
    EXPECT_EQ(Profile().bonuses[3], 0);
    EXPECT_EQ(env.info.GetLevelRecord(0, 0).used(3), 1);
    // Passing true ends the level as lost, without waiting for the clock.
    field->StartEndLevel(true);
    RunToEnd();
    // Both sides are undone together: the spent Bomb is back in the stock, and the record no
    // longer shows it as used or the pick-up as taken.
    EXPECT_EQ(Profile().bonuses, (std::array<int, 4>{2, 0, 0, 1}));
    EXPECT_EQ(env.info.GetLevelRecord(0, 0).used(3), 0);
    EXPECT_EQ(env.info.GetLevelRecord(0, 0).taken(0), 0);
}

TEST_F(EndLevel, TheLevelCompleteLettersAreSpacedByTheirGlyphWidths) {
    // A title font whose W is 20 units wide, I 4 and A 10, with no track between letters.
    Render::FontDescription description;
    ASSERT_TRUE(
        Render::ParseFontDescription("ascent = 16\ndescent = 4\nheight = 20\nxOffset = 0\nyOffset = 0\n"
                                     "numChars = 3\n"
                                     "char = 65; A = 0; B = 10; C = 0; x = 0; y = 0;\n"
                                     "char = 73; A = 0; B = 4; C = 0; x = 0; y = 0;\n"
                                     "char = 87; A = 0; B = 20; C = 0; x = 0; y = 0;\n",
                                     1.0f, description));
    description.name = "Letter";
    Render::FontTable fonts;
    fonts.RegisterFont(std::move(description), 0.0f, -100);
    // Declared after the font table, so the services are put back before the table they point to
    // is destroyed.
    TestSupport::ScopedServices scoped;
    Core::services().fonts = &fonts;
    screen->texts["LevelComplete"] = "WIA";
    Prepare(100);
    field->AcceptMessage(Gui::Message("FastCompleteLevel"));
    // A frame of no length brings the letters to life without moving time on.
    Frame(0.0f);
    std::vector<float> centres;
    for (const Field::LetterText* letter : Live<Field::LetterText>()) {
        centres.push_back(letter->X());
    }
    // 34 units in all, centred on the play area; each letter in the middle of its own width.
    ASSERT_EQ(centres.size(), 3u);
    const float left = Field::PlayScreen::kPlayAreaCentreX - 34 / 2.0f;
    EXPECT_FLOAT_EQ(centres[0], left + 10);
    EXPECT_FLOAT_EQ(centres[1], left + 20 + 2);
    EXPECT_FLOAT_EQ(centres[2], left + 24 + 5);
}

} // namespace
