/*
 * Finds lines of three or more equal chips and the swaps that would make one. FindRuns records the
 * finished runs of a whole grid in RunMarks, first along the columns and then along the rows.
 * CollectGroup then takes those marks plus two working copies of the vertical and horizontal
 * tables and gathers one connected set of crossing runs, so the marks have to be filled before it
 * is called. FindMoves works without marks: it tries exchanges on the grid itself and asks
 * HasLineAt about the two cells involved.
 */
#include "game/field/MatchFinder.h"

#include "game/field/SquareKind.h"

#include <cstddef>
#include <utility>

namespace Field {

// Colour -1 and spread -1 stand for a cell outside any run. Clearing comes first in FindRuns
// because the passes write only the cells of runs they find, so old marks would otherwise remain.
void RunMarks::Clear() {
    FillTable(vertical, false);
    FillTable(horizontal, false);
    FillTable(colour, -1);
    FillTable(spread, -1.0f);
    verticalRuns = 0;
    horizontalRuns = 0;
}

void FindRuns(const KindGrid& grid, int columns, int rows, RunMarks& marks) {
    marks.Clear();
    for (int x = 0; x < columns; ++x) {
        int start = 0;
        // The loop goes one step past the last row so that a run touching the edge is closed by
        // the same code. With four rows coloured 1 2 2 2, y = 1 closes a run of length 1, and y =
        // 4 closes the run that began at 1 with length 3. The test y < rows comes first and keeps
        // that extra step from reading the grid.
        for (int y = 0; y <= rows; ++y) {
            bool continues = y < rows && y > start && SquareKind::Matches(grid[x][y], grid[x][start]);
            if (continues) {
                continue;
            }
            int length = y - start;
            if (length >= 3 && SquareKind::IsMatchable(grid[x][start])) {
                for (int k = start; k < y; ++k) {
                    marks.vertical[x][k] = true;
                    marks.colour[x][k] = SquareKind::Colour(grid[x][start]);
                    marks.spread[x][k] = 10.0f;
                }
                ++marks.verticalRuns;
            }
            start = y;
        }
    }
    // This pass runs second, so a cell where two runs cross ends up with the spread of its
    // horizontal run instead of the flat 10 of the vertical one. A row of three gets 9, 10 and 11;
    // a row of four gets 8.5, 9.5, 10.5 and 11.5.
    for (int y = 0; y < rows; ++y) {
        int start = 0;
        for (int x = 0; x <= columns; ++x) {
            bool continues = x < columns && x > start && SquareKind::Matches(grid[x][y], grid[start][y]);
            if (continues) {
                continue;
            }
            int length = x - start;
            if (length >= 3 && SquareKind::IsMatchable(grid[start][y])) {
                for (int k = start; k < x; ++k) {
                    marks.horizontal[k][y] = true;
                    marks.colour[k][y] = SquareKind::Colour(grid[start][y]);
                    // Centred on the run, so the chips of a long line fly apart from its middle.
                    marks.spread[k][y] = float(k - start) - float(length) / 2.0f + 10.5f;
                }
                ++marks.horizontalRuns;
            }
            start = x;
        }
    }
}

// A breadth-first walk over runs. A cell in two runs joins the group only when its second mark is
// cleared; until then it goes back into the queue to lead the walk into the other run. For an L
// with its corner at (0, 0), starting there, the row yields (1, 0) and (2, 0) and queues the
// corner again, then the column yields (0, 0), (0, 1) and (0, 2): five cells, none twice.
void CollectGroup(const RunMarks& marks, CellTable<bool>& verticalLeft, CellTable<bool>& horizontalLeft,
                  int columns, int rows, int x, int y, std::vector<Cell>& group) {
    group.clear();
    std::vector<Cell> queue;
    queue.push_back({x, y});
    for (size_t head = 0; head < queue.size(); ++head) {
        // Copied by value, because the push_back calls below may move the queue's storage.
        Cell cell = queue[head];
        int colour = marks.colour[cell.x][cell.y];
        if (horizontalLeft[cell.x][cell.y]) {
            int first = cell.x;
            // The walk back to the start of the run reads the untouched marks, not the working
            // copy, so cells already taken do not cut the run short. The colour test separates two
            // runs of different colours that lie side by side in one row.
            while (first > 0 && marks.horizontal[first - 1][cell.y] &&
                   marks.colour[first - 1][cell.y] == colour) {
                --first;
            }
            for (int k = first;
                 k < columns && marks.horizontal[k][cell.y] && marks.colour[k][cell.y] == colour; ++k) {
                if (!horizontalLeft[k][cell.y]) {
                    continue;
                }
                horizontalLeft[k][cell.y] = false;
                if (verticalLeft[k][cell.y]) {
                    queue.push_back({k, cell.y});
                } else {
                    group.push_back({k, cell.y});
                }
            }
        } else if (verticalLeft[cell.x][cell.y]) {
            int first = cell.y;
            while (first > 0 && marks.vertical[cell.x][first - 1] &&
                   marks.colour[cell.x][first - 1] == colour) {
                --first;
            }
            for (int k = first; k < rows && marks.vertical[cell.x][k] && marks.colour[cell.x][k] == colour;
                 ++k) {
                if (!verticalLeft[cell.x][k]) {
                    continue;
                }
                verticalLeft[cell.x][k] = false;
                if (horizontalLeft[cell.x][k]) {
                    queue.push_back({cell.x, k});
                } else {
                    group.push_back({cell.x, k});
                }
            }
        }
    }
}

namespace {

// Counts runs of equal colour along five cells; true when one of colour c reaches three.
bool RunOfThree(const KindGrid& grid, int columns, int rows, int x, int y, int dx, int dy, int colour) {
    int length = 0;
    int runColour = -1;
    // Two cells either way are enough: a run of three that contains the middle cell cannot reach
    // further, and three in a row out of five must include the middle. Colours 2 2 1 1 1 reach
    // length 3 for colour 1 at i = 2. Positions off the field read as Empty.
    for (int i = -2; i <= 2; ++i) {
        int cx = x + i * dx;
        int cy = y + i * dy;
        int kind = (cx >= 0 && cy >= 0 && cx < columns && cy < rows) ? grid[cx][cy] : SquareKind::Empty;
        if (!SquareKind::IsMatchable(kind)) {
            length = 0;
            runColour = -1;
            continue;
        }
        int c = SquareKind::Colour(kind);
        if (c == runColour) {
            ++length;
        } else {
            runColour = c;
            length = 1;
        }
        if (length >= 3 && runColour == colour) {
            return true;
        }
    }
    return false;
}

bool SwapAllowed(int a, int b) {
    return SquareKind::CanSwapInSearch(a) && SquareKind::CanSwapInSearch(b);
}

} // namespace

bool HasLineAt(const KindGrid& grid, int columns, int rows, int x, int y) {
    if (x < 0 || y < 0 || x >= columns || y >= rows) {
        return false;
    }
    int kind = grid[x][y];
    if (!SquareKind::IsMatchable(kind)) {
        return false;
    }
    int colour = SquareKind::Colour(kind);
    return RunOfThree(grid, columns, rows, x, y, 1, 0, colour) ||
           RunOfThree(grid, columns, rows, x, y, 0, 1, colour);
}

std::vector<Move> FindMoves(KindGrid& grid, int columns, int rows) {
    std::vector<Move> moves;
    // Swaps in place, tests both ends, since either moved chip may complete a line, and swaps back
    // before returning. The bounds are checked before the neighbour is read.
    auto tryExchange = [&](int x, int y, int nx, int ny) {
        if (nx >= columns || ny >= rows || !SwapAllowed(grid[x][y], grid[nx][ny])) {
            return;
        }
        std::swap(grid[x][y], grid[nx][ny]);
        if (HasLineAt(grid, columns, rows, x, y) || HasLineAt(grid, columns, rows, nx, ny)) {
            moves.push_back({x, y, nx, ny});
        }
        std::swap(grid[x][y], grid[nx][ny]);
    };
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            // Looking only right and up meets each pair of neighbours once; an 8 by 8 field gives
            // 112 pairs.
            tryExchange(x, y, x + 1, y);
            tryExchange(x, y, x, y + 1);
        }
    }
    return moves;
}

} // namespace Field
