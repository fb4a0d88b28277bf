// The sparks' runs along the paths of "traces.xml".
#include "core/ControllerManager.h"
#include "game/field/FieldModel.h"
#include "game/field/FlowControllers.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Points at the ends of the integer range: a segment's length once wrapped round in ints (and
// was undefined), so the run found its place on the wrong segment.
TEST(LevelLightingTest, APathAtTheEndsOfTheIntegerRangeKeepsItsSegmentLengths) {
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir / "traces.xml", R"(<Traces><Trace name="wide">
        <P x="-2147483648" y="0"/><P x="2147483647" y="0"/><P x="2147483647" y="10"/></Trace></Traces>)");
    Core::ControllerManager controllers;
    Field::FieldModel field("pole1", controllers);
    field.SetTracesFile(dir / "traces.xml");
    Field::LevelLighting::Params params;
    params.path = "wide";
    Field::LevelLighting run(field, params);
    float x = 1, y = 1;
    run.PointAt(0.5f, x, y);
    // Half-way is the middle of the first, long segment.
    EXPECT_NEAR(x, 0.0f, 1000.0f);
    EXPECT_EQ(y, 0.0f);
}

} // namespace
