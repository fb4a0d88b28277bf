// Every line of the shipped story pages fits on the 800-pixel screen in the font it names, as
// the game registers that font (a line wider than the screen was cut off at both edges), and
// stands clear of the columns the pages are framed by.
#include "core/DataFile.h"
#include "platform/PngFile.h"
#include "render/Font.h"
#include "support/ShippedFonts.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>

namespace {

constexpr float kWidestLine = 760; // the screen less a margin on each side

} // namespace

TEST(StoryTextFits, EveryShippedLineFitsOnTheScreen) {
    Render::FontTable fonts;
    ASSERT_TRUE(TestSupport::RegisterShippedFonts(fonts));
    int lines = 0;
    for (const char* file : {"HistoryTextEffects.xml", "EndTextEffects.xml", "PrologueTextEffects.xml"}) {
        pugi::xml_document story;
        ASSERT_TRUE(story.load_file((std::string(ZEPHYRA_SOURCE_DIR) + "/data/" + file).c_str())) << file;
        for (const pugi::xpath_node& found : story.select_nodes("//String")) {
            const pugi::xml_node line = found.node();
            const std::string font = line.attribute("font").as_string("Title");
            ASSERT_TRUE(fonts.Has(font)) << file << ": " << font;
            const std::string value = line.attribute("value").as_string();
            const auto rects = fonts.GlyphRects(value, font);
            ASSERT_FALSE(rects.empty()) << file << ": " << value;
            const float width = rects.back().right - rects.front().left;
            EXPECT_LE(width, kWidestLine) << file << ": \"" << value << "\" is " << width << " pixels wide";
            ++lines;
        }
    }
    EXPECT_GT(lines, 100);
}

namespace {

// The story pages' columns stand in the first plane's picture; a line drawn over them reads
// badly, so every line keeps this many pixels away from their opaque parts.
constexpr int kClearOfColumns = 16;
constexpr int kOpaque = 128;
// Where a page's positions count from (window pixels, y upwards), as the story pages draw them.
constexpr int kAnchorX = 400;
constexpr int kAnchorY = 350;

struct Picture {
    int width = 0, height = 0;
    std::string rgba;
    bool OpaqueIn(int left, int right, int top, int bottom) const { // rows top first
        for (int y = std::max(0, top); y <= std::min(height - 1, bottom); ++y) {
            for (int x = std::max(0, left); x <= std::min(width - 1, right); ++x) {
                if (uint8_t(rgba[size_t(4 * (y * width + x) + 3)]) >= kOpaque) {
                    return true;
                }
            }
        }
        return false;
    }
};

} // namespace

TEST(StoryTextFits, EveryShippedLineStandsClearOfTheColumns) {
    Render::FontTable fonts;
    ASSERT_TRUE(TestSupport::RegisterShippedFonts(fonts));
    Picture plane;
    ASSERT_TRUE(Platform::ReadPng(std::string(ZEPHYRA_GAME_DIR) + "/textures/Story/history_plane.png",
                                  plane.width, plane.height, plane.rgba));
    ASSERT_EQ(plane.width, 800);
    int lines = 0;
    for (const char* file : {"HistoryTextEffects.xml", "EndTextEffects.xml", "PrologueTextEffects.xml"}) {
        pugi::xml_document story;
        ASSERT_TRUE(story.load_file((std::string(ZEPHYRA_SOURCE_DIR) + "/data/" + file).c_str())) << file;
        for (const pugi::xpath_node& found : story.select_nodes("//String")) {
            const pugi::xml_node line = found.node();
            const std::string value = line.attribute("value").as_string();
            const auto rects = fonts.GlyphRects(value, line.attribute("font").as_string("Title"));
            ASSERT_FALSE(rects.empty()) << file << ": " << value;
            float width = rects.back().right - rects.front().left, bottom = 1e9f, top = -1e9f;
            for (const Render::GlyphRect& r : rects) {
                bottom = std::min(bottom, r.bottom);
                top = std::max(top, r.top);
            }
            const int centre = kAnchorX + line.attribute("x").as_int();
            const int baseline = kAnchorY + line.attribute("y").as_int();
            const int left = centre - int(width / 2) - kClearOfColumns;
            const int right = centre + int(width / 2) + kClearOfColumns;
            // The picture's rows count downwards.
            const int firstRow = plane.height - (baseline + int(top));
            const int lastRow = plane.height - (baseline + int(bottom));
            EXPECT_FALSE(plane.OpaqueIn(left, right, firstRow, lastRow))
                << file << ": \"" << value << "\" runs from x " << left << " to " << right
                << " over a column";
            ++lines;
        }
    }
    EXPECT_GT(lines, 100);
}
