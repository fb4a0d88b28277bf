// A level played through the real program: start.lua puts a field on screen, replayed clicks
// try every neighbouring pair until one swap scores.
#include "platform/PngFile.h"
#include "support/Installation.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

constexpr int kColumns = 4; // the playable part; two more columns hold the artefact piece
constexpr int kRows = 4;
// Stage 1: origin x = (526 - 40 * 6) / 2 + 274, origin y = 300 - 40 * 4 / 2.
constexpr int kOriginX = 417;
constexpr int kOriginY = 220;
constexpr int kFramesPerTry = 30;

// Window pixels (y down) of a cell's centre.
int WindowX(int x) {
    return kOriginX + 40 * x + 20;
}
int WindowY(int y) {
    return 600 - (kOriginY + 40 * y + 20);
}

// Click the first chip, then its neighbour; a swap that makes no line swaps back, so the
// board is the same for the next try and the first pair that can score does.
std::string SwapTries(int firstFrame) {
    std::ostringstream out;
    int frame = firstFrame;
    auto click = [&](int x, int y) {
        out << frame << " ldown " << WindowX(x) << " " << WindowY(y) << "\n" << frame + 1 << " lup\n";
        frame += 3;
    };
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            if (x + 1 < kColumns) {
                click(x, y);
                click(x + 1, y);
                frame += kFramesPerTry;
            }
            if (y + 1 < kRows) {
                click(x, y);
                click(x, y + 1);
                frame += kFramesPerTry;
            }
        }
    }
    return out.str();
}

} // namespace

TEST(GameFieldRun, ClicksOnTheShownFieldMakeAScoringSwap) {
    TestSupport::Installation inst;
    inst.PrepareFieldOnly(std::string(ZEPHYRA_FIXTURES_DIR) + "/levels/field_run.xml", {"Square4"},
                          "LoadLevel");
    const std::string input = SwapTries(300); // after the drop-in
    TestSupport::WriteFile(inst.game + "/events.txt", input);
    const int frames = 300 + 24 * (2 * 3 + kFramesPerTry) + 60;

    auto run = inst.RunHeadless(frames, {"--input", "events.txt", "--screenshot", "shot.png"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    EXPECT_GT(TestSupport::PlayerNumber(inst.PlayerFile(), "score"), 0) << inst.PlayerFile();

    // The chips stand on their cells: inside each cell the picture is not the plain
    // background colour the frame is cleared to.
    int width = 0, height = 0;
    std::string rgba;
    ASSERT_TRUE(Platform::ReadPng(inst.game + "/shot.png", width, height, rgba));
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
    int coloured = 0;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const size_t at = (size_t(WindowY(y)) * 800 + size_t(WindowX(x))) * 4;
            const bool background =
                uint8_t(rgba[at]) == 0x3C && uint8_t(rgba[at + 1]) == 0x3C && uint8_t(rgba[at + 2]) == 0x3C;
            coloured += background ? 0 : 1;
        }
    }
    EXPECT_EQ(coloured, kColumns * kRows);
}
