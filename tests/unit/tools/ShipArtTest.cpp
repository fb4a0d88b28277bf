// The view from the deck, put together as the ship scene lays its pictures into the window:
// the sail leaves sky for the clouds and the sea open, the mast runs unbroken from the window's
// top to the rail, and the moving sea behind the rail meets the painted one above it.
#include "assetgen/Generator.h"
#include "assetgen/Image.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// The window, in screen pixels with row 0 at the top.
constexpr int kLeft = 282, kRight = 792, kTop = 8, kBottom = 574;
constexpr int kHorizon = 430, kRailCap = 506;
constexpr int kMastX = 538;

class ShipArt : public ::testing::Test {
protected:
    // Each picture is drawn once per run, when a test first needs it.
    static const AssetGen::Image& Picture(const char* name) {
        static std::map<std::string, AssetGen::Image> drawn;
        auto it = drawn.find(name);
        if (it == drawn.end()) {
            it = drawn.emplace(name, AssetGen::RenderShipTexture(name)).first;
        }
        return it->second;
    }

    // How much of the screen pixel the scene's sail covers: its picture's x 0..452 lie on
    // screen x 312..764, its rows 10..511 on screen rows 35..536.
    static float SailCover(int x, int y) {
        if (x < 312 || x >= 764 || y < 35 || y > 536) {
            return 0;
        }
        return Picture("sail").AlphaAt(x - 312, y - 25);
    }
    // The rigging's picture lies on screen x 280..792, its rows 52..148 on screen rows 0..96
    // and its rows 148..256 on rows 472..580.
    static float RiggingCover(int x, int y) {
        const AssetGen::Image& rigging = Picture("rigging");
        const int px = x - 280;
        if (y < 96) {
            return rigging.AlphaAt(px, y + 52);
        }
        if (y >= 472) {
            return rigging.AlphaAt(px, y - 472 + 148);
        }
        return 0;
    }
    static bool Open(int x, int y) { return SailCover(x, y) < 0.5f && RiggingCover(x, y) < 0.5f; }
    static float Luminance(const AssetGen::Rgba& p) { return 0.3f * p.r + 0.59f * p.g + 0.11f * p.b; }
};

TEST_F(ShipArt, TheSailLeavesSkyForTheCloudsAndTheSeaOpen) {
    int window = 0, covered = 0, cloudBand = 0, cloudBandOpen = 0;
    for (int y = kTop; y < kBottom; ++y) {
        for (int x = kLeft; x < kRight; ++x) {
            ++window;
            covered += SailCover(x, y) >= 0.5f;
            // Clouds drift with their lower edges between rows 24 and 424.
            if (y >= 24 && y < 424) {
                ++cloudBand;
                cloudBandOpen += Open(x, y);
            }
        }
    }
    EXPECT_LT(covered, window * 2 / 5);
    EXPECT_GT(cloudBandOpen, cloudBand / 2);
    // Between the horizon and the rail nearly every row lies open, bar the mast and sheets.
    for (int y = kHorizon; y < kRailCap; ++y) {
        int open = 0;
        for (int x = kLeft; x < kRight; ++x) {
            open += Open(x, y);
        }
        EXPECT_GT(open, (kRight - kLeft) * 9 / 10) << "row " << y;
    }
    const AssetGen::Image& deck = Picture("deck");
    // Where it is open the deck picture shows sky above the horizon and sea below it.
    for (int x : {300, 360, 620, 740}) {
        const AssetGen::Rgba skyNear = deck.At(x, kHorizon - 8);
        const AssetGen::Rgba seaNear = deck.At(x, kHorizon + 30);
        EXPECT_GT(skyNear.r, skyNear.b) << x; // the warm dusk at the horizon
        EXPECT_GT(seaNear.b, seaNear.r) << x;
        EXPECT_GT(Luminance(skyNear), Luminance(seaNear)) << x;
    }
}

TEST_F(ShipArt, TheMastRunsFromTheWindowsTopToTheRail) {
    for (int y = kTop; y < kBottom; ++y) {
        EXPECT_GT(std::max(SailCover(kMastX, y), RiggingCover(kMastX, y)), 0.9f) << "row " << y;
    }
    // It is a spar, not a wall: a little to either side the view is open below the sail.
    EXPECT_TRUE(Open(kMastX - 16, 420));
    EXPECT_TRUE(Open(kMastX + 16, 420));
}

TEST_F(ShipArt, TheMovingSeaBehindTheRailMeetsThePaintedSeaAboveIt) {
    // The scene lays the tile four times, three of them adding their light.
    const AssetGen::Image& sea = Picture("sea");
    const AssetGen::Image& deck = Picture("deck");
    float tile = 0;
    for (int y = 0; y < sea.Height(); ++y) {
        for (int x = 0; x < sea.Width(); ++x) {
            tile += Luminance(sea.At(x, y));
        }
    }
    const float moving = 4 * tile / float(sea.Width() * sea.Height());
    float painted = 0;
    int n = 0;
    for (int y = kRailCap - 10; y < kRailCap; ++y) {
        for (int x = kLeft; x < kRight; ++x) {
            painted += Luminance(deck.At(x, y));
            ++n;
        }
    }
    painted /= float(n);
    EXPECT_GT(moving, painted * 0.6f);
    EXPECT_LT(moving, painted * 1.6f);
}

} // namespace
