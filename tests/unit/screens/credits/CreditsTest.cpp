/*
 * Tests the credits screen: the offset of its roll over time, the fishes and glows that go with
 * it, and the viewport it leaves behind after drawing. The fixture builds a Credits from a piece
 * of XML and steps its controllers with a fixed frame time. No start message is needed: the roll
 * moves as soon as frames run.
 */
#include "game/screens/credits/Credits.h"

#include "../../gui/GuiFixture.h"

#include <algorithm>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

using Screens::Credits;

namespace {

class CreditsTest : public GuiFixture {
protected:
    // The element given to Credits is a handle into doc, so doc is a member that outlives this
    // call. A second Build would reload it and drop the earlier nodes.
    std::unique_ptr<Credits> Build(const std::string& xml) {
        EXPECT_TRUE(doc.load_string(xml.c_str()));
        return std::make_unique<Credits>("Roll", doc.document_element(), controllers);
    }
    // Pending changes to the controllers are committed before the update, so the frame runs with
    // them. At the default 0.02 s, 50 frames make a second.
    void Run(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) {
            if (controllers.IsDirty()) {
                controllers.Commit();
            }
            controllers.Update(dt);
        }
    }
    pugi::xml_document doc;
};

TEST_F(CreditsTest, TheRollMovesFromFromToToInTimeAndStartsOver) {
    auto credits = Build(R"(<Credits name="Roll" width="500" height="400" time="10" from="-100" to="900">
        <position x="150" y="520"/><textPosition x="250" y="0"/></Credits>)");
    EXPECT_EQ(credits->RollOffset(), -100);
    // The frame counts add up from step to step. The roll covers 1000 units in 10 s, or 2 a frame,
    // so 125 frames give -100 + 250 = 150, and the tolerance of 1 is half a frame.
    struct Step {
        int frames;
        int offset;
    } steps[] = {
        {125, 150}, // 2.5 s: a quarter of the way
        {250, 650}, // 7.5 s
        {124, 898}, // 9.98 s: the last frame before the end
        {1, -100},  // 10 s: the roll starts over
        {125, 150}, // and repeats the same way
    };
    for (const Step& s : steps) {
        Run(s.frames);
        EXPECT_NEAR(credits->RollOffset(), s.offset, 1) << credits->Clock();
    }
}

TEST_F(CreditsTest, TheRollIsDrawnInsideItsWindowAndTheFishesSwimAcrossTheScreen) {
    auto credits = Build(R"(<Credits name="Roll" width="500" height="400" time="30" from="0" to="900">
        <position x="150" y="520"/><textPosition x="250" y="0"/></Credits>)");
    ASSERT_EQ(credits->Fishes().size(), size_t(Credits::kFishes));
    for (const Screens::MenuFish& fish : credits->Fishes()) {
        EXPECT_GE(fish.Kind(), 0);
        EXPECT_LE(fish.Kind(), 4);
        EXPECT_EQ(fish.Keys().size(), 7u);
        for (const Screens::FishKey& key : fish.Keys()) {
            EXPECT_GE(key.point.y, 230.0f);
            EXPECT_LE(key.point.y, 580.0f);
        }
    }
    Run(60 * 50 * 3); // three minutes: every fish has started again at least once
    for (const Screens::MenuFish& fish : credits->Fishes()) {
        EXPECT_GE(fish.Position().x, -260.0f);
        EXPECT_LE(fish.Position().x, 1060.0f);
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(credits->Glow(i).Value(), 10.0f);
        EXPECT_LE(credits->Glow(i).Value(), 255.0f);
        EXPECT_GE(credits->Glow(i).Colour().r, 30);
    }
    // The roll's window is given back: a quad drawn after the credits lands where it lands
    // without them.
    auto probe = [&] {
        device.ClearRecords();
        device.DrawQuad(100, 50, 10, 10);
        EXPECT_EQ(device.draws.size(), 1u);
        float x = 0, y = 0;
        device.draws.back().Placed(0, x, y);
        const auto& d = device.draws.back();
        return std::vector<float>{
            x, y, float(d.viewportX), float(d.viewportY), float(d.viewportW), float(d.viewportH)};
    };
    // Taken before Draw for comparison; probe reports both the placed corner and the viewport, so
    // a leftover of either kind shows.
    const std::vector<float> before = probe();
    credits->Draw();
    EXPECT_EQ(probe(), before);
}

TEST_F(CreditsTest, ARollWithoutTimeStandsStill) {
    // With a time of 0 there is no speed to work out (860 / 0), so the offset has to stay at its
    // from value.
    auto credits = Build(R"(<Credits name="Roll" width="500" height="400" time="0" from="40" to="900"/>)");
    Run(100);
    EXPECT_EQ(credits->RollOffset(), 40);
}

} // namespace
