// The shipped credits, measured in the fonts the game registers: every line of the roll fits
// its window's width, every line passes wholly through the window (and out of its top) before
// the roll starts over, and the window stays clear of the Back button.
#include "core/Services.h"
#include "gui/TextResources.h"
#include "platform/PngFile.h"
#include "render/Font.h"
#include "support/ScopedServices.h"
#include "support/ShippedFonts.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>

namespace {

const std::string kGame = ZEPHYRA_GAME_DIR;

// A rectangle on the screen, y down.
struct Box {
    int left, top, right, bottom;
    bool Meets(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

} // namespace

TEST(CreditsFit, EveryLineRollsWhollyThroughTheWindowClearOfBack) {
    Render::FontTable fonts;
    TestSupport::ScopedServices scoped;
    ASSERT_TRUE(TestSupport::RegisterShippedFonts(fonts));
    Core::services().fonts = &fonts;
    Gui::TextResources texts;
    const bool loaded = texts.Load(kGame + "/text/credits.xml");
    const Gui::TextBlock* roll = texts.Block("Credits");
    ASSERT_TRUE(loaded);
    ASSERT_NE(roll, nullptr);
    ASSERT_GT(roll->height, 0.0f);

    pugi::xml_document screen;
    ASSERT_TRUE(screen.load_file((kGame + "/gui/credits.xml").c_str()));
    const pugi::xml_node widget = screen.select_node("//Credits").node();
    ASSERT_TRUE(widget);
    const int w = widget.attribute("width").as_int(), h = widget.attribute("height").as_int();
    const int from = widget.attribute("from").as_int(), to = widget.attribute("to").as_int();
    const int x = widget.child("position").attribute("x").as_int();
    const int y = widget.child("position").attribute("y").as_int();
    const int textX = widget.child("textPosition").attribute("x").as_int();
    const int textY = widget.child("textPosition").attribute("y").as_int();

    // Lines are centred on the text position inside the window.
    const float room = 2.0f * float(std::min(textX, w - textX));
    for (const Gui::TextLine& line : roll->lines) {
        const float width = float(fonts.Measure(line.font, line.text)) * line.scale;
        EXPECT_LE(width, room) << "\"" << line.text << "\" is cut at the window's sides";
    }
    // A line's box starts at textY + r less the heights of the lines down to it; the last one
    // has left the top of the window when that is at least the window's height.
    EXPECT_LE(float(from + textY) - roll->height, 0.0f) << "the roll starts with lines already shown";
    EXPECT_GE(float(to + textY) - roll->height, float(h))
        << "the last lines never leave the window before the roll starts over";

    // The window (its position is its top-left corner with y counted upwards) and the Back
    // button's picture (its position is the picture's lower-left corner, y counted downwards).
    const Box window{x, 600 - y, x + w, 600 - y + h};
    const pugi::xml_node back = screen.select_node("//Button[@name='Back']").node();
    ASSERT_TRUE(back);
    const std::string picture = back.child("state").attribute("normal").value();
    pugi::xml_document resources;
    ASSERT_TRUE(resources.load_file((kGame + "/resources/common.xml").c_str()));
    const pugi::xml_node texture =
        resources.select_node(("//texture2D[@id='" + picture.substr(1) + "']").c_str()).node();
    ASSERT_TRUE(texture) << picture;
    std::string path = texture.attribute("path").value();
    std::replace(path.begin(), path.end(), '\\', '/');
    int bw = 0, bh = 0;
    std::string rgba;
    ASSERT_TRUE(Platform::ReadPng(kGame + "/" + path, bw, bh, rgba)) << path;
    const int bx = back.child("position").attribute("x").as_int();
    const int by = back.child("position").attribute("y").as_int();
    const Box button{bx, by - bh, bx + bw, by};
    EXPECT_FALSE(window.Meets(button)) << "the roll passes under Back";
}
