/*
 * Turns a cell layout into one closed outline and finds points along it by distance. Build
 * collects the open cell sides, joins them end to end into loops and keeps the longest; PointAt
 * then relies on its corners standing one cell side apart.
 */
#include "game/field/FieldContour.h"

#include <cmath>
#include <map>
#include <utility>

namespace Field {

namespace {

constexpr float kCell = 40;

using Vertex = std::pair<int, int>;

} // namespace

void FieldContour::Build(const CellLayout& cells, int columns, int rows, float originX, float originY) {
    corners_.clear();
    length_ = 0;
    // Every cell side that faces no cell, directed so the cells lie on its left.
    std::multimap<Vertex, Vertex> sides;
    // A lone cell gives four sides that start and end at its lower left corner, a path of length
    // 160.
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            if (!cells.Exists(x, y)) {
                continue;
            }
            if (!cells.Exists(x, y - 1)) {
                sides.emplace(Vertex{x, y}, Vertex{x + 1, y});
            }
            if (!cells.Exists(x + 1, y)) {
                sides.emplace(Vertex{x + 1, y}, Vertex{x + 1, y + 1});
            }
            if (!cells.Exists(x, y + 1)) {
                sides.emplace(Vertex{x + 1, y + 1}, Vertex{x, y + 1});
            }
            if (!cells.Exists(x - 1, y)) {
                sides.emplace(Vertex{x, y + 1}, Vertex{x, y});
            }
        }
    }
    // Walk the loops; each side is used once, so the walk is linear in the number of sides.
    std::vector<Vertex> best;
    while (!sides.empty()) {
        std::vector<Vertex> loop;
        auto side = sides.begin();
        const Vertex start = side->first;
        Vertex at = start;
        do {
            loop.push_back(at);
            const Vertex next = side->second;
            sides.erase(side);
            at = next;
            side = sides.find(at);
        } while (at != start && side != sides.end());
        // A strict comparison, so of two loops of equal length the one walked first stays.
        if (loop.size() > best.size()) {
            best = std::move(loop);
        }
    }
    for (const Vertex& v : best) {
        corners_.push_back({originX + kCell * float(v.first), originY + kCell * float(v.second)});
    }
    length_ = kCell * float(best.size());
}

bool FieldContour::PointAt(float distance, float& x, float& y) const {
    if (corners_.empty() || distance < 0 || distance > length_) {
        return false;
    }
    // Every side is one cell long.
    const size_t n = corners_.size();
    // On that lone cell, distance 90 falls on side 2, a quarter along. Distance 160 would give
    // side 4, so it is held at 3 and lands on the first corner again.
    const size_t side = std::min(size_t(distance / kCell), n - 1);
    const float along = (distance - kCell * float(side)) / kCell;
    const Point& a = corners_[side];
    const Point& b = corners_[(side + 1) % n];
    x = a.x + (b.x - a.x) * along;
    y = a.y + (b.y - a.y) * along;
    return true;
}

} // namespace Field
