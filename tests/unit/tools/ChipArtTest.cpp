// The chips' animation frames as the engine cuts them from the built sheets. The field keeps a
// chip on whatever frame it had reached when it was swapped or its hint ended, so every frame
// must show the chip standing upright with its own outline: the motion is carried by light.
#include "assetgen/Chips.h"
#include "assetgen/Image.h"
#include "assetgen/Textures.h"
#include "unit/tools/GeneratedPicture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

constexpr int kCell = 40;

using AssetGenTest::LoadPng;
using AssetGenTest::Picture;

// One 40 x 40 frame in straight RGBA bytes.
struct Frame {
    std::vector<uint8_t> rgba = std::vector<uint8_t>(kCell * kCell * 4);
    const uint8_t* At(int x, int y) const { return &rgba[static_cast<size_t>(y * kCell + x) * 4]; }
};

Frame Cut(const Picture& sheet, int index) {
    Frame f;
    const int perRow = sheet.w / kCell;
    const int fx = (index % perRow) * kCell, fy = (index / perRow) * kCell;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            std::copy_n(sheet.At(fx + x, fy + y), 4, &f.rgba[static_cast<size_t>(y * kCell + x) * 4]);
    return f;
}

// Every frame of each "ChipAnim" colour, found where the resource file points the animation.
std::vector<std::vector<Frame>> ShippedChipFrames() {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((std::string(ZEPHYRA_SOURCE_DIR) + "/data/resources/common.xml").c_str()));
    pugi::xml_node root = doc.child("Resources");
    std::map<std::string, std::string> paths;
    for (pugi::xml_node n : root.child("Textures2D").children("texture2D"))
        paths[n.attribute("id").value()] = AssetGen::DiskPath(ZEPHYRA_GAME_DIR, n.attribute("path").value());
    std::map<std::string, Picture> sheets;
    std::vector<std::vector<Frame>> chips;
    for (int c = 0; c < AssetGen::kChipColours; ++c) {
        pugi::xml_node anim =
            root.child("Animations")
                .find_child_by_attribute("animation", "id", ("ChipAnim" + std::to_string(c)).c_str());
        EXPECT_TRUE(anim) << "ChipAnim" << c;
        const std::string texture = std::string(anim.attribute("texture").value()).substr(1);
        if (!sheets.count(texture))
            sheets[texture] = LoadPng(paths[texture]);
        const int first = anim.child("frames").attribute("first").as_int();
        const int last = anim.child("frames").attribute("last").as_int();
        EXPECT_EQ(last - first + 1, AssetGen::kChipFrames) << "ChipAnim" << c;
        std::vector<Frame> frames;
        for (int f = first; f <= last; ++f)
            frames.push_back(Cut(sheets[texture], f));
        chips.push_back(std::move(frames));
    }
    return chips;
}

const std::vector<std::vector<Frame>>& Chips() {
    static const std::vector<std::vector<Frame>> chips = ShippedChipFrames();
    return chips;
}

// The chip's outline: the pixels at least half covered.
std::vector<bool> Silhouette(const Frame& f) {
    std::vector<bool> mask(kCell * kCell);
    for (int i = 0; i < kCell * kCell; ++i)
        mask[i] = f.rgba[static_cast<size_t>(i) * 4 + 3] >= 128;
    return mask;
}

float Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? float(both) / float(either) : 1.0f;
}

// Mean brightness change, 0..255, over the pixels that are solid chip in both frames.
float BodyChange(const Frame& a, const Frame& b) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            if (p[3] < 250 || q[3] < 250)
                continue;
            sum += std::abs((q[0] + q[1] + q[2]) - (p[0] + p[1] + p[2])) / 3.0;
            ++n;
        }
    return n ? float(sum / n) : 0.0f;
}

float Brightness(const Frame& f) {
    double sum = 0;
    int n = 0;
    for (int i = 0; i < kCell * kCell; ++i) {
        const uint8_t* p = &f.rgba[static_cast<size_t>(i) * 4];
        if (p[3] >= 250) {
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++n;
        }
    }
    return n ? float(sum / n) : 0.0f;
}

} // namespace

// The regression: selected and lit frames turned the chip, and swapped chips stayed turned.
TEST(ChipArt, EveryFrameShowsTheChipUprightWithItsOwnOutline) {
    for (int c = 0; c < AssetGen::kChipColours; ++c) {
        const std::vector<Frame>& frames = Chips()[c];
        ASSERT_EQ(frames.size(), size_t(AssetGen::kChipFrames));
        const std::vector<bool> rest = Silhouette(frames[0]);
        for (int f = 1; f < AssetGen::kChipFrames; ++f) {
            EXPECT_GE(Overlap(rest, Silhouette(frames[f])), 0.97f)
                << "colour " << c << " (" << AssetGen::ChipShapeName(c) << ") frame " << f
                << " does not stand like the rest frame";
        }
    }
}

// Still, something moves: a glint passes over a selected chip, a hinted chip glows, and each
// loop comes back to where it began so it plays without a jump.
TEST(ChipArt, LightMovesOverTheChipAndEachLoopJoins) {
    for (int c = 0; c < AssetGen::kChipColours; ++c) {
        SCOPED_TRACE(std::string("colour ") + std::to_string(c) + " " + AssetGen::ChipShapeName(c));
        const std::vector<Frame>& frames = Chips()[c];
        float glint = 0;
        for (int f = 1; f < 36; ++f)
            glint = std::max(glint, BodyChange(frames[0], frames[f]));
        EXPECT_GT(glint, 6.0f) << "the selected loop shows no passing light";
        EXPECT_GT(Brightness(frames[54]), Brightness(frames[36]) + 10) << "the hint glow";
        EXPECT_LT(BodyChange(frames[35], frames[0]), 3.0f) << "selected loop joins";
        EXPECT_LT(BodyChange(frames[71], frames[36]), 3.0f) << "lit loop joins";
        EXPECT_LT(BodyChange(frames[36], frames[0]), 1.0f) << "the glow starts from the rest picture";
    }
}

// The field draws pick-ups, stones, trash and artefact pieces as single upright pictures of
// the chip atlas, each filling its cell like a chip; trash used to lie in a small heap in a
// corner of its cell.
TEST(ChipArt, ThePicturesOfTheOtherKindsStandInTheMiddleOfTheirCells) {
    const Picture atlas = LoadPng(AssetGen::DiskPath(ZEPHYRA_GAME_DIR, "textures\\Fields\\squares.png"));
    ASSERT_EQ(atlas.w, 256);
    struct Case {
        int cell;
        const char* what;
    };
    const Case cases[] = {{16, "lightning pick-up"}, {17, "time pick-up"}, {18, "swap pick-up"},
                          {19, "bomb pick-up"},      {20, "bonus_5"},      {21, "bonus_6"},
                          {22, "life pick-up"},      {23, "stone"},        {24, "trash"},
                          {25, "artefact piece"}};
    for (const Case& c : cases) {
        const int cx = (c.cell % 6) * kCell, cy = (c.cell / 6) * kCell;
        int left = kCell, right = -1, top = kCell, bottom = -1;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                if (atlas.At(cx + x, cy + y)[3] >= 128) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << c.what << " is empty";
        EXPECT_NEAR((left + right + 1) / 2.0f, 20.0f, 2.5f) << c.what << " stands off the middle";
        EXPECT_NEAR((top + bottom + 1) / 2.0f, 20.0f, 2.5f) << c.what << " stands off the middle";
        EXPECT_GE(right - left + 1, 28) << c.what << " is too small for its cell";
        EXPECT_GE(bottom - top + 1, 28) << c.what << " is too small for its cell";
    }
}
