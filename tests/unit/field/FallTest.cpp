/*
 * Checks how squares drop into emptied cells, how new ones enter above the column, and how bonuses
 * and artefact pieces are collected in the bottom row. Tests draw a board with Build, then swap in
 * special kinds with Put; the order matters because Build clears the squares. Falling starts
 * through StartFalls, or through the collection itself. Falls and Live read the controllers in
 * mid-flight, and Settle then runs the field to rest for the final checks.
 */
#include "FieldTestSupport.h"
#include "game/field/Flights.h"
#include "game/field/SquareFall.h"

using Field::SquareKind::Empty;

namespace {

// The boards here have one column and so no move: outside a running level the field does not
// reshuffle them.
class Fall : public FieldTest::Board {
protected:
    // Live walks only active controllers, so the commit makes the new falls visible before any
    // time passes, with their delays and positions still at the start values.
    void StartFalls() {
        field->RunFalling(-80, 0.01f, 0.01f);
        controllers.Commit();
    }
    struct Seen {
        int fromY, toY;
        float delay, alpha;
    };
    std::vector<Seen> Falls() const {
        std::vector<Seen> seen;
        for (auto* fall : Live<Field::SquareFall>()) {
            // The start row comes from the drawn position, 40 to a cell, so a square waiting above
            // the board gets a row past the top one: 240 / 40 = 6.
            seen.push_back({int(fall->GetSquare().position.y) / 40, fall->TargetY(), fall->Delay(),
                            fall->GetSquare().alpha});
        }
        return seen;
    }
};

TEST_F(Fall, TwoEmptiedBottomCellsDropTheColumnAndTwoNewSquaresEnterFromAbove) {
    Build({"0", "1", "0", ".", "."}, "01");
    StartFalls();
    std::vector<Seen> falls = Falls();
    ASSERT_EQ(falls.size(), 5u);
    // Pictures list the top row first, so the chips stand in rows 4, 3 and 2 and each drops two.
    // The new squares start in rows 5 and 6, just above the board, for rows 3 and 4.
    int expected[5][2] = {{2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(falls[i].fromY, expected[i][0]) << i;
        EXPECT_EQ(falls[i].toY, expected[i][1]) << i;
        EXPECT_NEAR(falls[i].delay, 0.01f * float(i), 1e-6) << "each square 0.01 s after the one below";
        EXPECT_EQ(falls[i].alpha, i < 3 ? 255.0f : 0.0f) << "new squares fade in";
    }
    EXPECT_TRUE(field->IsBlocked());

    // Paused falls stand still.
    field->PauseControllers("SquareFall");
    // Half a second far exceeds the longest start delay, 0.04 s, so only the pause keeps the top
    // chip at 4 * 40 = 160.
    Run(0.5f);
    EXPECT_EQ(field->SquareAt(0, 4)->y, 4);
    EXPECT_EQ(field->SquareAt(0, 4)->position.y, 160.0f);
    field->ResumeControllers("SquareFall");

    Settle();
    EXPECT_FALSE(field->IsBlocked());
    for (int y = 0; y < 5; ++y) {
        ASSERT_EQ(SquaresOn(0, y), 1) << y;
        EXPECT_EQ(field->SquareAt(0, y)->position.y, 40.0f * y);
        EXPECT_EQ(field->SquareAt(0, y)->alpha, 255.0f);
        EXPECT_TRUE(field->SquareAt(0, y)->landed);
    }
    // The old chips keep their order. Rows 3 and 4 hold new squares, so their kinds are not
    // checked.
    EXPECT_EQ(KindAt(0, 0), 0);
    EXPECT_EQ(KindAt(0, 1), 1);
    EXPECT_EQ(KindAt(0, 2), 0);
    EXPECT_GE(sound.Count("ChipKnock"), 1);
}

TEST_F(Fall, ANonFallingChipHoldsTheSquaresAboveIt) {
    Build({".", "1", ".", ".", ".", "0"}, "01");
    Put(0, 2, 0xB2);
    StartFalls();
    Settle();
    EXPECT_EQ(KindAt(0, 0), 0);
    EXPECT_EQ(KindAt(0, 1), Empty) << "nothing falls past it";
    EXPECT_EQ(KindAt(0, 2), 0xB2) << "it stays where it is";
    EXPECT_EQ(KindAt(0, 3), 1) << "the square above lands on the first free cell above it";
    EXPECT_EQ(SquaresOn(0, 4), 1) << "new squares fill from the top";
    EXPECT_EQ(SquaresOn(0, 5), 1);
}

TEST_F(Fall, SquaresBelowANonFallingChipFallAndTheCellsUnderItStayEmpty) {
    // Chip 1 in row 4 already rests on the 0xB2 square in row 3, so it stays; chip 0 drops from
    // row 1 to row 0.
    Build({".", "1", ".", ".", "0", "."}, "01");
    Put(0, 3, 0xB2);
    StartFalls();
    Settle();
    EXPECT_EQ(KindAt(0, 0), 0) << "the square below falls";
    EXPECT_EQ(KindAt(0, 1), Empty);
    EXPECT_EQ(KindAt(0, 2), Empty);
    EXPECT_EQ(KindAt(0, 3), 0xB2);
    EXPECT_EQ(KindAt(0, 4), 1);
    EXPECT_EQ(SquaresOn(0, 5), 1);
}

TEST_F(Fall, AHoleIsPassedAndNeverLandedIn) {
    // The hole is row 1: chip 0 crosses it from row 2 to row 0, and chip 1 moves from row 3 to row
    // 2.
    Build({".", "1", "0", "#", "."}, "01");
    StartFalls();
    for (const Seen& fall : Falls()) {
        EXPECT_NE(fall.toY, 1);
    }
    Settle();
    EXPECT_EQ(KindAt(0, 0), 0);
    EXPECT_EQ(SquaresOn(0, 1), 0);
    EXPECT_EQ(KindAt(0, 2), 1);
    EXPECT_EQ(SquaresOn(0, 3), 1);
    EXPECT_EQ(SquaresOn(0, 4), 1);
}

TEST_F(Fall, APickUpLandingOnTheBottomCellIsCollectedAndItsColumnRefills) {
    Build({"1", "0", ".", "."}, "01");
    Put(0, 2, Field::SquareKind::BonusTime);
    FieldTest::Mutable(*field).selection.slots[Field::ClickBonus::Time].count = 2;
    field->Context().levelNotComp = true; // in a running level a collection refills its column
    StartFalls();
    // Long enough for the bonus to land and be taken, but its mover is still flying.
    Run(0.45f);
    EXPECT_EQ(host.taken, (std::vector<int>{1}));
    EXPECT_EQ(field->GetFlags().artInFly, 1);
    EXPECT_EQ(sound.Count("FallenVisBonus"), 1);
    ASSERT_EQ(Live<Field::BonusMover>().size(), 1u);
    EXPECT_EQ(Live<Field::BonusMover>()[0]->Name(), "pole1_BonusMover");

    Settle();
    EXPECT_EQ(field->GetSelection().slots[Field::ClickBonus::Time].count, 3);
    ASSERT_FALSE(host.stock.empty());
    EXPECT_EQ(host.stock.back(), (std::pair<int, int>{1, 3}));
    EXPECT_EQ(field->GetFlags().artInFly, 0);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(SquaresOn(0, y), 1) << y;
        EXPECT_FALSE(Field::SquareKind::IsBonus(KindAt(0, y)));
    }
}

TEST_F(Fall, BonusMoverTakesItsOwnTimeWhateverSpeedItIsGiven) {
    Build({"."});
    auto square = std::make_shared<Field::Square>(0, 0, Field::SquareKind::BonusBomb);
    controllers.AddController(std::unique_ptr<Core::IController>(
        new Field::BonusMover(*field, square, 0, 0, 206, 143, Field::ClickBonus::Bomb, 10.0f)));
    // The stock rises only when the flight ends, between 2.8 and 2.9 s.
    Run(2.8f);
    EXPECT_EQ(field->GetSelection().slots[Field::ClickBonus::Bomb].count, 0);
    Run(0.1f);
    EXPECT_EQ(field->GetSelection().slots[Field::ClickBonus::Bomb].count, 1);
}

TEST_F(Fall, SquaresOfAComingLineLandTogether) {
    Build({"..0", "..1", "..9", "99."}, "012");
    StartFalls();
    auto falls = Live<Field::SquareFall>();
    ASSERT_FALSE(falls.empty());
    float longest = 0;
    for (auto* fall : falls) {
        longest = std::max(longest, fall->Drop());
    }
    // The longest drop sets the common landing moment, so shorter drops must wait longer before
    // starting. The 80 matches the size of the -80 given in StartFalls.
    float landing = Field::SquareFall::FallTime(longest, 80);
    for (auto* fall : falls) {
        EXPECT_TRUE(fall->NoBounce());
        EXPECT_NEAR(fall->Delay() + fall->LandingTime(), landing, 1e-3) << "to row " << fall->TargetY();
    }
}

TEST_F(Fall, CollectingAtTheBottomWithRefillStartsAFall) {
    Build({"0", "1", "0"}, "01");
    Put(0, 0, 0x55);
    // No StartFalls here: with true, the check itself refills the column after taking the piece.
    field->CheckBonusOrArtefactDown(true);
    EXPECT_EQ(SquaresOn(0, 0), 0);
    EXPECT_EQ(field->GetFlags().artInFly, 1);
    EXPECT_EQ(field->GetScoring().artefactPiecesThisCascade, 1);
    EXPECT_EQ(sound.Count("FallenArtefact"), 1);
    Settle();
    EXPECT_EQ(field->ArtefactPieces(), (std::vector<int>{5}));
    EXPECT_EQ(field->GetFlags().artInFly, 0);
    EXPECT_EQ(sound.Count("ChipFall"), 1);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(SquaresOn(0, y), 1) << y;
    }
}

} // namespace
