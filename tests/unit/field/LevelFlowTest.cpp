/*
 * Takes a level through its messages: title, pause and continue, the hurry-up warning, fast
 * completion, reset and the debug dump. Most tests build a small full board, call Begin, send a
 * message and read the flags, the clock or the profile. Where time matters the observer is started
 * as well, since it moves the clock during Run.
 */
#include "FlowTestSupport.h"
#include "game/field/SquareFall.h"
#include "support/TestSupport.h"

namespace {

class LevelFlow : public FieldTest::FlowBoard {};

TEST_F(LevelFlow, TheLevelTitleNamesTheCountryAndTheStage) {
    screen->texts = {{"Country1", "Phoenicia"}, {"Stage", "Stage"}};
    // The stage number comes from the profile's level and the words from the screen's texts,
    // giving "Phoenicia - Stage 3".
    Profile().level = 3;
    field->AcceptMessage(Gui::Message("InitLevelView"));
    EXPECT_EQ(field->GetDisplay().levelTitle, "Phoenicia - Stage 3");
}

TEST_F(LevelFlow, PauseStopsTheClockAndTheSquaresAndContinueResumesThem) {
    ReadFirstLevelTips();
    Build(FieldTest::Overlay({"---", "---", "---"}));
    Begin();
    field->StartObserver();
    Run(1.0f, 0.02f);
    float before = field->GetClock().elapsed;
    EXPECT_NEAR(before, 1.0f, 0.05f);
    field->HitSquare(1, 0, 0, 3, 0, 0);
    field->RunFalling(-80, 0.01f, 0.01f);
    Frame(0.02f);
    field->AcceptMessage(Gui::Message("Pause"));
    std::vector<float> heights;
    for (const auto* fall : Live<Field::SquareFall>()) {
        heights.push_back(fall->GetSquare().position.y);
    }
    // Without a square in the air the comparison below would check nothing.
    ASSERT_FALSE(heights.empty());
    Run(1.0f, 0.02f);
    // The one frame before the pause still counts, so 0.02 s is added. The second spent paused
    // adds nothing.
    EXPECT_FLOAT_EQ(field->GetClock().elapsed, before + 0.02f);
    for (size_t i = 0; i < heights.size(); ++i) {
        EXPECT_EQ(Live<Field::SquareFall>()[i]->GetSquare().position.y, heights[i]);
    }
    field->AcceptMessage(Gui::Message("Continue"));
    Settle();
    EXPECT_GT(field->GetClock().elapsed, before + 0.5f);
    // The 3 x 3 board is full again, so the square that was hit has been replaced.
    EXPECT_EQ(field->Squares().size(), 9u);
}

TEST_F(LevelFlow, HurryUpComesOnceAndAgainAfterATimeBonus) {
    Build(FieldTest::Overlay({"---", "---", "---"}));
    field->MutableParameters().levelTime = 100;
    Begin();
    field->StartObserver();
    // Two seconds from 89 take the clock to 91 of 100, and the warning comes on the way.
    FieldTest::Mutable(*field).clock.elapsed = 89;
    Run(2.0f, 0.02f);
    EXPECT_TRUE(field->GetClock().hurryUp);
    EXPECT_EQ(TrackCount("TimeUp"), 1);
    Run(2.0f, 0.02f);
    EXPECT_EQ(TrackCount("TimeUp"), 1);
    FieldTest::Mutable(*field).selection.slots[Field::ClickBonus::Time].count = 1;
    field->ApplyTimeBonus();
    EXPECT_FALSE(field->GetClock().hurryUp);
    Run(4.0f, 0.02f);
    // Without the bonus the clock would stand near 89 + 2 + 2 + 4 = 97.
    EXPECT_LT(field->GetClock().elapsed, 70);
    // With hurryUp cleared by the bonus, a late clock brings the warning a second time.
    FieldTest::Mutable(*field).clock.elapsed = 95;
    Run(0.1f, 0.02f);
    EXPECT_EQ(TrackCount("TimeUp"), 2);
}

TEST_F(LevelFlow, AFastCompleteDuringACascadeDoesNothing) {
    Build(FieldTest::Overlay({"---", "---", "---"}));
    Begin(true);
    Put(1, 2, 0x50);
    // The first message arrives while the field is blocked and must change neither the flag nor
    // the profile. The same message goes through after the block is lifted, and the level becomes
    // 2.
    field->SetBlocked(true, "test");
    field->AcceptMessage(Gui::Message("FastCompleteLevel"));
    EXPECT_FALSE(field->GetFlags().endLevelManager);
    EXPECT_EQ(Profile().level, 1);
    field->SetBlocked(false, "test");
    field->AcceptMessage(Gui::Message("FastCompleteLevel"));
    EXPECT_TRUE(field->GetFlags().endLevelManager);
    EXPECT_EQ(Profile().level, 2);
}

TEST_F(LevelFlow, ResetCollectsThePiecesLeftAndEmptiesTheField) {
    Build(FieldTest::Overlay({"---", "---", "---"}));
    Begin(true);
    FieldTest::Mutable(*field).artefactPieces = {0, 1, 3};
    // The low digit of 0x52 is the piece number, 2. Reset has to add it between 1 and 3, in order.
    Put(1, 2, 0x52);
    // Set beforehand so that the false below is the work of Reset.
    FieldTest::Mutable(*field).flags.isActive = true;
    field->AcceptMessage(Gui::Message("Reset"));
    EXPECT_EQ(field->ArtefactPieces(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(field->Squares().empty());
    EXPECT_TRUE(field->GetFlags().endLevelManager) << "no end-of-level check until the next start";
    EXPECT_FALSE(field->GetFlags().isActive);
    EXPECT_FALSE(Profile().levelNotComp);
    EXPECT_TRUE(field->CanAcceptMouse());
    field->AcceptMessage(Gui::Message("SetActive", 1));
    EXPECT_TRUE(field->GetFlags().isActive);
}

TEST_F(LevelFlow, WriteDebugInfoDumpsTheFlagsAndTheTrace) {
    Build(FieldTest::Overlay({"--", "--"}));
    // A value other than the usual zero shows that the dump reads the live field.
    FieldTest::Mutable(*field).flags.artInFly = 2;
    field->AcceptMessage(Gui::Message("WriteDebugInfo"));
    std::string trace = TestSupport::ReadFile("log2.txt");
    EXPECT_NE(trace.find("------------------- FLAGS --------------------"), std::string::npos);
    EXPECT_NE(trace.find("_artInFly = 2"), std::string::npos);
    EXPECT_NE(trace.find("_squares.size() = 4"), std::string::npos);
    EXPECT_NE(env.LogText().find("_stopTime = 1"), std::string::npos);
}

} // namespace
