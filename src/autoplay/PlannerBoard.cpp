/*
 * Plays out moves and bonuses on a plain table of chip kinds, so that the planner can compare
 * their results without touching the field. Load or Set fills the tables and the column bounds; an
 * action then changes this board in place and adds what it achieved to the caller's Outcome, so
 * each trial needs its own copy of the board and a fresh Outcome. The actions share one cycle: Hit
 * takes chips or their locks away, Fall closes the gaps, CollectBottom takes what reached the
 * bottom, and Settle repeats this until no line is left. The distance methods then judge the
 * board.
 */
#include "autoplay/PlannerBoard.h"

#include "game/field/FieldModel.h"
#include "game/field/SquareKind.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace Autoplay {

namespace SK = Field::SquareKind;

namespace {

// A cascade of more steps than this is a board the bot has misread; stop rather than spin.
constexpr int kMaxSettleSteps = 64;

// The hits a chip under a piece takes before it is out of the piece's way.
float ClearingCost(int kind) {
    // A free cell is no obstacle.
    if (kind < 0) {
        return 0;
    }
    switch (SK::Family(kind)) {
    case SK::Locked:
    case SK::Ice:
        return 2;
    case SK::DoubleLocked:
        return 3;
    // Hit leaves a stone whole, so this is a weight that steers the planner away and not a count
    // of hits.
    case SK::Stone:
        return 12;
    case SK::FixedLocked:
        return 2.5f; // it also holds up everything above it until it breaks
    case SK::FixedDoubleLocked:
        return 3.5f;
    default:
        return 1;
    }
}

// The range test relies on the kinds from BonusLightning to BonusBomb being numbered in one
// unbroken row.
bool IsPickup(int kind) {
    // The pick-ups worth bringing down: the four click bonuses and the life.
    return (kind >= SK::BonusLightning && kind <= SK::BonusBomb) || kind == SK::BonusLife;
}

// Union-find over the cells of one match check, for the sizes of its groups.
struct CellSets {
    // Both tables are sized for the largest field; an entry in size is current only at the root of
    // its group.
    std::array<int, Field::kMaxFieldSize * Field::kMaxFieldSize> parent;
    std::array<int, Field::kMaxFieldSize * Field::kMaxFieldSize> size;

    CellSets() {
        std::iota(parent.begin(), parent.end(), 0);
        size.fill(1);
    }
    int Find(int i) {
        while (parent[size_t(i)] != i) {
            // Each step points the cell at its grandparent, which shortens the path for later
            // searches.
            parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
            i = parent[size_t(i)];
        }
        return i;
    }
    void Join(int a, int b) {
        a = Find(a);
        b = Find(b);
        // Without this return, a second link between cells already in one group would add the
        // group's size to itself.
        if (a == b) {
            return;
        }
        if (size[size_t(a)] < size[size_t(b)]) {
            std::swap(a, b);
        }
        parent[size_t(b)] = a;
        size[size_t(a)] += size[size_t(b)];
    }
};

int CellIndex(int x, int y) {
    // The stride is the largest field size and not the current row count, so the index fits the
    // tables of CellSets on a field of any shape.
    return x * Field::kMaxFieldSize + y;
}

} // namespace

void PlannerBoard::Load(const Field::FieldModel& field) {
    columns_ = std::min(field.Columns(), Field::kMaxFieldSize);
    rows_ = std::min(field.Rows(), Field::kMaxFieldSize);
    // Both tables are wiped first, since the board is loaded again for each plan and a smaller
    // field would otherwise leave old chips behind.
    Field::FillTable(kinds_, int(SK::Empty));
    Field::FillTable(exists_, false);
    for (int x = 0; x < columns_; ++x) {
        for (int y = 0; y < rows_; ++y) {
            exists_[size_t(x)][size_t(y)] = field.Layout().Exists(x, y);
        }
    }
    for (const Field::SquarePtr& square : field.Squares()) {
        // Squares outside the grid are skipped, and if two squares claim one cell the first in the
        // list keeps it.
        if (square->x >= 0 && square->y >= 0 && square->x < columns_ && square->y < rows_ &&
            kinds_[size_t(square->x)][size_t(square->y)] == SK::Empty) {
            kinds_[size_t(square->x)][size_t(square->y)] = square->kind;
        }
    }
    sunIncrements_ = field.Parameters().sunIncrements;
    FindBounds();
}

void PlannerBoard::Set(int columns, int rows, const Field::KindGrid& kinds,
                       const Field::CellTable<bool>& exists, const std::array<float, 16>& sunIncrements) {
    columns_ = std::clamp(columns, 0, Field::kMaxFieldSize);
    rows_ = std::clamp(rows, 0, Field::kMaxFieldSize);
    kinds_ = kinds;
    exists_ = exists;
    sunIncrements_ = sunIncrements;
    FindBounds();
}

