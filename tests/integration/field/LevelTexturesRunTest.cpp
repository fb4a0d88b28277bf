// The shipped first level in play: its frame stays within a small number of texture switches,
// sparks flying included, and the field pictures packed into their shared texture look as they
// do from textures of their own.
#include "platform/PngFile.h"
#include "support/InputScript.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

using namespace TestSupport::Shipped;

// The level is in play from about frame 400; the sparks run round the field from about frame
// 900 to 1050, so the counted frames and the last picture have them in flight.
constexpr int kFrames = 960;
constexpr int kCountedFrom = 420; // the frames whose switches are counted
constexpr int kSwitchBudget = 10;

struct LevelRun {
    int maxSwitches = -1;
    std::string rgba;
};

LevelRun PlayFirstLevel(const TestSupport::Installation& inst, const std::string& shot) {
    TestSupport::InputScript walk;
    walk.Click(5, kPlay).Click(60, kMapSetSail);
    auto run =
        inst.RunHeadless(kFrames, {"--seed", "5", "--input", walk.WriteInto(inst.game), "--screenshot", shot},
                         {"ZEPHYRA_FRAME_STATS=" + std::to_string(kCountedFrom)});
    LevelRun result;
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::smatch m;
    if (std::regex_search(run.output, m, std::regex("max_texture_switches=(\\d+)"))) {
        result.maxSwitches = std::stoi(m[1]);
    }
    int width = 0, height = 0;
    EXPECT_TRUE(Platform::ReadPng(shot, width, height, result.rgba));
    EXPECT_EQ(width * height * 4, int(result.rgba.size()));
    return result;
}

} // namespace

TEST(LevelTexturesRun, TheFirstLevelDrawsWithFewSwitchesAndTheSamePicture) {
    TestSupport::Installation inst;
    inst.CopyWholeGame("<GameInfo version=\"1\"><Profiles><Player name=\"Ann\" firstMultIsShow=\"1\" "
                       "hintsEnabled=\"0\"/></Profiles><ActivePlayer name=\"Ann\"/></GameInfo>");
    const std::string resources = inst.game + "/resources/common.xml";
    const std::string declared = TestSupport::ReadFile(resources);
    ASSERT_NE(declared.find(" atlas=\"Field\""), std::string::npos);

    const LevelRun packed = PlayFirstLevel(inst, inst.root / "packed.png");
    EXPECT_GE(packed.maxSwitches, 1);
    EXPECT_LE(packed.maxSwitches, kSwitchBudget);

    // The same level with every field picture in a texture of its own.
    const std::string alone = std::regex_replace(declared, std::regex(" atlas=\"Field\""), "");
    TestSupport::WriteFile(resources, alone);
    std::filesystem::remove_all(inst.home); // the same player as before the first run
    const LevelRun separate = PlayFirstLevel(inst, inst.root / "alone.png");
    EXPECT_GT(separate.maxSwitches, packed.maxSwitches);

    // Texture coordinates inside the shared texture round a little differently, so a texel
    // sampled exactly on its edge may turn into its neighbour: a step of one in a channel
    // on a few pixels at most, nothing more.
    ASSERT_EQ(packed.rgba.size(), separate.rgba.size());
    int differing = 0, largest = 0;
    for (size_t i = 0; i < packed.rgba.size(); ++i) {
        const int d = std::abs(int(uint8_t(packed.rgba[i])) - int(uint8_t(separate.rgba[i])));
        differing += d > 0 ? 1 : 0;
        largest = std::max(largest, d);
    }
    EXPECT_LE(largest, 1);
    EXPECT_LE(differing, 40);
}
