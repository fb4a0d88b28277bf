#pragma once

#include <array>

namespace Field {

constexpr int kMaxFieldSize = 20; // columns and rows
constexpr int kCellSize = 40;     // pixels

// Per-cell table of the playable area, indexed [x][y].
template <typename T> using CellTable = std::array<std::array<T, kMaxFieldSize>, kMaxFieldSize>;

template <typename T> void FillTable(CellTable<T>& table, T value) {
    for (auto& column : table) {
        column.fill(value);
    }
}

// The level's cells with a one-cell empty border, so neighbour look-ups at the edges read 0.
// 0 = hole, 1 = ordinary random cell, other values = the kind fixed there by the level.
class CellLayout {
public:
    static constexpr int kSize = kMaxFieldSize + 2;

    CellLayout() { Clear(); }
    void Clear() {
        for (auto& column : cells_) {
            column.fill(0);
        }
    }
    // Cell coordinates of the field; anything outside the 20 x 20 area reads as a hole.
    int At(int x, int y) const {
        if (x < -1 || y < -1 || x > kMaxFieldSize || y > kMaxFieldSize) {
            return 0;
        }
        return cells_[x + 1][y + 1];
    }
    void Set(int x, int y, int value) {
        if (x >= 0 && y >= 0 && x < kMaxFieldSize && y < kMaxFieldSize) {
            cells_[x + 1][y + 1] = value;
        }
    }
    bool Exists(int x, int y) const { return At(x, y) > 0; }
    bool operator==(const CellLayout& other) const { return cells_ == other.cells_; }

private:
    std::array<std::array<int, kSize>, kSize> cells_;
};

// The kind on each cell, or -1 for an empty cell or a hole.
using KindGrid = CellTable<int>;

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell& o) const { return x == o.x && y == o.y; }
};

} // namespace Field
