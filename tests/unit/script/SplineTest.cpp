/*
 * Checks the curve that SplinePath draws through a few key values, first directly and then through
 * the Lua Spline object. Keys added one by one need CalculateGradient before the curve is read,
 * since it sets the tangents; the list constructor needs no such call. SectorValue and SectorSlope
 * take a position inside one sector, ValueAt a position from 0 to 1 over the whole curve.
 */
#include "effects/SplinePath.h"
#include "unit/script/ScriptFixture.h"

#include <cmath>

using Effects::SplinePath;

TEST(SplinePath, OpenCurveTangentsValuesAndGradients) {
    SplinePath path{0, 255, 0};
    ASSERT_EQ(path.SectorCount(), 2);
    // An end key's tangent is the step to its neighbour, 255 - 0 here and 0 - 255 at the far end;
    // an inner key takes half the difference of its two neighbours, (0 - 0) / 2.
    EXPECT_EQ(path.Keys()[0].tangent, 255);
    EXPECT_EQ(path.Keys()[1].tangent, 0);
    EXPECT_EQ(path.Keys()[2].tangent, -255);

    EXPECT_EQ(path.ValueAt(0), 0);
    EXPECT_EQ(path.ValueAt(0.5f), 255);
    EXPECT_EQ(path.ValueAt(1), 0);
    EXPECT_EQ(path.ValueAt(7), 0);                        // past the end: the last value
    EXPECT_FLOAT_EQ(path.SectorValue(0, 0.5f), 159.375f); // 0.125 * 255 + 0.5 * 255
    // 0.25 of two sectors is 0.5 of the first, hence the same value as above.
    EXPECT_FLOAT_EQ(path.ValueAt(0.25f), 159.375f);
    EXPECT_FLOAT_EQ(path.SectorValue(1, 0.5f), 159.375f);

    EXPECT_FLOAT_EQ(path.SectorSlope(0, 0), 255);        // the start tangent
    EXPECT_FLOAT_EQ(path.SectorSlope(0, 1), 0);          // the middle tangent
    EXPECT_FLOAT_EQ(path.SectorSlope(0, 0.5f), 318.75f); // 6 * 0.25 * 255 - 0.25 * 255
    // The gradient is the derivative of the frame.
    const float h = 1e-3f;
    EXPECT_NEAR((path.SectorValue(1, 0.3f + h) - path.SectorValue(1, 0.3f - h)) / (2 * h),
                path.SectorSlope(1, 0.3f), 0.5f);
}

TEST(SplinePath, ClosedCurveRepeatsItsFirstPointWithOneTangent) {
    SplinePath path;
    for (float v : {8.0f, 64.0f, 8.0f, 128.0f})
        path.AddKey(v);
    // Closing appends a copy of the first value, so four keys give four sectors. The ends then
    // share a tangent taken across the seam: (64 - 128) / 2 = -32.
    path.CalculateGradient(true);
    ASSERT_EQ(path.SectorCount(), 4);
    const float tangents[] = {-32, 0, 32, 0, -32};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(path.Keys()[size_t(i)].tangent, tangents[i]) << i;
    EXPECT_EQ(path.Keys()[4].value, 8);
    EXPECT_EQ(path.ValueAt(0), path.ValueAt(1));
    EXPECT_FLOAT_EQ(path.SectorSlope(0, 0), path.SectorSlope(3, 1)); // smooth where it closes
}

TEST(SplinePath, DegenerateCurvesAndOutOfRangeArgumentsStayInside) {
    SplinePath empty;
    empty.CalculateGradient(true);
    // The count is keys minus one, so no keys give -1 and a single key gives 0.
    EXPECT_EQ(empty.SectorCount(), -1);
    EXPECT_EQ(empty.ValueAt(0.5f), 0);
    EXPECT_EQ(empty.SectorValue(0, 0.5f), 0);
    EXPECT_EQ(empty.SectorSlope(0, 0.5f), 0);

    SplinePath single{42};
    EXPECT_EQ(single.SectorCount(), 0);
    EXPECT_EQ(single.ValueAt(0.3f), 42);

    SplinePath path{10, 20, 40};
    // Three keys make sectors 0 and 1. An index outside them yields the nearest end's value and a
    // slope of 0; NaN counts as the start of the curve.
    EXPECT_EQ(path.SectorValue(-1, 0.5f), 10);
    EXPECT_EQ(path.SectorValue(5, 0.5f), 40);
    EXPECT_EQ(path.SectorSlope(2, 0.5f), 0);
    EXPECT_EQ(path.ValueAt(-3), 10);
    EXPECT_EQ(path.ValueAt(NAN), 10);

    const float values[] = {1, 2};
    // Build replaces the three earlier keys, leaving a single sector.
    path.Build(values, 2);
    EXPECT_EQ(path.SectorCount(), 1);
    EXPECT_FLOAT_EQ(path.ValueAt(0.5f), 1.5f);
    path.Clear();
    EXPECT_EQ(path.SectorCount(), -1);
}

class SplineScriptTest : public ScriptFixture {};

TEST_F(SplineScriptTest, ScriptsBuildAndEvaluateSplines) {
    // The results are copied to globals before Clear empties the spline. Both curves repeat the
    // ones tested above in C++.
    Run("local s = Spline() s:addKey(0) s:addKey(255) s:addKey(0) s:CalculateGradient(false)"
        " sectors = s:getSectors() mid = s:getGlobalFrame(0.5) frame = s:getFrame(0, 0.5) grad = "
        "s:getGradient(0, 0.5)"
        " s:Clear() cleared = s:getSectors()"
        " local c = Spline() c:addKey(8) c:addKey(64) c:addKey(8) c:addKey(128) c:CalculateGradient(true)"
        " closed = c:getSectors()");
    EXPECT_EQ(Number("sectors"), 2);
    EXPECT_EQ(Number("mid"), 255);
    EXPECT_EQ(Number("frame"), 159.375);
    EXPECT_EQ(Number("grad"), 318.75);
    EXPECT_EQ(Number("cleared"), -1);
    EXPECT_EQ(Number("closed"), 4);
}