// Needs rows_, columns_ and exists_ to be set already. Cells at heights 2 to 6 give a bottom of 2
// and a top of 7, one past the highest. A column without cells keeps bottom equal to rows_ and top
// at 0, which is how CollectBottom and IsStill know to skip it.
void PlannerBoard::FindBounds() {
    for (int x = 0; x < Field::kMaxFieldSize; ++x) {
        bottom_[size_t(x)] = rows_;
        top_[size_t(x)] = 0;
        if (x >= columns_) {
            continue;
        }
        for (int y = 0; y < rows_; ++y) {
            if (exists_[size_t(x)][size_t(y)]) {
                bottom_[size_t(x)] = std::min(bottom_[size_t(x)], y);
                top_[size_t(x)] = y + 1;
            }
        }
    }
}

bool PlannerBoard::HasPieces() const {
    for (int x = 0; x < columns_; ++x) {
        for (int y = 0; y < rows_; ++y) {
            if (SK::IsArtefact(At(x, y))) {
                return true;
            }
        }
    }
    return false;
}

// A board is still when it has no line, nothing to collect on the bottom, and a trial fall changes
// nothing. Fall also marks the free cells it would refill as kUnknown, so a board waiting only for
// its refill counts as moving.
bool PlannerBoard::IsStill() const {
    Field::RunMarks marks;
    Field::FindRuns(kinds_, columns_, rows_, marks);
    if (marks.Runs() > 0) {
        return false;
    }
    for (int x = 0; x < columns_; ++x) {
        if (bottom_[size_t(x)] < rows_ && SK::IsCollectable(At(x, bottom_[size_t(x)]))) {
            return false;
        }
    }
    PlannerBoard fallen = *this;
    fallen.Fall();
    return fallen.kinds_ == kinds_;
}

// ---- Moves ----

bool PlannerBoard::SwapMakesLine(int x1, int y1, int x2, int y2) const {
    // Shows the board as it would be after the exchange without changing it; a place outside the
    // grid reads as empty, so the runs below need no bounds checks.
    auto kindAt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= columns_ || y >= rows_) {
            return int(SK::Empty);
        }
        if (x == x1 && y == y1) {
            return At(x2, y2);
        }
        if (x == x2 && y == y2) {
            return At(x1, y1);
        }
        return At(x, y);
    };
    auto lineThrough = [&](int x, int y) {
        const int kind = kindAt(x, y);
        if (!SK::IsMatchable(kind)) {
            return false;
        }
        // Looks at most two cells each way, which is enough for a line of three: with one match on
        // either side the length is 1 + 1 + 1 = 3.
        auto run = [&](int dx, int dy) {
            int length = 1;
            for (int i = 1; i < 3 && SK::Matches(kindAt(x + i * dx, y + i * dy), kind); ++i) {
                ++length;
            }
            for (int i = 1; i < 3 && SK::Matches(kindAt(x - i * dx, y - i * dy), kind); ++i) {
                ++length;
            }
            return length >= 3;
        };
        return run(1, 0) || run(0, 1);
    };
    // Either chip may complete a line at its new place, so both ends are tried. The two cells need
    // not be neighbours, which the swap bonus relies on.
    return lineThrough(x1, y1) || lineThrough(x2, y2);
}

void PlannerBoard::PlayerMoves(std::vector<Field::Move>& moves) const {
    moves.clear();
    for (int x = 0; x < columns_; ++x) {
        for (int y = 0; y < rows_; ++y) {
            const int kind = At(x, y);
            if (!SK::IsMovable(kind)) {
                continue;
            }
            // Looking only right and up lists each pair once: (2,3) with (3,3) is found from (2,3)
            // and not again from (3,3).
            const int neighbours[2][2] = {{x + 1, y}, {x, y + 1}};
            for (const auto& n : neighbours) {
                if (n[0] >= columns_ || n[1] >= rows_) {
                    continue;
                }
                const int other = At(n[0], n[1]);
                if (SK::IsMovable(other) && other != kind && SwapMakesLine(x, y, n[0], n[1])) {
                    moves.push_back({x, y, n[0], n[1]});
                }
            }
        }
    }
}

// ---- Actions ----

void PlannerBoard::Swap(int x1, int y1, int x2, int y2, Outcome& outcome) {
    std::swap(kinds_[size_t(x1)][size_t(y1)], kinds_[size_t(x2)][size_t(y2)]);
    Settle(outcome);
}

