// The planner's copy of the board foretells what the real field does with a swap: every cell it
// claims to know after the lines, falls, collections and cascades holds that kind on the real
// field once it has settled, the pieces it sees collected are collected, and the sun gets the
// energy it expects. Its moves are the player's moves, trash swaps included.
#include "autoplay/PlannerBoard.h"

#include "unit/field/FieldTestSupport.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

using Autoplay::Outcome;
using Autoplay::PlannerBoard;
namespace Kind = Field::SquareKind;

// Lays small fields, loads a PlannerBoard from each and holds the copy's answers against the real
// field. Lay comes first, then single cells are put over the picture, and only then does the board
// load. The board is a snapshot, so after each change to the field it is loaded again before it is
// asked anything. The foretold swaps and the trash move are then played on the real field with two
// clicks and Settle. Where a test needs a second layout, Reset comes before the next Lay.
class BoardCopy : public FieldTest::Board {
protected:
    // The overlay's background is of colours 0 to 3, the drawn chips of 4 and 5; the refill
    // brings 6 to 9, which match neither.
    void Lay(const std::vector<std::string>& picture) {
        Build(FieldTest::Overlay(picture), "6789");
        field->Context().levelNotComp = true;
        // A field left without a move would be recoloured, which no prediction foretells.
        FieldTest::Mutable(*field).hints.reshuffleRunning = true;
        // Indexed by the number of chips taken together: four give 0.1, five 0.2, six or more 0.3.
        // As the values differ, a wrong count shows up as wrong energy.
        auto& increments = field->MutableParameters().sunIncrements;
        increments[4] = 0.1f;
        increments[5] = 0.2f;
        for (size_t n = 6; n < increments.size(); ++n) {
            increments[n] = 0.3f;
        }
    }
    int Collected() const { return int(field->ArtefactPieces().size()); }
};

struct Prediction {
    const char* name;
    std::vector<std::string> picture;
    std::vector<std::tuple<int, int, int>> puts; // x, y, kind
    Field::Move move;
    // The swap's own line counts as the first cascade, so a swap with nothing following it gives
    // 1.
    int cascades;
    int collected;
    float sunEnergy;
};

TEST_F(BoardCopy, WhatItForetellsOfASwapIsWhatTheFieldDoes) {
    const int piece = Kind::Artefact;
    const Prediction cases[] = {
        {"a row under a piece", {"-----", "-----", "-----", "44-4-"}, {{1, 3, piece}}, {2, 0, 3, 0}, 1, 0, 0},
        {"a piece passes a hole",
         {"-----", "-----", "-#---", "44-4-"},
         {{1, 3, piece}},
         {2, 0, 3, 0},
         1,
         0,
         0},
        {"a locked chip loses its lock and stays",
         {"-----", "-----", "-----", "4--4-"},
         {{1, 3, piece}, {1, 0, 0x14}},
         {2, 0, 3, 0},
         1,
         0,
         0},
        {"a fixed chip holds up its column",
         {"-----", "-----", "-----", "44-4-"},
         {{1, 3, piece}, {1, 1, 0xB5}},
         {2, 0, 3, 0},
         1,
         0,
         0},
        {"a piece reaches the bottom",
         {"-----", "-----", "-----", "44-4-"},
         {{1, 1, piece}},
         {2, 0, 3, 0},
         1,
         1,
         0},
        {"the fallen chips line up again", {"-----", "-----", "-55--", "4454-"}, {}, {2, 0, 3, 0}, 2, 0, 0},
        {"a line of four", {"-----", "-----", "--4--", "44-4-"}, {}, {2, 0, 2, 1}, 1, 0, 0.1f},
        {"a line of five", {"-----", "-----", "--4--", "44-44"}, {}, {2, 0, 2, 1}, 1, 0, 0.2f},
        {"two lines in an L", {"-----", "--4--", "--4--", "44-4-"}, {}, {2, 0, 3, 0}, 1, 0, 0.2f},
    };
    for (const Prediction& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Lay(c.picture);
        for (const auto& [x, y, kind] : c.puts) {
            Put(x, y, kind);
        }
        PlannerBoard board;
        // The copy has to be taken before the clicks, which change the field it is compared with.
        board.Load(*field);
        ASSERT_TRUE(board.IsStill());
        Outcome outcome;
        board.Swap(c.move.x1, c.move.y1, c.move.x2, c.move.y2, outcome);
        EXPECT_EQ(outcome.cascades, c.cascades);
        EXPECT_EQ(outcome.piecesCollected, c.collected);
        // In the L the corner chip is shared by a row of three and a column of three, so five
        // chips are counted, not six, and the energy is 0.2.
        EXPECT_FLOAT_EQ(outcome.sunEnergy, c.sunEnergy);

        Click(c.move.x1, c.move.y1);
        Click(c.move.x2, c.move.y2);
        Settle();
        ASSERT_EQ(sound.Count("NoMoves"), 0)
            << "a reshuffle recoloured the field: give the case a spare move";
        EXPECT_EQ(Collected(), c.collected);
        EXPECT_FLOAT_EQ(field->GetSun().energy, c.sunEnergy);
        int known = 0;
        for (int x = 0; x < field->Columns(); ++x) {
            for (int y = 0; y < field->Rows(); ++y) {
                // The copy cannot know the colour of a refilled chip, so for such a cell the test
                // asks only that an ordinary chip stands there.
                if (board.At(x, y) == PlannerBoard::kUnknown) {
                    EXPECT_TRUE(Kind::IsOrdinary(KindAt(x, y))) << "a new chip stands at " << x << "," << y;
                    continue;
                }
                ++known;
                EXPECT_EQ(board.At(x, y), KindAt(x, y)) << "at " << x << "," << y;
            }
        }
        // Without this a copy that called every cell unknown would pass; on a field of 5 by 4 it
        // must know at least 11 of the 20.
        EXPECT_GT(known, field->Columns() * field->Rows() / 2);
    }
}

