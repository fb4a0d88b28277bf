#include "game/field/FieldFrame.h"

#include "game/field/FieldContour.h"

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

namespace {

// The contour light's path: the longest loop of outer cell sides, counter-clockwise.
TEST(FieldContour, WalksTheOutlineOfTheCellsAndKeepsTheLongestLoop) {
    Field::CellLayout cells;
    // An L of three cells, and one cell standing apart at the far right.
    cells.Set(0, 0, 1);
    cells.Set(1, 0, 1);
    cells.Set(0, 1, 1);
    cells.Set(4, 4, 1);
    Field::FieldContour contour;
    contour.Build(cells, 5, 5, 100, 200);
    ASSERT_EQ(contour.Corners().size(), 8u) << "the L's eight sides, not the lone cell's four";
    EXPECT_FLOAT_EQ(contour.Length(), 320);
    struct Case {
        float distance;
        bool on;
        float x, y;
    };
    for (const Case& c : {Case{0, true, 100, 200}, Case{20, true, 120, 200}, Case{60, true, 160, 200},
                          Case{100, true, 180, 220}, Case{300, true, 100, 220}, Case{320, true, 100, 200},
                          Case{-1, false, 0, 0}, Case{321, false, 0, 0}}) {
        float x = 0, y = 0;
        ASSERT_EQ(contour.PointAt(c.distance, x, y), c.on) << c.distance;
        if (c.on) {
            EXPECT_FLOAT_EQ(x, c.x) << c.distance;
            EXPECT_FLOAT_EQ(y, c.y) << c.distance;
        }
    }
    // No cells, no path.
    contour.Build(Field::CellLayout(), 3, 3, 0, 0);
    float x, y;
    EXPECT_FALSE(contour.PointAt(0, x, y));
}

} // namespace
