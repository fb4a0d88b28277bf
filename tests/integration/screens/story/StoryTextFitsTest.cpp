// Every line of the shipped story pages fits on the 800-pixel screen in the font it names, as
// the game registers that font: a line wider than the screen was cut off at both edges.
#include "core/DataFile.h"
#include "render/Font.h"
#include "support/ShippedFonts.h"
#include "support/TestSupport.h"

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