void PlannerBoard::Bomb(int a, int b, Outcome& outcome) {
    for (int x = a - 2; x <= a + 2; ++x) {
        for (int y = b - 2; y <= b + 2; ++y) {
            const int dx = std::abs(x - a);
            const int dy = std::abs(y - b);
            // Covers the 3 x 3 block and the four cells two steps away in a straight line, 13 in
            // all: (a+2, b) is hit, (a+2, b+1) is not.
            const bool covered = (dx <= 1 && dy <= 1) || (dx == 2 && dy == 0) || (dx == 0 && dy == 2);
            if (covered && x >= 0 && y >= 0 && x < columns_ && y < rows_) {
                Hit(x, y, true, outcome);
            }
        }
    }
    // The gaps must close before Settle looks for lines. Settle drops chips only after it has
    // found a line or something to collect, so a blast that led to neither would leave its holes
    // open.
    FallUntilStill(outcome);
    Settle(outcome);
}

void PlannerBoard::Lightning(int colour, Outcome& outcome) {
    for (int x = 0; x < columns_; ++x) {
        for (int y = 0; y < rows_; ++y) {
            if (SK::IsMatchable(At(x, y)) && SK::Colour(At(x, y)) == colour) {
                Hit(x, y, true, outcome);
            }
        }
    }
    FallUntilStill(outcome);
    Settle(outcome);
}

void PlannerBoard::Sun(Outcome& outcome) {
    // The targets are gathered before the first hit. Two shooters above the same chip thus hit it
    // once, and a chip cleared early does not expose the next one to another ray.
    Field::CellTable<bool> targets{};
    for (int x = 0; x < columns_; ++x) {
        for (int y = 0; y < rows_; ++y) {
            const int kind = At(x, y);
            if (kind < SK::Bonus || kind >= SK::Ice) {
                continue;
            }
            for (int below = y - 1; below >= 0; --below) {
                // The ray passes over whatever cannot be matched and stops at the first chip that
                // can.
                if (SK::IsMatchable(At(x, below))) {
                    targets[size_t(x)][size_t(below)] = true;
                    break;
                }
            }
        }
    }
    for (int x = 0; x < columns_; ++x) {
        for (int y = 0; y < rows_; ++y) {
            if (targets[size_t(x)][size_t(y)]) {
                Hit(x, y, true, outcome);
            }
        }
    }
    FallUntilStill(outcome);
    Settle(outcome);
}

// ---- The rules the actions share ----

void PlannerBoard::Hit(int x, int y, bool blast, Outcome& outcome) {
    // A reference into the board, so the assignments below change the cell itself.
    int& kind = kinds_[size_t(x)][size_t(y)];
    if (kind < 0) {
        return;
    }
    const int family = SK::Family(kind);
    if (family == SK::Locked || family == SK::DoubleLocked || family == SK::FixedDoubleLocked) {
        kind -= 16; // one lock less
    } else if (family == SK::Ice || family == SK::FixedLocked) {
        kind = SK::Colour(kind);
    } else if (SK::IsMatchable(kind) || (blast && kind == SK::Trash)) {
        kind = SK::Empty;
    } else {
        return; // stones, pick-ups, pieces, and trash hit by a line
    }
    // Counts a lock or ice taken off as well as a chip removed, so it can grow while the number of
    // chips stays the same.
    ++outcome.cleared;
}

// Takes at most one thing from each column and lets nothing fall; true tells the caller that a
// fall is due. Something collectable that is neither a piece nor a pick-up is removed without
// being counted.
bool PlannerBoard::CollectBottom(Outcome& outcome) {
    bool collected = false;
    for (int x = 0; x < columns_; ++x) {
        const int y = bottom_[size_t(x)];
        if (y >= rows_) {
            continue;
        }
        int& kind = kinds_[size_t(x)][size_t(y)];
        if (!SK::IsCollectable(kind)) {
            continue;
        }
        if (SK::IsArtefact(kind)) {
            ++outcome.piecesCollected;
        } else if (IsPickup(kind)) {
            ++outcome.pickupsCollected;
        }
        kind = SK::Empty;
        collected = true;
    }
    return collected;
}

void PlannerBoard::Fall() {
    // As the field drops a column: every chip that falls lands on the lowest free cell below
    // it, never in a hole; chips above a fixed one land only on the first free cell above it.
    for (int x = 0; x < columns_; ++x) {
        auto& column = kinds_[size_t(x)];
        const auto& cells = exists_[size_t(x)];
        const int top = top_[size_t(x)];
        // Here w is the cell where the next falling chip lands and r the cell being read. With
        // chips at heights 0 and 2 of four cells, the first stays, the second moves to 1, and
        // cells 2 and 3 are refilled.
        int w = 0;
        for (int r = 0; r < top;) {
            if (w <= r && w < rows_ && !cells[size_t(w)]) {
                ++w;
                continue;
            }
            const int kind = column[size_t(r)];
            if (kind < 0) {
                ++r;
                continue;
            }
            // A fixed chip stays put and landing starts again above it. The loop passes over chips
            // already resting there; those have r below w when their turn comes and so do not
            // move.
            if (!SK::Falls(kind)) {
                w = r + 1;
                while (w < rows_ && !(cells[size_t(w)] && column[size_t(w)] < 0)) {
                    ++w;
                }
                ++r;
                continue;
            }
            if (r > w) {
                column[size_t(w)] = kind;
                column[size_t(r)] = SK::Empty;
                ++w;
            } else if (r == w) {
                ++w;
            }
            ++r;
        }
        // Only free cells from the last landing place upward are refilled, so a gap shut in
        // beneath a fixed chip stays empty.
        for (int y = w; y < top; ++y) {
            if (cells[size_t(y)] && column[size_t(y)] < 0) {
                column[size_t(y)] = kUnknown;
            }
        }
    }
}

