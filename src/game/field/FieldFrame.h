#pragma once

#include "game/field/FieldGrids.h"
#include "render/Vertex.h"

#include <vector>

namespace Field {

// The rim drawn around the existing cells of a level, cut from a country's frame picture:
// straight pieces along every cell side that faces no cell, rounded pieces at outer corners.
// Built once per level; each piece fades in with the light of the cell it belongs to.
class FieldFrame {
public:
    static constexpr float kRim = 6;

    struct Piece {
        Render::Rect rect;
        float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        int cellX = 0;
        int cellY = 0;
    };

    // Cells stand at origin + 40 * (x, y), y upwards.
    void Build(const CellLayout& cells, int columns, int rows, float originX, float originY);
    const std::vector<Piece>& Pieces() const { return pieces_; }

private:
    void Add(float x, float y, float w, float h, float px0, float py0, float px1, float py1, int cellX,
             int cellY);

    std::vector<Piece> pieces_;
};

} // namespace Field
