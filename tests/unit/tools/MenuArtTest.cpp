// The menus' pictures: repeatable bytes, and the states a button shows told apart.
#include "assetgen/Generator.h"
#include "assetgen/Image.h"
#include "assetgen/Textures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Average {
    float r = 0, g = 0, b = 0;
};

// Mean straight colour of the pixels the plate covers (a disabled plate is a little
// transparent).
Average OpaqueAverage(const AssetGen::Image& img) {
    Average sum;
    int n = 0;
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            const AssetGen::Rgba& p = img.At(x, y);
            if (p.a > 0.7f) {
                sum.r += p.r / p.a, sum.g += p.g / p.a, sum.b += p.b / p.a;
                ++n;
            }
        }
    }
    EXPECT_GT(n, 0);
    return {sum.r / n, sum.g / n, sum.b / n};
}

TEST(MenuArt, TheTitleSceneIsTheSameBytesEveryRun) {
    TestSupport::TempDir a, b;
    for (const TestSupport::TempDir* dir : {&a, &b}) {
        AssetGen::WriteImageByExtension(AssetGen::RenderMenuTexture("MenuBackground"),
                                        dir->Path() + "/bg.jpg");
    }
    const std::string first = TestSupport::ReadFile(a / "bg.jpg");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, TestSupport::ReadFile(b / "bg.jpg"));
}

TEST(MenuArt, ButtonStatesAreToldApart) {
    for (const char* family : {"MenuButton", "SmallButton", "LevelButton", "ArrowButton"}) {
        SCOPED_TRACE(family);
        const std::string name = family;
        Average normal = OpaqueAverage(AssetGen::RenderMenuTexture(name + "Normal"));
        Average active = OpaqueAverage(AssetGen::RenderMenuTexture(name + "Active"));
        Average pressed = OpaqueAverage(AssetGen::RenderMenuTexture(name + "Pressed"));
        Average off = OpaqueAverage(AssetGen::RenderMenuTexture(name + "Deactive"));
        EXPECT_GT(active.b, normal.b + 0.03f) << "hover is brighter";
        EXPECT_LT(pressed.b, normal.b - 0.03f) << "a press is deeper";
        EXPECT_NEAR(off.r, off.b, 0.02f) << "a disabled button is grey";
    }
    // The tick is drawn over the box, so everything but the mark must let the box through.
    AssetGen::Image tick = AssetGen::RenderMenuTexture("MenuCheckOn");
    EXPECT_EQ(tick.At(1, 1).a, 0.0f);
    EXPECT_EQ(tick.At(30, 30).a, 0.0f);
}

} // namespace