TEST_F(BoardCopy, ThePieceDistanceWeighsWhatStandsUnderThePiece) {
    Lay({"---", "---", "---", "---"});
    Put(1, 3, Kind::Artefact);
    PlannerBoard board;
    board.Load(*field);
    EXPECT_FLOAT_EQ(board.PieceDistance(), 3) << "three ordinary chips";
    Put(1, 0, 0x14);
    Put(1, 1, 0x25);
    board.Load(*field);
    EXPECT_FLOAT_EQ(board.PieceDistance(), 2 + 3 + 1) << "a lock, a double lock and a chip";

    Reset();
    Lay({"---", "---", "-#-", "---"});
    Put(1, 3, Kind::Artefact);
    board.Load(*field);
    EXPECT_FLOAT_EQ(board.PieceDistance(), 2) << "a hole is no chip";
    // The distance can be asked for any cell, not just one that holds a piece: column 0 has no
    // hole, so its three chips count.
    EXPECT_FLOAT_EQ(board.DistanceBelow(0, 3), 3);
}

TEST_F(BoardCopy, ItsMovesAreTheSearchsMovesOnADealtField) {
    Build(std::vector<std::string>(8, "--------"), "01234");
    for (int deal = 0; deal < 10; ++deal) {
        field->FillField();
        PlannerBoard board;
        board.Load(*field);
        std::vector<Field::Move> mine;
        board.PlayerMoves(mine);
        std::vector<Field::Move> search = field->FindMoves();
        // The lists must match in order as well as in content, and equal sizes keep the loop below
        // within both.
        ASSERT_EQ(mine.size(), search.size()) << "deal " << deal;
        for (size_t i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(mine[i], search[i]);
        }
        EXPECT_TRUE(board.IsStill());
    }
}

TEST_F(BoardCopy, ATrashSwapThatMakesALineIsAMoveTheFieldTakes) {
    // Trash goes between the two 4s of the bottom line with a 4 right above it; swapping the two
    // upright completes 444.
    Lay({"-----", "-----", "-4---", "4-4--"});
    Put(1, 0, Kind::Trash);
    ASSERT_TRUE(field->FindMoves().empty()) << "the search never moves trash";
    PlannerBoard board;
    board.Load(*field);
    std::vector<Field::Move> moves;
    board.PlayerMoves(moves);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], (Field::Move{1, 0, 1, 1}));
    Click(1, 0);
    Click(1, 1);
    Settle();
    EXPECT_GE(host.matches, 1);
    EXPECT_EQ(sound.Count("ChipWrongMove"), 0);
}

TEST_F(BoardCopy, ABoardWithAFallOrALineStillToComeIsNotStill) {
    Lay({"---", "---", "---"});
    PlannerBoard board;
    board.Load(*field);
    EXPECT_TRUE(board.IsStill());
    field->RemoveSquareAt(1, 0);
    board.Load(*field);
    EXPECT_FALSE(board.IsStill()) << "the chips above would fall";
    field->RemoveSquareAt(1, 1);
    field->RemoveSquareAt(1, 2);
    board.Load(*field);
    EXPECT_FALSE(board.IsStill()) << "the column would refill";

    Reset();
    Lay({"---", "---", "444"});
    board.Load(*field);
    EXPECT_FALSE(board.IsStill()) << "a line waits for its check";
    Reset();
    Lay({"---", "---", "---"});
    Put(1, 0, Kind::Artefact);
    board.Load(*field);
    EXPECT_FALSE(board.IsStill()) << "a piece on the bottom waits to be collected";
    Reset();
    Lay({"---", "---", "---"});
    Put(1, 1, 0xB5);
    // The fixed chip neither falls into the gap nor lets a refill past, so nothing is left to
    // happen.
    field->RemoveSquareAt(1, 0);
    board.Load(*field);
    EXPECT_TRUE(board.IsStill()) << "under a fixed chip a cell may stay empty";
}

} // namespace
