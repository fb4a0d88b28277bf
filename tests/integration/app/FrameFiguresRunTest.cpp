#include "platform/PngFile.h"
#include "support/Installation.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>

using TestSupport::WriteFile;

namespace {

// An installation whose start script loads only the font the frame figures are written in.
struct FiguresInstallation : TestSupport::Installation {
    FiguresInstallation() {
        namespace fs = std::filesystem;
        fs::copy(std::string(ZEPHYRA_GAME_DIR) + "/font", game + "/font", fs::copy_options::recursive);
        WriteFile(game + "/fonts.xml", "<Resources><Fonts><font name=\"text\"/></Fonts></Resources>");
        WriteFile(game + "/start.lua",
                  "LoadResource(\"fonts.xml\")\n" + std::string(TestSupport::kBlankScreen));
    }

    // Pixels of the top band of the screenshot that are not the clear colour.
    int InkInTopBand(const std::string& shot) const {
        int width = 0, height = 0;
        std::string rgba;
        if (!Platform::ReadPng(shot, width, height, rgba) || width != 800) {
            return -1;
        }
        int ink = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 400; ++x) {
                const char* p = &rgba[(size_t(y) * 800 + size_t(x)) * 4];
                ink += (uint8_t(p[0]) != 0x3C || uint8_t(p[1]) != 0x3C || uint8_t(p[2]) != 0x3C) ? 1 : 0;
            }
        }
        return ink;
    }
};

} // namespace

// F11 shows the frame figures over the screen and hides them again; the benchmark's
// per-run figures count the overlay's own draws.
TEST(FrameFigures, F11TogglesTheOverlayAndTheRunPrintsItsFigures) {
    FiguresInstallation inst;
    struct Case {
        const char* input;
        bool shown;
    };
    const Case cases[] = {
        {"", false},
        {"2 keydown 122\n2 keyup 122\n", true},
        {"2 keydown 122\n2 keyup 122\n3 keydown 122\n3 keyup 122\n", false},
    };
    for (const Case& c : cases) {
        WriteFile(inst.root / "input.txt", c.input);
        std::string shot = inst.root / "s.png";
        auto run = inst.RunHeadless(6, {"--input", inst.root / "input.txt", "--screenshot", shot},
                                    {"ZEPHYRA_FRAME_STATS=4"});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        int ink = inst.InkInTopBand(shot);
        ASSERT_GE(ink, 0) << c.input;
        if (c.shown) {
            EXPECT_GT(ink, 200) << c.input;
        } else {
            EXPECT_EQ(ink, 0) << c.input;
        }

        // Frames 5 and 6 are counted: nothing drawn but the overlay's two lines of text.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(run.output, m,
                                      std::regex("frame-stats frames=(\\d+) .* draw_calls=([0-9.]+) "
                                                 "texture_switches=([0-9.]+) ")))
            << run.output;
        EXPECT_EQ(m[1], "2") << c.input;
        EXPECT_EQ(std::stod(m[2]) > 0, c.shown) << c.input;
    }
}