void PlannerBoard::FallUntilStill(Outcome& outcome) {
    // What lands on the bottom is collected, and its column falls and refills again.
    for (int i = 0; i < kMaxSettleSteps; ++i) {
        // With two pick-ups stacked on the bottom, the first pass collects one, the second drops
        // and collects the other, and the third finds nothing and returns.
        Fall();
        if (!CollectBottom(outcome)) {
            return;
        }
    }
}

// Must run before the marked cells are hit, since it reads their kinds. Cells are joined only
// along the direction in which both are marked and only if they match: a column of AAABBB stays
// two groups of three and gives nothing, while a row and a column of three sharing a corner make
// one group of five.
void PlannerBoard::AddGroupEnergy(const Field::RunMarks& marks, Outcome& outcome) const {
    CellSets sets;
    for (int x = 0; x < columns_; ++x) {
        for (int y = 0; y < rows_; ++y) {
            if (marks.vertical[size_t(x)][size_t(y)] && y + 1 < rows_ &&
                marks.vertical[size_t(x)][size_t(y + 1)] && SK::Matches(At(x, y), At(x, y + 1))) {
                sets.Join(CellIndex(x, y), CellIndex(x, y + 1));
            }
            if (marks.horizontal[size_t(x)][size_t(y)] && x + 1 < columns_ &&
                marks.horizontal[size_t(x + 1)][size_t(y)] && SK::Matches(At(x, y), At(x + 1, y))) {
                sets.Join(CellIndex(x, y), CellIndex(x + 1, y));
            }
        }
    }
    for (int x = 0; x < columns_; ++x) {
        for (int y = 0; y < rows_; ++y) {
            const int i = CellIndex(x, y);
            // Only the root of a group passes, so each group is paid once, and only from four
            // chips up; sizes above 15 use the table's last entry.
            if (marks.Marked(x, y) && sets.Find(i) == i && sets.size[size_t(i)] >= 4) {
                outcome.sunEnergy += sunIncrements_[size_t(std::min(sets.size[size_t(i)], 15))];
            }
        }
    }
}

void PlannerBoard::Settle(Outcome& outcome) {
    Field::RunMarks marks;
    for (int step = 0; step < kMaxSettleSteps; ++step) {
        Field::FindRuns(kinds_, columns_, rows_, marks);
        if (marks.Runs() == 0) {
            // The end of the sequence collects what stands on the bottom, and refills.
            if (CollectBottom(outcome)) {
                FallUntilStill(outcome);
                // The refall may have brought chips into line, so the search starts again instead
                // of returning.
                continue;
            }
            return;
        }
        ++outcome.cascades;
        AddGroupEnergy(marks, outcome);
        // All marks come from the same search, so lines that stand together are cleared in the
        // same step, whatever the order of the hits.
        for (int x = 0; x < columns_; ++x) {
            for (int y = 0; y < rows_; ++y) {
                if (marks.Marked(x, y)) {
                    Hit(x, y, false, outcome);
                }
            }
        }
        CollectBottom(outcome);
        FallUntilStill(outcome);
    }
}

// ---- Judging ----

float PlannerBoard::DistanceBelow(int x, int y) const {
    float distance = 0;
    for (int below = 0; below < y; ++below) {
        if (exists_[size_t(x)][size_t(below)]) {
            distance += ClearingCost(At(x, below));
        }
    }
    return distance;
}

// The sum shrinks as chips under a piece go, and a collected piece drops out of it altogether, so
// the planner can take the difference before and after an action as progress.
float PlannerBoard::PieceDistance() const {
    float total = 0;
    for (int x = 0; x < columns_; ++x) {
        for (int y = 0; y < rows_; ++y) {
            if (SK::IsArtefact(At(x, y))) {
                total += DistanceBelow(x, y);
            }
        }
    }
    return total;
}

float PlannerBoard::PickupDistance() const {
    float total = 0;
    for (int x = 0; x < columns_; ++x) {
        for (int y = 0; y < rows_; ++y) {
            if (IsPickup(At(x, y))) {
                total += DistanceBelow(x, y);
            }
        }
    }
    return total;
}

} // namespace Autoplay
