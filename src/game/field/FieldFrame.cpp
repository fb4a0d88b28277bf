/*
 * Turns the layout of existing cells into a list of textured rectangles that border them. Build
 * empties the old list and visits the cells one by one: a side without a neighbour gets a
 * stretched strip, and two such sides that meet get a corner piece in the gap between their
 * strips. Add converts picture pixels to texture coordinates and tags each rectangle with its
 * cell.
 */
#include "game/field/FieldFrame.h"

namespace Field {

namespace {

// The frame picture is 64 x 64 with a rounded box at pixels (0, 28)-(36, 64), rows from the
// top: a rim 6 pixels wide, corners rounded to 9.
constexpr float kPicture = 64;
constexpr float kBoxLeft = 0, kBoxRight = 36, kBoxTop = 28, kBoxBottom = 64;
constexpr float kCorner = 12;
// Has to equal kCellSize, or the rim drifts away from cells laid out on that grid.
constexpr float kCell = 40;

} // namespace

void FieldFrame::Add(float x, float y, float w, float h, float px0, float py0, float px1, float py1,
                     int cellX, int cellY) {
    Piece piece;
    piece.rect = {x, y, w, h};
    piece.u0 = px0 / kPicture;
    piece.u1 = px1 / kPicture;
    // Screen y runs up, picture rows down: the piece's top edge takes row py0.
    piece.v0 = 1.0f - py1 / kPicture;
    // With py0 = 28 and py1 = 34, v0 is 1 - 34/64 = 0.46875 and v1 is 1 - 28/64 = 0.5625.
    piece.v1 = 1.0f - py0 / kPicture;
    piece.cellX = cellX;
    piece.cellY = cellY;
    pieces_.push_back(piece);
}

void FieldFrame::Build(const CellLayout& cells, int columns, int rows, float originX, float originY) {
    pieces_.clear();
    const float r = kRim;
    // A corner piece reaches c inside the cell edge and r outside it, so c + r must stay equal to
    // kCorner for strips and corners to meet.
    const float c = kCorner / 2;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            if (!cells.Exists(x, y)) {
                continue;
            }
            const bool left = !cells.Exists(x - 1, y);
            const bool right = !cells.Exists(x + 1, y);
            const bool up = !cells.Exists(x, y + 1);
            const bool down = !cells.Exists(x, y - 1);
            const float x0 = originX + kCell * float(x);
            const float y0 = originY + kCell * float(y);
            const float x1 = x0 + kCell;
            const float y1 = y0 + kCell;
            const float mid = (kBoxTop + kBoxBottom) / 2;
            const float midX = (kBoxLeft + kBoxRight) / 2;
            // Straight pieces stop short of the rounded corners at their ends.
            if (left) {
                const float a = down ? y0 + c : y0, b = up ? y1 - c : y1;
                // Picture rows 45 to 47 are stretched over the whole length, clear of the
                // rounding. A lone cell gets a strip of 40 - 12 = 28.
                Add(x0 - r, a, r, b - a, kBoxLeft, mid - 1, kBoxLeft + r, mid + 1, x, y);
            }
            if (right) {
                const float a = down ? y0 + c : y0, b = up ? y1 - c : y1;
                Add(x1, a, r, b - a, kBoxRight - r, mid - 1, kBoxRight, mid + 1, x, y);
            }
            if (up) {
                const float a = left ? x0 + c : x0, b = right ? x1 - c : x1;
                Add(a, y1, b - a, r, midX - 1, kBoxTop, midX + 1, kBoxTop + r, x, y);
            }
            if (down) {
                const float a = left ? x0 + c : x0, b = right ? x1 - c : x1;
                Add(a, y0 - r, b - a, r, midX - 1, kBoxBottom - r, midX + 1, kBoxBottom, x, y);
            }
            if (left && up) {
                // For cell (0, 0) at origin 0 this covers x -6 to 6 and y 34 to 46; the left strip
                // ends at y = 34 and the top one starts at x = 6.
                Add(x0 - r, y1 - c, kCorner, kCorner, kBoxLeft, kBoxTop, kBoxLeft + kCorner,
                    kBoxTop + kCorner, x, y);
            }
            if (right && up) {
                Add(x1 - c, y1 - c, kCorner, kCorner, kBoxRight - kCorner, kBoxTop, kBoxRight,
                    kBoxTop + kCorner, x, y);
            }
            if (left && down) {
                Add(x0 - r, y0 - r, kCorner, kCorner, kBoxLeft, kBoxBottom - kCorner, kBoxLeft + kCorner,
                    kBoxBottom, x, y);
            }
            if (right && down) {
                Add(x1 - c, y0 - r, kCorner, kCorner, kBoxRight - kCorner, kBoxBottom - kCorner, kBoxRight,
                    kBoxBottom, x, y);
            }
        }
    }
}

} // namespace Field
