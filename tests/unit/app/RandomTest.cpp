/*
 * Checks the random generator, the range helpers built on it and the interpolation and vector
 * functions. The generator's state is shared, so each test that draws from it seeds it first and
 * does not depend on the order of the tests.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

using namespace Core;

TEST(Random, SeedOneGivesTheKnownSequence) {
    Seed(1);
    EXPECT_EQ(Rand(), 41);
    EXPECT_EQ(Rand(), 18467);
    EXPECT_EQ(Rand(), 6334);
}

TEST(Random, RangeHelpersStayInRange) {
    Seed(12345);
    for (int i = 0; i < 20000; ++i) {
        // The upper end is left out, so 0 to 1 can give only 0, while equal ends give that value
        // back.
        EXPECT_EQ(RandomInt(0, 1), 0);
        EXPECT_EQ(RandomInt(3, 3), 3);
        int v = RandomInt(2, 7);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 6);
        float f = RandomFloat(0, 1);
        ASSERT_GE(f, 0.0f);
        // The float range stops 0.001 short of its upper end.
        ASSERT_LE(f, 0.999f);
    }
}

TEST(Random, EveryValueOfAnIntRangeComesOut) {
    Seed(7);
    bool seen[5] = {};
    for (int i = 0; i < 1000; ++i) {
        seen[RandomInt(10, 15) - 10] = true;
    }
    for (bool s : seen) {
        EXPECT_TRUE(s);
    }
}

TEST(Random, ColorAndVectorDrawInTheDocumentedOrder) {
    Seed(1); // draws 41, 18467, 6334, 26500
    Color c = RandomColor(Color(0, 0, 0, 0), Color(255, 255, 255, 255));
    float k = 1.0f / 32767.0f;
    // The first draw goes to alpha and the last to red. 26500 / 32767 * 254.999 is about 206.2,
    // cut to 206.
    EXPECT_EQ(c.r, int(26500 * k * (255 - 0.001f)));
    EXPECT_EQ(c.g, int(6334 * k * (255 - 0.001f)));
    EXPECT_EQ(c.b, int(18467 * k * (255 - 0.001f)));
    EXPECT_EQ(c.a, int(41 * k * (255 - 0.001f)));

    Seed(1);
    Vector3 v = RandomVector(Vector3(0, 0, 0), Vector3(1, 2, 3));
    // Again the last component, z, takes the first draw.
    EXPECT_FLOAT_EQ(v.x, 6334 * (1 - 0.001f) * k);
    EXPECT_FLOAT_EQ(v.y, 18467 * (2 - 0.001f) * k);
    EXPECT_FLOAT_EQ(v.z, 41 * (3 - 0.001f) * k);
}

TEST(Random, InterpolationHelpers) {
    EXPECT_FLOAT_EQ(lerp(2, 4, 0.25f), 2.5f);
    EXPECT_EQ(LerpInt(0, 10, 0.55f), 5);
    // The step is cut to a whole number before it is added: 10 + int(-5.5) is 5, while cutting the
    // sum 4.5 would give 4.
    EXPECT_EQ(LerpInt(10, 0, 0.55f), 5);
    EXPECT_FLOAT_EQ(ease(0.5f, 0.2f, 0.2f), 0.5f);
    for (float t : {0.0f, 0.3f, 0.9f}) {
        EXPECT_FLOAT_EQ(ease(t, 0, 0), t);
    }
    EXPECT_FLOAT_EQ(ease(1.0f, 0.7f, 0.7f), 1.0f) << "a + b above 1 is scaled down";
    EXPECT_FLOAT_EQ(ease(0.0f, 0.5f, 0.5f), 0.0f);
}

TEST(Random, HermiteEndsAndSlope) {
    EXPECT_FLOAT_EQ(Hermite(1, 5, 0, 0, 0), 1);
    EXPECT_FLOAT_EQ(Hermite(1, 5, 0, 0, 1), 5);
    EXPECT_FLOAT_EQ(Hermite(0, 1, 1, 1, 0.5f), 0.5f) << "straight line with unit tangents";
    EXPECT_FLOAT_EQ(HermiteSlope(0, 1, 2, 3, 0), 2);
    EXPECT_FLOAT_EQ(HermiteSlope(0, 1, 2, 3, 1), 3);
    Vector3 v = Hermite(Vector3(0, 0, 0), Vector3(2, 4, 6), Vector3(), Vector3(), 1);
    EXPECT_EQ(v, Vector3(2, 4, 6));
}

TEST(Random, VectorOperations) {
    Vector3 a(1, 0, 0), b(0, 1, 0);
    EXPECT_EQ(Cross(a, b), Vector3(0, 0, 1));
    EXPECT_EQ(2.0f * a + b, Vector3(2, 1, 0));
    EXPECT_EQ((a - b) / 2, Vector3(0.5f, -0.5f, 0));
    EXPECT_FLOAT_EQ(Normalize(Vector3(3, 4, 0)).Length(), 1.0f);
    // A zero vector has no direction and comes back unchanged instead of being divided by its
    // length of 0.
    EXPECT_EQ(Normalize(Vector3()), Vector3());
}
