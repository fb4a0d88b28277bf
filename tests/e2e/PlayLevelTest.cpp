// The real game in a real window, played as a person would: a player is named, the first
// level is started from the main menu, the chips are read off the screen, a swap that makes
// a line is clicked, and the score is found in the saved player file.
#include "e2e/RealWindow.h"
#include "e2e/ScreenCapture.h"
#include "support/Installation.h"
#include "support/ShippedScreens.h"
#include "support/TestSupport.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <vector>

using namespace E2E;
namespace Shipped = TestSupport::Shipped;

namespace {

// The shape of a level: '1' cells hold chips, '0' no cell, other letters special squares.
// Row 0 is the bottom row.
struct Board {
    std::vector<std::string> rows; // as in the file: top row first
    int Columns() const { return rows.empty() ? 0 : int(rows[0].size()); }
    int Rows() const { return int(rows.size()); }
    char Cell(int x, int y) const { return rows[size_t(Rows() - 1 - y)][size_t(x)]; }
    int OriginX() const { return (526 - 40 * Columns()) / 2 + 274; }
    int OriginY() const { return 300 - 40 * Rows() / 2; }
    // Window pixels (y down) of a cell's centre.
    int WindowX(int x) const { return OriginX() + 40 * x + 20; }
    int WindowY(int y) const { return 600 - (OriginY() + 40 * y + 20); }
};

Board LevelBoard(const std::string& levelFile, const std::string& name) {
    Board board;
    pugi::xml_document doc;
    if (!doc.load_file(levelFile.c_str())) {
        return board;
    }
    for (pugi::xml_node level : doc.document_element().children("Level")) {
        if (name == level.attribute("name").value()) {
            for (pugi::xml_node line : level.children("Line")) {
                board.rows.push_back(line.child_value());
            }
        }
    }
    return board;
}

// Chip colour classes read off the screen: cells whose centres look alike share a class;
// -1 where there is no chip.
std::vector<std::vector<int>> ReadChips(const Picture& picture, const Board& board) {
    std::vector<Rgb> classes;
    std::vector<std::vector<int>> chips(size_t(board.Columns()), std::vector<int>(size_t(board.Rows()), -1));
    for (int x = 0; x < board.Columns(); ++x) {
        for (int y = 0; y < board.Rows(); ++y) {
            if (board.Cell(x, y) != '1') {
                continue;
            }
            const Rgb c = picture.Mean(board.WindowX(x), board.WindowY(y), 2);
            int found = -1;
            for (size_t k = 0; k < classes.size() && found < 0; ++k) {
                const Rgb& o = classes[k];
                if (std::abs(o.r - c.r) + std::abs(o.g - c.g) + std::abs(o.b - c.b) < 30) {
                    found = int(k);
                }
            }
            if (found < 0) {
                found = int(classes.size());
                classes.push_back(c);
            }
            chips[size_t(x)][size_t(y)] = found;
        }
    }
    return chips;
}

bool LineThrough(const std::vector<std::vector<int>>& chips, int x, int y) {
    const int columns = int(chips.size());
    const int rows = int(chips[0].size());
    const int c = chips[size_t(x)][size_t(y)];
    if (c < 0) {
        return false;
    }
    auto same = [&](int cx, int cy) {
        return cx >= 0 && cy >= 0 && cx < columns && cy < rows && chips[size_t(cx)][size_t(cy)] == c;
    };
    int h = 1, v = 1;
    for (int i = x - 1; same(i, y); --i)
        ++h;
    for (int i = x + 1; same(i, y); ++i)
        ++h;
    for (int i = y - 1; same(x, i); --i)
        ++v;
    for (int i = y + 1; same(x, i); ++i)
        ++v;
    return h >= 3 || v >= 3;
}

// A neighbouring pair whose swap makes a line; false when the reading shows none.
bool FindSwap(std::vector<std::vector<int>> chips, int& x1, int& y1, int& x2, int& y2) {
    const int columns = int(chips.size());
    const int rows = int(chips[0].size());
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= columns || ny >= rows || chips[size_t(x)][size_t(y)] < 0 ||
                    chips[size_t(nx)][size_t(ny)] < 0) {
                    continue;
                }
                std::swap(chips[size_t(x)][size_t(y)], chips[size_t(nx)][size_t(ny)]);
                const bool line = LineThrough(chips, x, y) || LineThrough(chips, nx, ny);
                std::swap(chips[size_t(x)][size_t(y)], chips[size_t(nx)][size_t(ny)]);
                if (line) {
                    x1 = x, y1 = y, x2 = nx, y2 = ny;
                    return true;
                }
            }
        }
    }
    return false;
}

