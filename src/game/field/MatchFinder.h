#pragma once

#include "game/field/FieldGrids.h"

#include <vector>

namespace Field {

// The two cells of a swap of neighbours that would create a line.
struct Move {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Move& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
    bool Joins(int ax, int ay, int bx, int by) const {
        return (x1 == ax && y1 == ay && x2 == bx && y2 == by) ||
               (x1 == bx && y1 == by && x2 == ax && y2 == ay);
    }
};

// The marks one match check leaves: which cells lie in vertical and horizontal runs of three
// or more, the run colour and each cell's destruction offset.
struct RunMarks {
    CellTable<bool> vertical;
    CellTable<bool> horizontal;
    CellTable<int> colour;
    CellTable<float> spread;
    int verticalRuns = 0;
    int horizontalRuns = 0;

    void Clear();
    int Runs() const { return verticalRuns + horizontalRuns; }
    bool Marked(int x, int y) const { return vertical[x][y] || horizontal[x][y]; }
};

// What a match check does with the lines it finds.
enum class MatchCheck {
    // On the squares as they stand: lines are scored and cleared and the squares above them
    // fall; no line ends the cascade (and sends back a swap that made none).
    Score,
    // On the squares as they stand, only whether a line stands.
    Test,
    // On the kind grid as it stands (a refill being drawn), only whether a line stands.
    TestGrid,
    // On the kind grid as it stands: the cells of its lines are emptied in the grid.
    EmptyGridLines,
};

// Marks every run of three or more equal colours; non-matchable kinds and empty cells break runs.
void FindRuns(const KindGrid& grid, int columns, int rows, RunMarks& marks);

// Collects the group of crossing runs that holds (x, y), clearing the marks it takes from the
// two working copies. Cells come in the order the walk reaches them.
void CollectGroup(const RunMarks& marks, CellTable<bool>& verticalLeft, CellTable<bool>& horizontalLeft,
                  int columns, int rows, int x, int y, std::vector<Cell>& group);

// Whether the cell lies on a line of three or more of its colour.
bool HasLineAt(const KindGrid& grid, int columns, int rows, int x, int y);

// Every swap of neighbours that makes a line, in column order; the grid is restored.
std::vector<Move> FindMoves(KindGrid& grid, int columns, int rows);

} // namespace Field
