#include "game/field/FieldFrame.h"

#include <gtest/gtest.h>

namespace {

// Every piece lies outside the cells, within the rim's reach of them, and the rim is closed:
// each outer side of the block is covered along its whole length.
TEST(FieldFrame, RimsTheOuterSidesAndRoundsOuterCorners) {
    Field::CellLayout cells;
    // An L: two cells in the bottom row, one above the left one.
    cells.Set(0, 0, 1);
    cells.Set(1, 0, 1);
    cells.Set(0, 1, 1);
    Field::FieldFrame frame;
    frame.Build(cells, 2, 2, 100, 200);

    int corners = 0;
    float leftCover = 0, bottomCover = 0;
    for (const auto& piece : frame.Pieces()) {
        const Render::Rect& r = piece.rect;
        ASSERT_TRUE(cells.Exists(piece.cellX, piece.cellY));
        const bool corner = r.w == 12 && r.h == 12;
        corners += corner ? 1 : 0;
        if (!corner) {
            // A straight piece is the rim's width across and lies wholly outside its cell.
            EXPECT_TRUE(r.w == Field::FieldFrame::kRim || r.h == Field::FieldFrame::kRim);
            const float cx0 = 100 + 40.0f * float(piece.cellX), cy0 = 200 + 40.0f * float(piece.cellY);
            const bool outside = r.x + r.w <= cx0 || r.x >= cx0 + 40 || r.y + r.h <= cy0 || r.y >= cy0 + 40;
            EXPECT_TRUE(outside) << r.x << "," << r.y;
            leftCover += r.x == 94 ? r.h : 0;
            bottomCover += r.y == 194 ? r.w : 0;
        }
        EXPECT_LT(piece.u0, piece.u1);
        EXPECT_LT(piece.v0, piece.v1);
    }
    // Outer corners: bottom-left, bottom-right, top-right of the lower right cell, top-left and
    // top-right of the upper cell; the inner corner needs none.
    EXPECT_EQ(corners, 5);
    // The left side is 80 long, less the two rounded ends; the bottom likewise.
    EXPECT_FLOAT_EQ(leftCover, 80 - 12);
    EXPECT_FLOAT_EQ(bottomCover, 80 - 12);

    frame.Build(Field::CellLayout(), 2, 2, 0, 0);
    EXPECT_TRUE(frame.Pieces().empty());
}

} // namespace