void Click(const std::string& display, const std::string& window, int x, int y) {
    RunXdotool(display, {"mousemove", "--window", window, "--sync", std::to_string(x), std::to_string(y)});
    RunXdotool(display, {"click", "1"});
}

void Click(const std::string& display, const std::string& window, TestSupport::Spot at) {
    Click(display, window, at.x, at.y);
}

} // namespace

TEST(PlayLevel, APersonPlaysTheFirstLevelAndScores) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    XServer x;
    ASSERT_TRUE(x.Start());

    TestSupport::TempDir root;
    GameWindow game;
    ASSERT_TRUE(game.Start(x, root, {"--seed", "11"})) << game.seen;
    const std::string& window = game.window;
    std::string& seen = game.seen;
    const Board board = LevelBoard(root / "game/level.xml", "Phoenicia_1");
    ASSERT_GT(board.Columns(), 0);
    const std::string player = "Player";

    // A first start asks for a name; the new player then starts the first level from the menu.
    ASSERT_TRUE(game.WaitFor("layer NewPlayer\n")) << seen;
    RunXdotool(x.display, {"mousemove", "--window", window, "--sync", "400", "120"});
    RunXdotool(x.display, {"type", "--delay", "30", player});
    seen.clear();
    RunXdotool(x.display, {"key", "Return"});
    ASSERT_TRUE(game.WaitFor("layer MainMenu\n")) << seen;
    Click(x.display, window, Shipped::kPlay);
    // The travel map takes the input once its cross fade is over; Set sail starts the level.
    ASSERT_TRUE(game.WaitFor("layer Map\nlayer Cross\nlayer Map\n")) << seen;
    Click(x.display, window, Shipped::kMapSetSail);
    // A new player then first sees the opening scene; a click on it skips it.
    ASSERT_TRUE(game.WaitFor("layer SceneScreen\n")) << seen;
    Click(x.display, window, Shipped::kSceneWindow);
    // The prologue's pages follow; Escape leaves them.
    ASSERT_TRUE(game.WaitFor("layer Prologue\nlayer Cross\nlayer Prologue\n")) << seen;
    RunXdotool(x.display, {"key", "Escape"});

    // The level is on screen and waits for a move.
    ASSERT_TRUE(game.WaitFor("layer Game\n")) << seen;
    ASSERT_TRUE(game.WaitFor("field ready\n")) << seen;
    // The goal card, the clock's tip and the first hint come in turn; Space puts each away.
    for (const char* tip : {"tip goalCard\n", "tip thisIsTimer\n", "tip msg_1\n"}) {
        ASSERT_TRUE(game.WaitFor(tip)) << seen;
        RunXdotool(x.display, {"key", "space"});
        ASSERT_TRUE(game.WaitFor("tip closed\n")) << seen;
    }
    Picture picture;
    ASSERT_TRUE(Capture(x.display, std::stoul(window), picture));
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);
    const auto chips = ReadChips(picture, board);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_TRUE(FindSwap(chips, x1, y1, x2, y2)) << "no move read off the screen";

    seen.clear();
    Click(x.display, window, board.WindowX(x1), board.WindowY(y1));
    Click(x.display, window, board.WindowX(x2), board.WindowY(y2));
    // The swap runs, the line clears and the field waits again.
    ASSERT_TRUE(game.WaitFor("field busy\n")) << seen;
    ASSERT_TRUE(game.WaitFor("field ready\n")) << seen;

    // Quit as a person does: leave the level (free this early) for the map, the map for the
    // main menu, then Quit there.
    seen.clear();
    Click(x.display, window, Shipped::kGameMenu);
    ASSERT_TRUE(game.WaitFor("layer ExitGame\n")) << seen;
    Click(x.display, window, Shipped::kLeaveYes);
    // A cross fade shows the next screen under a black veil first; the screen takes the input
    // once the veil is gone.
    ASSERT_TRUE(game.WaitFor("layer Map\nlayer Cross\nlayer Map\n")) << seen;
    Click(x.display, window, Shipped::kMapMenu);
    ASSERT_TRUE(game.WaitFor("layer MainMenu\nlayer Cross\nlayer MainMenu\n")) << seen;
    Click(x.display, window, Shipped::kQuit);
    EXPECT_EQ(game.process.Stop(0), 0);
    const std::string saved = TestSupport::ReadFile(root / "home/Korvane/Zephyra/GameInfo.xml");
    EXPECT_GT(TestSupport::PlayerNumber(saved, "score", player), 0) << saved;
}
