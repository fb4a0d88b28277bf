/*
 * Loads strings and text blocks from XML and checks lookup, measuring, drawing and the log records
 * of failed loads. Tests that measure or draw use a fixture that registers a small font with the
 * shared services before any text is loaded. Block sizes are checked straight after loading, and
 * drawing is then read back from a recording device.
 */
#include "gui/TextResources.h"

#include "core/Log.h"
#include "core/Services.h"
#include "render/Font.h"
#include "support/RecordingRenderDevice.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <climits>
#include <gtest/gtest.h>

TEST(TextResources, StringsAndBlocksByIdFirstOneWins) {
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir / "a.xml", R"(<TextResources>
        <string id="Pause">Pause</string>
        <string id="Pause">Later</string>
        <string>no id</string>
        <text id="story" height="1.0">
          <text text="one
two&#10;three" font="Letter" color="10 20 30" scale="1.5"/>
          <text text="ignored"/>
          <string text="four" scale="2"/>
        </text>
      </TextResources>)");
    TestSupport::WriteFile(
        dir / "b.xml",
        R"(<TextResources><string id="Pause">Third</string><string id="Go">Go!</string></TextResources>)");
    Gui::TextResources texts;
    ASSERT_TRUE(texts.Load(dir / "a.xml"));
    ASSERT_TRUE(texts.Load(dir / "b.xml"));
    // A failed load leaves the texts of earlier files in place, as the lookups below show.
    EXPECT_FALSE(texts.Load(dir / "missing.xml"));
    EXPECT_EQ(texts.String("Pause"), "Pause");
    EXPECT_EQ(texts.String("Go"), "Go!");
    EXPECT_EQ(texts.String("Nothing"), "");
    // Only "Pause" and "Go" count: repeated ids are dropped within a file and across files, and
    // the string without an id is not stored.
    EXPECT_EQ(texts.Strings().size(), 2u);
    EXPECT_EQ(texts.Block("Nothing"), nullptr);

    const Gui::TextBlock* block = texts.Block("story");
    ASSERT_NE(block, nullptr);
    // The first text child gives three lines, since its attribute breaks at the raw newline and at
    // the character reference alike. The second text child adds nothing and the string child adds
    // one: 3 + 1 = 4.
    ASSERT_EQ(block->lines.size(), 4u);
    EXPECT_EQ(block->lines[0].text, "one");
    EXPECT_EQ(block->lines[1].text, "two");
    EXPECT_EQ(block->lines[2].text, "three");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(block->lines[size_t(i)].font, "Letter");
        EXPECT_EQ(block->lines[size_t(i)].color, Core::Color(10, 20, 30, 255));
        EXPECT_FLOAT_EQ(block->lines[size_t(i)].scale, 1.5f);
    }
    EXPECT_EQ(block->lines[3].text, "four");
    // This child names neither font nor colour, so these are the defaults.
    EXPECT_EQ(block->lines[3].font, "text");
    EXPECT_EQ(block->lines[3].color, Core::Color());
    EXPECT_FLOAT_EQ(block->lines[3].scale, 2.0f);
}

namespace {

// A font "F" of height 20 whose letters "a" and "b" advance 10 units (8 wide plus the track).
struct FontFixture : ::testing::Test {
    Render::FontTable fonts;
    Render::RecordingRenderDevice device;
    // All members, services_ included, are constructed before this body runs, so the pointers set
    // here are put back when services_ is destroyed.
    FontFixture() {
        Core::services().fonts = &fonts;
        Core::services().renderDevice = &device;
        device.CreateDevice(true);
        Render::FontDescription d;
        // ASSERT_TRUE returns from the function and cannot be used in a constructor, so a failed
        // parse is recorded and the body carries on.
        EXPECT_TRUE(
            Render::ParseFontDescription("ascent = 16\ndescent = 4\nheight = 20\nxOffset = 0\nyOffset = 0\n"
                                         "numChars = 2\nchar = 97; A = 0; B = 8; C = 0; x = 0; y = 0;\n"
                                         "char = 98; A = 0; B = 8; C = 0; x = 8; y = 0;\n",
                                         1.0f, d));
        // Must be set before d is moved into the table; the XML below asks for the font by this
        // name.
        d.name = "F";
        fonts.RegisterFont(std::move(d), 2.0f, -100);
    }
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

} // namespace

TEST_F(FontFixture, TextBlocksMeasureAndDrawTheirLinesTopDown) {
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir / "t.xml", R"(<TextResources>
        <text id="one" height="1.5"><text text="ab&#10;a" font="F"/></text>
        <text id="two"><text text="ab&#10;a" font="F" scale="2" height="0.5"/></text>
      </TextResources>)");
    Gui::TextResources texts;
    ASSERT_TRUE(texts.Load(dir / "t.xml"));
    const Gui::TextBlock* one = texts.Block("one");
    const Gui::TextBlock* two = texts.Block("two");
    ASSERT_TRUE(one && two);
    // The width is that of the widest line, "ab": 2 letters * 10 = 20, and 40 at scale 2.
    EXPECT_EQ(one->width, 20);
    EXPECT_EQ(two->width, 40);
    // Font height 20 * block height 1.5 = 30, and two such lines make 60.
    EXPECT_EQ(one->lines[0].lineHeight, 30);
    EXPECT_FLOAT_EQ(one->height, 60.0f);
    // 20 * the line's own height 0.5 = 10; scale 2 does not enter lineHeight. The block's height
    // of 40 is therefore not the plain sum of its line heights.
    EXPECT_EQ(two->lines[0].lineHeight, 10);
    EXPECT_FLOAT_EQ(two->height, 40.0f);

