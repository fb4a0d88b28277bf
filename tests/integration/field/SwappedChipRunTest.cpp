// The shipped game as a player meets it: a chip picked up, held a moment and swapped with a
// neighbour that makes no line goes back to its cell on the frame of its animation it had
// reached. That frame must still show the chip standing upright and whole.
#include "platform/PngFile.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

using TestSupport::Spot;
using namespace TestSupport::Shipped;

// The first level's field with the deal of --seed 3: eight by eight cells from (377, 140), y
// upwards. Cell (6, 4) holds a diamond; its right neighbour makes no line with it either way,
// and the move hint the level soon shows lies far from both.
constexpr int kOriginX = 377, kOriginY = 140;
constexpr int kChipX = 6, kChipY = 4;
constexpr Spot kChip{kOriginX + 40 * kChipX + 20, 600 - (kOriginY + 40 * kChipY + 20)};
constexpr Spot kNeighbour{kChip.x + 40, kChip.y};
constexpr Spot kAway{100, 560}; // off the field, so no pointer is drawn over it
constexpr int kFieldReadyBy = 420;

struct Picture {
    int w = 0, h = 0;
    std::string rgba;
    const uint8_t* At(int x, int y) const {
        return reinterpret_cast<const uint8_t*>(&rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]);
    }
};

Picture Load(const std::string& path) {
    Picture p;
    EXPECT_TRUE(Platform::ReadPng(path, p.w, p.h, p.rgba)) << path;
    return p;
}

// The rest frame of every chip colour, cut where the installed resource file points.
std::vector<Picture> RestFrames(const std::string& game) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((game + "/resources/common.xml").c_str()));
    pugi::xml_node root = doc.child("Resources");
    std::vector<Picture> frames;
    for (int c = 0; c < 16; ++c) {
        pugi::xml_node anim =
            root.child("Animations")
                .find_child_by_attribute("animation", "id", ("ChipAnim" + std::to_string(c)).c_str());
        const std::string id = std::string(anim.attribute("texture").value()).substr(1);
        std::string path = root.child("Textures2D")
                               .find_child_by_attribute("texture2D", "id", id.c_str())
                               .attribute("path")
                               .value();
        std::replace(path.begin(), path.end(), '\\', '/');
        const Picture sheet = Load(game + "/" + path);
        const int first = anim.child("frames").attribute("first").as_int();
        const int perRow = sheet.w / 40;
        Picture f;
        f.w = f.h = 40;
        f.rgba.resize(40 * 40 * 4);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                std::copy_n(sheet.At((first % perRow) * 40 + x, (first / perRow) * 40 + y), 4,
                            &f.rgba[size_t(y * 40 + x) * 4]);
        frames.push_back(std::move(f));
    }
    return frames;
}

// Mean colour difference, 0..255, between the chip's cell on screen and a frame, over the
// frame's solid pixels.
float SolidError(const Picture& shot, const Picture& frame) {
    const int left = kChip.x - 20, top = kChip.y - 20;
    double sum = 0;
    int n = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint8_t* f = frame.At(x, y);
            if (f[3] < 255)
                continue;
            const uint8_t* s = shot.At(left + x, top + y);
            sum += (std::abs(s[0] - f[0]) + std::abs(s[1] - f[1]) + std::abs(s[2] - f[2])) / 3.0;
            ++n;
        }
    return n ? float(sum / n) : 255.0f;
}

struct GameInstallation : TestSupport::Installation {
    GameInstallation() {
        // No tips, no opening scene: Play, Set sail, and the first level's field is ready.
        CopyWholeGame(
            "<GameInfo version=\"1\"><Profiles><Player name=\"Walker\" hintsEnabled=\"0\" "
            "lives=\"3\" firstMultIsShow=\"1\"/></Profiles><ActivePlayer name=\"Walker\"/></GameInfo>");
    }
    TestSupport::RunResult Run(const std::string& input, int frames, const std::string& shot) const {
        TestSupport::WriteFile(game + "/walk.txt", input);
        return RunHeadless(frames, {"--seed", "3", "--input", "walk.txt", "--screenshot", shot},
                           {"ZEPHYRA_TRACE_INPUT=1"});
    }
};

// Play, Set sail: the first level.
std::string Start() {
    TestSupport::InputScript walk;
    walk.Click(5, kPlay).Click(60, kMapSetSail);
    return walk.Text();
}

std::string PointerAway(int frame) {
    return std::to_string(frame) + " move " + std::to_string(kAway.x) + " " + std::to_string(kAway.y) + "\n";
}

} // namespace

TEST(SwappedChipRun, AChipSwappedBackStandsUprightOnItsCell) {
    GameInstallation inst;
    // The field before any move, and the same field after the chip was held for a fifth of a
    // second (six frames into its selected loop) and swapped with a neighbour in vain.
    auto before = inst.Run(Start() + PointerAway(kFieldReadyBy), kFieldReadyBy + 15, "before.png");
    ASSERT_EQ(before.exitCode, 0) << before.errors;
    ASSERT_NE(before.output.find("field ready"), std::string::npos) << before.output;
    const int select = kFieldReadyBy + 20, swap = select + 10;
    TestSupport::InputScript moves;
    moves.Click(select, kChip).Click(swap, kNeighbour);
    auto after = inst.Run(Start() + moves.Text() + PointerAway(swap + 30), swap + 60, "after.png");
    ASSERT_EQ(after.exitCode, 0) << after.errors;
    const size_t pressed = after.output.find("input down " + std::to_string(kNeighbour.x));
    ASSERT_NE(pressed, std::string::npos) << after.output;
    const size_t busy = after.output.find("field busy", pressed);
    ASSERT_NE(busy, std::string::npos) << "no swap ran\n" << after.output;
    ASSERT_NE(after.output.find("field ready", busy), std::string::npos) << after.output;

    const Picture was = Load(inst.game + "/before.png");
    const Picture is = Load(inst.game + "/after.png");
    ASSERT_EQ(was.w, 800);
    ASSERT_EQ(is.w, 800);
    // Which chip stands there, told by its rest frame.
    const std::vector<Picture> rest = RestFrames(inst.game);
    int colour = 0;
    for (int c = 1; c < 16; ++c)
        if (SolidError(was, rest[c]) < SolidError(was, rest[colour]))
            colour = c;
    ASSERT_LT(SolidError(was, rest[colour]), 8.0f) << "no chip's rest frame matches the cell";
    // Where the rest frame leaves the cell clear, the field shows through as before: a turned
    // chip would reach into it.
    int clear = 0, covered = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            if (rest[colour].At(x, y)[3] != 0)
                continue;
            ++clear;
            const uint8_t* a = was.At(kChip.x - 20 + x, kChip.y - 20 + y);
            const uint8_t* b = is.At(kChip.x - 20 + x, kChip.y - 20 + y);
            const int change =
                std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
            covered += change > 24;
        }
    ASSERT_GT(clear, 200) << "colour " << colour;
    EXPECT_LE(covered, clear / 100) << "colour " << colour << ": the chip stands turned on its cell";
    // And the chip itself is back there, whole: its solid pixels are close to its rest colours.
    EXPECT_LT(SolidError(is, rest[colour]), 40.0f) << "colour " << colour;
}
