#pragma once

#include "game/field/FieldGrids.h"
#include "game/field/MatchFinder.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Field {
class FieldModel;
}

namespace Autoplay {

// What one action did, as far as it can be told before the refill's colours are known.
struct Outcome {
    int piecesCollected = 0;
    int pickupsCollected = 0; // click-bonus and life pick-ups
    int cleared = 0;          // chips shattered or unlocked
    int cascades = 0;         // match checks that found a line
    float sunEnergy = 0;      // what the groups of four or more bring the sun
};

// A copy of the field's cells and chips on which the bot tries its actions. Each action leaves
// the board as the field will stand once it is still again: lines scored, chips fallen, what
// reached the bottom collected. The chips the refill brings are of no known colour yet
// (kUnknown): they fall like chips but make no line.
class PlannerBoard {
public:
    static constexpr int kUnknown = 0xE0;

    // The squares at rest on their cells, and the level's cells.
    void Load(const Field::FieldModel& field);
    // A board drawn by hand (tests, the measurements): kinds[x][y], -1 for empty; `exists` the cells.
    void Set(int columns, int rows, const Field::KindGrid& kinds, const Field::CellTable<bool>& exists,
             const std::array<float, 16>& sunIncrements);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int At(int x, int y) const { return kinds_[size_t(x)][size_t(y)]; }
    bool Exists(int x, int y) const {
        return x >= 0 && y >= 0 && x < columns_ && y < rows_ && exists_[size_t(x)][size_t(y)];
    }
    // The lowest cell of the column, or Rows() when it has none.
    int Bottom(int x) const { return bottom_[size_t(x)]; }
    bool HasPieces() const;
    // Whether the board stands still: no line on it, nothing to collect at the bottom, no chip
    // that would fall. A field that is not has a fall or a match check still to come, though it
    // may already take the pointer.
    bool IsStill() const;

    // Every swap of neighbours the player may make that makes a line: the search's moves and
    // those that move trash, in column order.
    void PlayerMoves(std::vector<Field::Move>& moves) const;
    // Whether exchanging the two cells' chips makes a line through one of them.
    bool SwapMakesLine(int x1, int y1, int x2, int y2) const;

    // ---- Actions ----
    // A swap of two chips (a player's move, or the swap bonus anywhere on the field).
    void Swap(int x1, int y1, int x2, int y2, Outcome& outcome);
    // The bomb on a cell: its 13 cells hit.
    void Bomb(int x, int y, Outcome& outcome);
    // The lightning on a chip: every chip of its colour hit.
    void Lightning(int colour, Outcome& outcome);
    // The sun's rays as far as they are known: the chip under every pick-up and piece.
    void Sun(Outcome& outcome);

    // ---- Judging ----
    // How far the artefact pieces still are from the bottom: for each piece, the chips under it
    // in its column, each weighed by the hits it takes to clear (locks and fixed chips count
    // more, a stone most).
    float PieceDistance() const;
    // The same for the click-bonus and life pick-ups.
    float PickupDistance() const;
    // How far the piece on the cell is from the bottom, or 0 when there is none.
    float DistanceBelow(int x, int y) const;

private:
    void Settle(Outcome& outcome);
    // One hit on the cell as a line, the bomb, the lightning or the sun gives it.
    void Hit(int x, int y, bool blast, Outcome& outcome);
    bool CollectBottom(Outcome& outcome);
    void Fall();
    void FallUntilStill(Outcome& outcome);
    void AddGroupEnergy(const Field::RunMarks& marks, Outcome& outcome) const;
    void FindBounds();

    int columns_ = 0;
    int rows_ = 0;
    Field::KindGrid kinds_{};
    Field::CellTable<bool> exists_{};
    std::array<int, Field::kMaxFieldSize> bottom_{};
    std::array<int, Field::kMaxFieldSize> top_{}; // one above the column's highest cell
    std::array<float, 16> sunIncrements_{};
};

} // namespace Autoplay
