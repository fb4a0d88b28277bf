// The one-time tip box built from the controls of "buttons.xml" and a tip's text.
#include "game/field/TipMessageBox.h"

#include "core/ScreenSize.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>

namespace {

// Its frame is drawn one 40-unit tile at a time: a damaged file naming a huge control, or a
// huge text, must not make a box of millions of tiles.
TEST(TipMessageBoxTest, AHugeControlOrTextMakesABoxNoLargerThanTheScreen) {
    pugi::xml_document buttons;
    ASSERT_TRUE(buttons.load_string(R"(<Buttons><MessageBoxBtn1/>
        <MessageBoxBtn2><rectangle width="100000" height="100000"/></MessageBoxBtn2></Buttons>)"));
    const pugi::xml_node root = buttons.document_element();
    const std::string tallText(5000, '\n');
    for (const std::string& text : {std::string("One line"), tallText}) {
        for (const pugi::xml_node& button : {root.child("MessageBoxBtn2"), root.child("MessageBoxBtn1")}) {
            Field::TipMessageBox box(text, root.child("MessageBoxBtn1"), button, true);
            EXPECT_LE(box.Width(), Core::kScreenWidth);
            EXPECT_LE(box.Height(), Core::kScreenHeight);
            EXPECT_GT(box.Width(), 0);
            EXPECT_GT(box.Height(), 0);
        }
    }
}

} // namespace
