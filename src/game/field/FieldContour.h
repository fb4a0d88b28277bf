#pragma once

#include "game/field/FieldGrids.h"

#include <vector>

namespace Field {

// The outline of a level's cells as one closed path: the longest loop of cell sides that face
// no cell, walked counter-clockwise. The contour light travels along it.
class FieldContour {
public:
    struct Point {
        float x, y;
    };

    // Cells stand at origin + 40 * (x, y), y upwards, as the frame draws them.
    void Build(const CellLayout& cells, int columns, int rows, float originX, float originY);
    const std::vector<Point>& Corners() const { return corners_; }
    float Length() const { return length_; }
    // The point `distance` units along the path from its start; false outside 0..Length().
    bool PointAt(float distance, float& x, float& y) const;

private:
    std::vector<Point> corners_; // the loop's vertices, the first not repeated at the end
    float length_ = 0;
};

} // namespace Field
