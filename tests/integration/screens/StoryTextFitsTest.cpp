// Every line of the shipped story pages fits on the 800-pixel screen in the font it names, as
// the game registers that font: a line wider than the screen was cut off at both edges.
#include "core/DataFile.h"
#include "render/Font.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>

namespace {

constexpr float kWidestLine = 760; // the screen less a margin on each side

void RegisterShippedFont(Render::FontTable& fonts, const pugi::xml_document& resources,
                         const std::string& name) {
    const pugi::xml_node item = resources.select_node(("//font[@name='" + name + "']").c_str()).node();
    ASSERT_TRUE(item) << name;
    Render::FontDescription description;
    description.name = name;
    const std::string text = TestSupport::ReadFile(std::string(ZEPHYRA_GAME_DIR) + "/font/" + name + ".txt");
    ASSERT_TRUE(Render::ParseFontDescription(text, item.attribute("scale").as_float(1.0f), description))
        << name;
    ASSERT_TRUE(fonts.RegisterFont(std::move(description), item.attribute("track").as_float(2.0f),
                                   item.attribute("spaceSize").as_int()));
}

} // namespace

TEST(StoryTextFits, EveryShippedLineFitsOnTheScreen) {
    pugi::xml_document resources;
    ASSERT_TRUE(resources.load_file((std::string(ZEPHYRA_GAME_DIR) + "/resources/common.xml").c_str()));
    Render::FontTable fonts;
    int lines = 0;
    for (const char* file : {"HistoryTextEffects.xml", "EndTextEffects.xml", "PrologueTextEffects.xml"}) {
        pugi::xml_document story;
        ASSERT_TRUE(story.load_file((std::string(ZEPHYRA_SOURCE_DIR) + "/data/" + file).c_str())) << file;
        for (const pugi::xpath_node& found : story.select_nodes("//String")) {
            const pugi::xml_node line = found.node();
            const std::string font = line.attribute("font").as_string("Title");
            if (!fonts.Has(font)) {
                RegisterShippedFont(fonts, resources, font);
            }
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
