#include "../../gui/GuiFixture.h"
#include "core/Random.h"
#include "game/screens/ship/ShipDeckView.h"
#include "game/screens/ship/Water.h"

#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <string>

using Screens::ShipDeckView;
using Screens::Water;

namespace {

class ShipSceneTest : public GuiFixture {
protected:
    void Run(float seconds, float dt) {
        for (int i = 0; i < int(std::lround(seconds / dt)); ++i) {
            if (controllers.IsDirty()) {
                controllers.Commit();
            }
            controllers.Update(dt);
        }
    }
    pugi::xml_document doc;
};

TEST_F(ShipSceneTest, TheWaterPhaseTurnsOnceInFiftySeconds) {
    ASSERT_TRUE(doc.load_string(R"(<Water name="Sea"/>)"));
    Water water("Sea", doc.document_element(), controllers);
    // Without a rectangle: 600 x 600 from 40 units off the left edge.
    EXPECT_EQ(water.AbsX(), 40);
    EXPECT_EQ(water.AbsY(), 0);
    EXPECT_EQ(water.Width(), 600);
    EXPECT_EQ(water.Height(), 600);
    Run(25, 0.02f);
    EXPECT_NEAR(water.Phase(), 0.5f, 1e-3f);
    Run(25, 0.02f);
    // A full turn: back at the start, never at 1 or beyond.
    EXPECT_LT(water.Phase(), 1.0f);
    EXPECT_NEAR(std::min(water.Phase(), 1 - water.Phase()), 0.0f, 1e-3f);
    Run(12.5f, 0.05f);
    EXPECT_NEAR(water.Phase(), 0.25f, 2e-3f);
}

TEST_F(ShipSceneTest, AWaterRectangleIsTakenAsItStands) {
    ASSERT_TRUE(doc.load_string(R"(<Water name="Sea"><color r="10" g="20" b="30"/>
        <rectangle x="282" y="26" width="510" height="58"/></Water>)"));
    Water water("Sea", doc.document_element(), controllers);
    EXPECT_EQ(water.AbsX(), 282);
    EXPECT_EQ(water.AbsY(), 26); // y upwards, no flip
    EXPECT_EQ(water.Width(), 510);
    EXPECT_EQ(water.GetColor().Argb(), 0xFF0A141Eu);
}

TEST_F(ShipSceneTest, TheSailsWaveStaysInsideItsWindow) {
    Core::Seed(7);
    ShipDeckView parus("Ship", controllers);
    float x = 0, y = 0;
    parus.SetClock(0);
    parus.SailPoint(0, 0, x, y);
    EXPECT_FLOAT_EQ(x, 312);
    EXPECT_FLOAT_EQ(y, 63);
    // Over a long stretch of the clock every grid point stays within its cell's reach (the
    // wave moves a point at most 2 units each way) and the greys stay in 215..255.
    for (float t = 0; t < 200; t += 0.37f) {
        parus.SetClock(t);
        for (int i = 0; i <= ShipDeckView::kSailCells; ++i) {
            for (int j = 0; j <= ShipDeckView::kSailCells; ++j) {
                parus.SailPoint(i, j, x, y);
                EXPECT_NEAR(x, 312 + 56.5f * i, 2.0f);
                EXPECT_NEAR(y, 63 + 62.75f * j, 2.0f);
                const int g = parus.SailGrey(i, j);
                EXPECT_GE(g, 215);
                EXPECT_LE(g, 255);
            }
        }
    }
    // The sail never leaves the screen: its far corner is at (764, 565) plus the wave.
    parus.SetClock(0);
    parus.SailPoint(8, 8, x, y);
    const float d = (std::sin(0.3925f * 8) * 2) * std::sin(8.0f);
    EXPECT_NEAR(x, 764 + d, 1e-3f);
    EXPECT_NEAR(y, 565 + d, 1e-3f);
}

TEST_F(ShipSceneTest, CloudsMoveByFrameAndStartAgainOnTheLeft) {
    ShipDeckView parus("Ship", controllers);
    parus.SetCloud(0, ShipDeckView::Cloud{649.99f, 300, 0.02f});
    parus.SetCloud(1, ShipDeckView::Cloud{100, 300, 0.02f});
    parus.Update(0.02f);
    EXPECT_FLOAT_EQ(parus.CloudAt(0).x, -100);
    EXPECT_GE(parus.CloudAt(0).y, 150);
    EXPECT_LT(parus.CloudAt(0).y, 550);
    parus.Update(0.5f); // a long frame moves it no further
    EXPECT_NEAR(parus.CloudAt(1).x, 100.04f, 1e-4f);
}

TEST_F(ShipSceneTest, EachSwayCourseStartsWhereThePreviousEnded) {
    ShipDeckView parus("Ship", controllers);
    const float dt = 0.05f;
    Run(19.7f, dt);
    for (int course = 0; course < 4; ++course) {
        // Late in a course the rope holds the course's last value, which the next course
        // starts from.
        const float end = parus.SwayA().path.ValueAt(1.0f);
        EXPECT_FLOAT_EQ(parus.SwayA().path.ValueAt(2 * parus.SwayA().phase), end);
        Run(0.4f, dt);
        EXPECT_LT(parus.SwayA().phase, 0.05f);
        EXPECT_FLOAT_EQ(parus.SwayA().path.ValueAt(0), end);
        EXPECT_GE(parus.SwayB().lastKey, -0.5f);
        EXPECT_LE(parus.SwayB().lastKey, 1.5f);
        Run(19.6f, dt);
    }
}

} // namespace
