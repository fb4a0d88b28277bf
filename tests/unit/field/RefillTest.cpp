/*
 * Checks what is chosen for open cells before chips fall: how much trash is allowed and how often
 * it comes, when a line is sought or avoided, and that colours alternate. GenerateNextChips puts
 * its choice into the NextKinds grid, and the tests mostly read that plan without letting anything
 * drop. Build comes first, as it lays out the open cells, drawn as dots. The trash divisor changes
 * when trash is placed, so tests that depend on it set it before each call.
 */
#include "FieldTestSupport.h"

using Field::SquareKind::Trash;

namespace {

class Refill : public FieldTest::Board {
protected:
    // Covers the whole grid, including cells already occupied, so for trash it gives the total on
    // the field and not just the new pieces.
    int CountNext(int kind) {
        int n = 0;
        for (int x = 0; x < field->Columns(); ++x) {
            for (int y = 0; y < field->Rows(); ++y) {
                n += field->NextKinds()[x][y] == kind ? 1 : 0;
            }
        }
        return n;
    }
    bool NextHasLine() {
        Field::RunMarks marks;
        Field::FindRuns(field->NextKinds(), field->Columns(), field->Rows(), marks);
        return marks.Runs() > 0;
    }
};

TEST_F(Refill, TrashBudgetFollowsTheCycleUpToTheAbsoluteMaximum) {
    field->Context().constants = {3, 1, 5};
    struct Case {
        int cycle;
        int onField;
        int expected;
    };
    // The limits fit 3 in cycle 2 plus 1 for each later cycle, held at 5: cycle 4 gives 5, and
    // cycle 9 stays at 5. Cycle 1 allows none.
    for (Case c :
         {Case{4, 5, 5}, Case{4, 4, 5}, Case{9, 4, 5}, Case{2, 3, 3}, Case{2, 2, 3}, Case{1, 0, 0}}) {
        Reset();
        field->Context().constants = {3, 1, 5};
        field->Context().cycle = c.cycle;
        Build({".....", ".....", ".....", "....."});
        for (int x = 0; x < c.onField; ++x) {
            field->AddSquare(x, 0, Trash);
        }
        FieldTest::Mutable(*field).falls.trashChanceDivisor = 1; // every new cell would take trash if allowed
        field->GenerateNextChips(false);
        EXPECT_EQ(CountNext(Trash), c.expected) << "cycle " << c.cycle << " with " << c.onField;
        // Each case has room for one more piece at most. Placing it moves the divisor from 1 to 4;
        // if none is placed it stays at 1.
        EXPECT_EQ(field->GetFalls().trashChanceDivisor, c.expected > c.onField ? 4 : 1)
            << "then one in qMusor";
    }
}

TEST_F(Refill, TheFirstTrashComesWithChanceOneInFive) {
    field->Context().constants = {10, 0, 10};
    field->Context().cycle = 2;
    Build({"."});
    int trash = 0;
    const int kTries = 4000;
    for (int i = 0; i < kTries; ++i) {
        // Set again on each try, because a piece of trash changes the divisor and would shift the
        // odds of the next draw.
        FieldTest::Mutable(*field).falls.trashChanceDivisor = 5;
        field->GenerateNextChips(false);
        trash += field->NextKinds()[0][0] == Trash ? 1 : 0;
    }
    // Over 4000 draws the share has a standard deviation of about 0.006, so a margin of 0.025 is
    // roughly four of them.
    EXPECT_NEAR(double(trash) / kTries, 0.2, 0.025);
}

TEST_F(Refill, GenerousFillsSeekALineAndNormalFillsAvoidOne) {
    std::vector<std::string> board = FieldTest::Overlay(
        {"........", "........", "........", "--------", "--------", "--------", "--------", "--------"});
    Build(board);
    field->GenerateNextChips(true);
    EXPECT_TRUE(NextHasLine());
    EXPECT_EQ(CountNext(Field::SquareKind::ToFill), 0);

    Build(FieldTest::Overlay({"........", "--------", "--------", "--------"}));
    field->GenerateNextChips(false);
    EXPECT_FALSE(NextHasLine());

    Build(board);
    // A falling refill uses up one of the generous ones, 12 to 11.
    FieldTest::Mutable(*field).scoring.generousRefills = 12;
    field->RunFalling(-80, 0.01f, 0.01f);
    EXPECT_EQ(field->GetScoring().generousRefills, 11);
}

TEST_F(Refill, NeverTwoEqualColoursInARow) {
    Build({"........", "........", "........", "........", "........", "........"}, "012");
    for (int round = 0; round < 20; ++round) {
        field->GenerateNextChips(false);
        // -1 equals no kind, so the first cell always passes. The value is carried over from the
        // end of one column to the start of the next, so the rule holds across that border too.
        int previous = -1;
        for (int x = 0; x < field->Columns(); ++x) {
            for (int y = 0; y < field->Rows(); ++y) {
                int kind = field->NextKinds()[x][y];
                EXPECT_NE(kind, previous) << "round " << round << " at " << x << "," << y;
                previous = kind;
            }
        }
    }
    // A single colour cannot alternate; it is used as it is.
    Build({"...", "..."}, "5");
    field->GenerateNextChips(false);
    EXPECT_EQ(CountNext(5), 6);
}

} // namespace
