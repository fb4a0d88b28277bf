#include "gui/TextResources.h"

#include "support/TestSupport.h"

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
    Core::TextResources texts;
    ASSERT_TRUE(texts.Load(dir / "a.xml"));
    ASSERT_TRUE(texts.Load(dir / "b.xml"));
    EXPECT_FALSE(texts.Load(dir / "missing.xml"));
    EXPECT_EQ(texts.String("Pause"), "Pause");
    EXPECT_EQ(texts.String("Go"), "Go!");
    EXPECT_EQ(texts.String("Nothing"), "");
    EXPECT_EQ(texts.Strings().size(), 2u);
    EXPECT_EQ(texts.Block("Nothing"), nullptr);

    const Core::TextBlock* block = texts.Block("story");
    ASSERT_NE(block, nullptr);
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
    EXPECT_EQ(block->lines[3].font, "text");
    EXPECT_EQ(block->lines[3].color, Core::Color());
    EXPECT_FLOAT_EQ(block->lines[3].scale, 2.0f);
}
