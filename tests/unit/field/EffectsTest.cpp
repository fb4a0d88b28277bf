/*
 * Checks the field's timed effects by adding their controllers by hand, running time forward and
 * reading the field between steps. Live lists the controllers still running, which is how the
 * tests see that an effect has ended. The last test destroys the field first and expects its
 * controllers to finish without it.
 */
#include "FieldTestSupport.h"
#include "game/field/FieldAppearance.h"
#include "game/field/FieldTexts.h"
#include "game/field/Flights.h"

namespace {

class Effects : public FieldTest::Board {};

TEST_F(Effects, FieldAppearanceLightsTheCellsInAWaveAndBlocksTheField) {
    Build({"#....", ".....", "....."});
    controllers.AddController(
        std::unique_ptr<Core::IController>(new Field::FieldAppearance(*field, 0.5f, 2, false, 0.5f)));
    // No time has run yet, so the block comes from creating and adding the controller, not from
    // its first step.
    EXPECT_TRUE(field->IsBlocked());
    EXPECT_NE(field->GetTrace().Notes().back().find(
                  "isBlocked=true in .\\Effect FieldAppearance::FieldAppearance pole1"),
              std::string::npos);
    Run(0.5f + 1.0f); // the delay, then half the wave
    EXPECT_GT(field->GetDisplay().lights[0][0], field->GetDisplay().lights[4][0])
        << "mode 2 starts at the left";
    EXPECT_EQ(field->GetDisplay().lights[0][2], 0) << "holes are not lit";
    // This makes 2.7 seconds in all, past the 0.5 delay and the 2 second wave.
    Run(1.2f);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(field->GetDisplay().lights[x][0], 255);
    }
    EXPECT_TRUE(Live<Field::FieldAppearance>().empty());
    EXPECT_EQ(Field::FieldAppearance::CellLight(0.5f, 4, true, 2, 2, 5, 5), 255);
    EXPECT_EQ(Field::FieldAppearance::CellLight(1.0f, 1, true, 0, 0, 5, 5), 0);
}

TEST_F(Effects, TextsRiseFadeAndEndOnTime) {
    Build({"."});
    // The manager owns both texts once they are added, so the bare pointers are used only while
    // their effects still run.
    auto* score = new Field::ScoreLevitation(*field, 100, 200, "+15", 5, true);
    auto* letters =
        new Field::LetterText(*field, 10, 20, "Pieces x2", 0.5f, 1.0f, "Letter", "", "NoMoves", "Done");
    controllers.AddController(std::unique_ptr<Core::IController>(score));
    controllers.AddController(std::unique_ptr<Core::IController>(letters));
    Run(0.6f);
    EXPECT_NEAR(score->CurrentY(), 200 + 20 * 0.85f * 0.6f, 0.5f);
    EXPECT_EQ(letters->VisibleLetters(), 0u) << "still waiting";
    EXPECT_EQ(sound.Count("NoMoves"), 0);
    // At 1.2 seconds the score text, which lives about 1.18, has just ended.
    Run(0.6f);
    EXPECT_TRUE(Live<Field::ScoreLevitation>().empty()) << "a score text lives 1 / 0.85 s";
    EXPECT_EQ(sound.Count("NoMoves"), 1);
    EXPECT_GT(letters->VisibleLetters(), 0u);
    Run(2.1f);
    EXPECT_TRUE(Live<Field::LetterText>().empty());
    EXPECT_TRUE(field->Effects().empty());
}

TEST_F(Effects, ControllersOutliveTheirFieldHarmlessly) {
    Build({"0", "1", "."}, "01");
    field->RunFalling(-80, 0.01f, 0.01f);
    // The fall started above is still under way when its field goes.
    field.reset();
    Run(1.0f);
    EXPECT_EQ(controllers.ActiveCount(), 0u);
}

} // namespace