    device.SetScreenTransforms();
    one->Draw(Core::Point(100, 500), Core::Color(255, 0, 0, 255));
    ASSERT_EQ(device.draws.size(), 2u);
    // The first line's baseline origin sits one line height below the point, the next one
    // a line height lower, every glyph in the block's colour.
    float x, y;
    device.draws[0].Placed(0, x, y);
    EXPECT_FLOAT_EQ(x, 100.0f);
    // Screen y grows upwards here: 500 - 30 = 470, then 470 - 30 = 440.
    EXPECT_FLOAT_EQ(y, 470.0f);
    device.draws[1].Placed(0, x, y);
    EXPECT_FLOAT_EQ(y, 440.0f);
    EXPECT_EQ(device.draws[1].vertices[0].color, 0xFFFF0000u);
}

TEST_F(FontFixture, AbsurdScalesAndHeightsSaturateInsteadOfOverflowing) {
    Gui::TextResources texts;
    ASSERT_TRUE(texts.LoadText(R"(<TextResources>
        <text id="huge" height="3e38"><text text="ab" font="F" scale="3e38" height="3e38"/></text>
        <text id="broken" height="nan"><text text="ab" font="F" scale="inf" height="-inf"/></text>
      </TextResources>)",
                               "t.xml"));
    const Gui::TextBlock* huge = texts.Block("huge");
    ASSERT_NE(huge, nullptr);
    // Read numbers are held within the data range; products of them saturate at the int range.
    EXPECT_FLOAT_EQ(huge->lines[0].scale, 16777216.0f);
    // Block height and line height multiply. 20 * 16777216 = 335544320 would still fit an int; the
    // second factor of 16777216 takes it past INT_MAX.
    EXPECT_EQ(huge->lines[0].lineHeight, INT_MAX);
    // Two letters of 10 units at the largest scale still fit an int, so the width is exact, not
    // saturated.
    EXPECT_EQ(huge->width, 20 * 16777216);
    const Gui::TextBlock* broken = texts.Block("broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_FLOAT_EQ(broken->lines[0].scale, 1.0f) << "not finite: the default stays";
    // Neither nan nor -inf is taken, so both heights count as 1 and the font's 20 remains.
    EXPECT_EQ(broken->lines[0].lineHeight, 20);
    device.SetScreenTransforms();
    // Nothing is checked afterwards; the call runs the drawing arithmetic with a line height of
    // INT_MAX.
    huge->Draw(Core::Point(0, 0), Core::Color());
}

TEST(TextResources, DamagedFileIsNamedWithTheParsersMessage) {
    TestSupport::TempDir dir;
    Core::Log log([] { return std::tm{}; });
    log.Open(dir / "log.htm", true);
    Core::services().log = &log;
    // These 44 characters end inside a tag, and the parser reports offset 43, the last of them.
    // Editing this text moves the offset expected below.
    TestSupport::WriteFile(dir / "cut.xml", "<TextResources><string id=\"a\">A</string><str");
    TestSupport::WriteFile(dir / "other.xml", "<Texts/>");
    Gui::TextResources texts;
    EXPECT_FALSE(texts.Load(dir / "cut.xml"));
    EXPECT_FALSE(texts.Load(dir / "other.xml"));
    EXPECT_FALSE(texts.Load(dir / "missing.xml"));
    // The log is a local and this test has no fixture to restore the services, so the shared
    // pointer must be cleared before the log goes.
    Core::services().log = nullptr;
    // The log object is still alive here, so its records must already have reached the file.
    const std::string text = TestSupport::ReadFile(dir / "log.htm");
    const std::string head = "Text file load error : </B></Font><Font Size = 1 Color = Black Face = Verdana>";
    for (const std::string& record :
         {head + dir / "cut.xml: Error parsing start element tag at offset 43; its texts are missing and "
                       "show empty",
          head + dir / "other.xml: no \"TextResources\" element; its texts are missing and show empty",
          head + dir / "missing.xml: cannot be opened; its texts are missing and show empty"}) {
        EXPECT_NE(text.find(record), std::string::npos) << record << "\n" << text;
    }
}
