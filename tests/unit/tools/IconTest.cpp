// The application icon: one picture per icon-theme size, repeatable, a tile with clear
// corners and the gold letter, and the chips only where there is room for them.
#include "assetgen/Chips.h"
#include "assetgen/Generator.h"
#include "assetgen/Image.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::ReadFile;
using TestSupport::TempDir;

struct Straight {
    float r, g, b, a;
};

Straight At(const AssetGen::Image& img, int x, int y) {
    const AssetGen::Rgba& p = img.At(x, y);
    if (p.a <= 0) {
        return {0, 0, 0, 0};
    }
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

bool Gold(const Straight& p) {
    return p.a > 0.9f && p.r > 0.75f && p.g > 0.55f && p.b < p.r - 0.2f;
}

} // namespace

TEST(Icon, EverySizeIsWrittenTheSameWayTwice) {
    TempDir a, b;
    AssetGen::WriteIcons(a.Path());
    AssetGen::WriteIcons(b.Path());
    for (int size : AssetGen::IconSizes()) {
        const std::string n = std::to_string(size);
        const std::string file = n + "x" + n + "/apps/zephyra.png";
        const std::string first = ReadFile(a / file);
        EXPECT_FALSE(first.empty()) << file;
        EXPECT_EQ(first, ReadFile(b / file)) << file << " differs between two runs";
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(AssetGen::ReadPng(a / file, w, h, rgba)) << file;
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
    }
    EXPECT_EQ(AssetGen::IconSizes().front(), 16);
    EXPECT_EQ(AssetGen::IconSizes().back(), 512);
}

TEST(Icon, TileLetterAndChipsAtEachSize) {
    for (int size : AssetGen::IconSizes()) {
        SCOPED_TRACE(size);
        AssetGen::Image icon = AssetGen::RenderIcon(size);
        // Rounded corners let the desktop show through; the tile itself is opaque.
        EXPECT_EQ(icon.At(0, 0).a, 0.0f);
        EXPECT_EQ(icon.At(size - 1, 0).a, 0.0f);
        EXPECT_GT(icon.At(size / 2, size / 10).a, 0.99f);
        // The letter: gold ink on its diagonal stroke, through the middle of the tile.
        const int letterY = size < 48 ? size / 2 : size * 38 / 100;
        int gold = 0;
        for (int x = size / 4; x < size * 3 / 4; ++x) {
            gold += Gold(At(icon, x, letterY)) ? 1 : 0;
        }
        EXPECT_GT(gold, 0) << "no gold letter across row " << letterY;
        // The middle chip of the line of three is red, from 48 px up; below, the sea.
        Straight chip = At(icon, size / 2, size * 77 / 100);
        const bool red = chip.r > 0.5f && chip.r > chip.g * 2 && chip.r > chip.b * 2;
        EXPECT_EQ(red, size >= 48) << chip.r << " " << chip.g << " " << chip.b;
    }
}

TEST(Icon, ChipsDrawnAtCellSizeMatchTheAnimationFrames) {
    for (int colour = 0; colour < AssetGen::kChipColours; ++colour) {
        AssetGen::Image drawn(AssetGen::kChipFrame, AssetGen::kChipFrame);
        AssetGen::DrawChipAt(drawn, colour, 20, 20, 1.0f);
        EXPECT_EQ(drawn.ToRgba8(), AssetGen::RenderChipFrame(colour, 0).ToRgba8()) << "colour " << colour;
    }
}
