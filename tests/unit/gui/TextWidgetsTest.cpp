#include "GuiFixture.h"
#include "core/Settings.h"
#include "gui/Button.h"
#include "gui/EditBox.h"
#include "gui/Layer.h"
#include "gui/ListBox.h"
#include "gui/Text.h"
#include "render/Font.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>

using Core::Point;
using Gui::Message;

namespace {

// GUI services plus the fonts the text widgets name by default. Every glyph from "!" up
// advances 10 units (8 wide plus the track), except that "text" has no "Z".
class TextWidgets : public GuiFixture {
protected:
    TextWidgets() {
        Core::services().fonts = &fonts;
        Core::services().settings = &settings;
        AddFont("text", 'Z');
        AddFont("ButtonActive", 0);
        AddFont("ButtonNormal", 0);
        device.SetScreenTransforms();
    }

    // Registers a font with glyphs for codes 33 to 255, leaving out the code in missing, or none
    // if it is 0. The declared count has to match the list: 255 - 33 + 1 = 223 glyphs, or 222 with
    // one left out. A blank (32) gets no glyph.
    void AddFont(const std::string& name, int missing) {
        std::string description = "ascent = 16\ndescent = 4\nheight = 20\nxOffset = 0\nyOffset = 0\n"
                                  "numChars = " +
                                  std::to_string(255 - 33 + (missing ? 0 : 1)) + "\n";
        for (int code = 33; code <= 255; ++code) {
            if (code != missing) {
                description += "char = " + std::to_string(code) + "; A = 0; B = 8; C = 0; x = 0; y = 0;\n";
            }
        }
        Render::FontDescription d;
        ASSERT_TRUE(Render::ParseFontDescription(description, 1.0f, d));
        d.name = name;
        fonts.RegisterFont(std::move(d), 2.0f, -100);
    }

    static void Type(Gui::Widget& w, const std::string& keys) {
        // Reading the characters as unsigned keeps codes above 127 positive; where char is signed,
        // code 200 would otherwise be sent as "-56".
        for (unsigned char c : keys) {
            w.AcceptMessage(Message("KeyPress", std::to_string(int(c))));
        }
    }
    static void Key(Gui::Widget& w, int code) { w.AcceptMessage(Message("KeyPress", std::to_string(code))); }

    // Where the first vertex of a recorded draw lands.
    Point FirstVertex(size_t draw) const {
        float x, y;
        device.draws[draw].Placed(0, x, y);
        // The conversion cuts off fractions, so this suits positions expected to be whole numbers;
        // the caret test compares floats with a tolerance instead.
        return Point(int(x), int(y));
    }

    Render::FontTable fonts;
    Core::Settings settings;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

// Moves ownership from the base pointer to one of the derived type, so that tests can call the
// edit box's own methods.
std::unique_ptr<Gui::EditBox> AsBox(std::unique_ptr<Gui::Widget> w) {
    return std::unique_ptr<Gui::EditBox>(dynamic_cast<Gui::EditBox*>(w.release()));
}

} // namespace

TEST_F(TextWidgets, EditBoxTakesLettersUpToItsLimitAndKeepsEditing) {
    auto box = AsBox(Make(R"(<EditBox name="name"><position x="100" y="200"/></EditBox>)"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Limit(), 20);
    Type(*box, " ");
    EXPECT_EQ(box->String(), ""); // a name never starts with a blank
    Type(*box, "Ab 9,-.xyzABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(box->String(), "Ab 9xyzABCDEFGHIJKLM"); // punctuation refused, then full at 20
    Key(*box, 8);
    EXPECT_EQ(box->String(), "Ab 9xyzABCDEFGHIJKL");
    Type(*box, "Zq"); // "Z" has no glyph in the box's font
    EXPECT_EQ(box->String(), "Ab 9xyzABCDEFGHIJKLq");
    EXPECT_EQ(box->QueryState(Message("Text")).Publisher(), "name");
    EXPECT_EQ(box->QueryState(Message("Text")).Data(), "Ab 9xyzABCDEFGHIJKLq");
    box->AcceptMessage(Message("Clear"));
    EXPECT_EQ(box->String(), "");
    Key(*box, 8); // backspace on an empty box
    Key(*box, 189);
    EXPECT_EQ(box->String(), "");

    auto small = AsBox(Make(R"(<EditBox name="s" limit="2"/>)"));
    Type(*small, "abc");
    EXPECT_EQ(small->String(), "ab");
}

TEST_F(TextWidgets, EditBoxExtendedLettersFollowTheSetting) {
    auto box = AsBox(Make(R"(<EditBox name="n"/>)"));
    Key(*box, 200);
    Key(*box, 255);
    EXPECT_EQ(box->String(), "");
    // The box already exists when the setting changes and still obeys it, so the setting has to be
    // looked up as keys arrive, not once at creation.
    settings.extendedNameLetters = true;
    Key(*box, 200);
    Key(*box, 191); // below the extended range
    EXPECT_EQ(box->String(), std::string(1, char(200)));
}

// The dialog tells the player about a refused letter and clears its word once the name
// changes; keys that are no letters (Escape, Tab) say nothing.
TEST_F(TextWidgets, EditBoxReportsChangesAndRefusals) {
    auto box = AsBox(Make(R"(<EditBox name="name" limit="3"/>)"));
    Drain();
    const struct {
        int code;
        const char* report; // none when empty
    } cases[] = {
        {'a', "name:Changed:0"},
        {'!', "name:Refused:0"},
        {26, "name:Refused:0"},  // beyond 8 bits
        {200, "name:Refused:0"}, // the extended letters are off
        {'Z', "name:Refused:0"}, // no glyph in the box's font
        {27, ""},
        {9, ""},
        {189, ""},
        {' ', "name:Changed:0"},
        {'b', "name:Changed:0"},
        {'c', "name:Full:0"},
        {8, "name:Changed:0"},
    };
    for (const auto& c : cases) {
        Key(*box, c.code);
        const std::vector<std::string> expected =
            *c.report ? std::vector<std::string>{c.report} : std::vector<std::string>{};
        EXPECT_EQ(Drain(), expected) << "code " << c.code;
    }
    EXPECT_EQ(box->String(), "a ");
    Key(*box, 8);
    Key(*box, 8);
    Drain();
    Key(*box, 8); // nothing left to take away
    EXPECT_EQ(Drain(), std::vector<std::string>{});
}

TEST_F(TextWidgets, EnterThroughTheRouterPostsOk) {
    auto box = AsBox(Make(R"(<EditBox name="n"/>)"));
    router.Register(box.get());
    router.KeyPress('h');
    router.KeyPress('i');
    router.KeyPress(13);
    EXPECT_EQ(box->String(), "hi");
    EXPECT_EQ(Drain(), (std::vector<std::string>{"n:Changed:0", "n:Changed:0", "Ok:press:0"}));
    router.Clear();
}

TEST_F(TextWidgets, EditBoxDrawsTextAndBlinkingCaret) {
    auto box = AsBox(Make(R"(<EditBox name="n"><position x="100" y="200"/></EditBox>)"));
    Type(*box, "ab");
    controllers.Commit();
    controllers.Update(0.05f); // just starting to rise
    const int rising = box->CaretAlpha();
    EXPECT_LT(rising, 60);
    // The two alphas add up to full opacity because the readings lie half a second apart, on
    // opposite slopes of the blink.
    controllers.Update(0.5f); // passed the top: falling, as far from it as it rose
    const int falling = box->CaretAlpha();
    EXPECT_NEAR(rising + falling, 255, 1);

    device.ClearRecords();
    box->Draw();
    // One draw for the whole text, then one for the caret.
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(FirstVertex(0).x, 100);
    // The caret: 2 units after the 20-unit text, 4 wide, as high as the font, in white.
    float x0, y0, x1, y1;
    // Vertices 0 and 3 are opposite corners of the caret. Taking the minimum and absolute
    // differences keeps the checks independent of which corner comes first.
    device.draws[1].Placed(0, x0, y0);
    device.draws[1].Placed(3, x1, y1);
    EXPECT_NEAR(std::min(x0, x1), 122.0f, 1e-3);
    EXPECT_NEAR(std::abs(x1 - x0), 4.0f, 1e-3);
    EXPECT_NEAR(std::abs(y1 - y0), 20.0f, 1e-3);
    EXPECT_EQ(device.draws[1].vertices[0].color, uint32_t(falling) << 24 | 0xFFFFFFu);

    // The caret goes with its box.
    EXPECT_EQ(controllers.ActiveCount(), 1u);
    box.reset();
    // The controller is counted as gone after the first update that follows the box's destruction.
    controllers.Update(0.1f);
    EXPECT_EQ(controllers.ActiveCount(), 0u);
}

TEST_F(TextWidgets, TextShowsStringsAndBlocks) {
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir / "t.xml", R"(<TextResources><string id="Hi">Hello</string>
        <text id="Two"><text text="ab&#10;cd" font="text"/></text></TextResources>)");
    gui.LoadText(dir / "t.xml");

    auto label = Make(R"(<Text name="t"><position x="400" y="100"/><text>#Hi</text>
        <align>Center</align></Text>)");
    auto* text = dynamic_cast<Gui::Text*>(label.get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->String(), "Hello");
    EXPECT_FALSE(text->MouseDown(Point(400, 500)));
    device.ClearRecords();
    text->Draw();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(FirstVertex(0).x, 400 - 25); // 50 units wide, centred on x

    text->AcceptMessage(Message("SetText", "Missing"));
    EXPECT_EQ(text->Block(), nullptr);
    EXPECT_EQ(text->String(), "Hello");
    text->AcceptMessage(Message("SetText", "Two"));
    ASSERT_NE(text->Block(), nullptr);
    device.ClearRecords();
    text->Draw();
    EXPECT_EQ(device.draws.size(), 2u); // one per line
    text->AcceptMessage(Message("SetText", "Missing"));
    EXPECT_NE(text->Block(), nullptr);
    text->AcceptMessage(Message("SetString", "#Nope"));
    EXPECT_EQ(text->Block(), nullptr);
    EXPECT_EQ(text->String(), "");

    auto bound = Make(R"(<Text name="b"><text>@Two</text></Text>)");
    EXPECT_NE(dynamic_cast<Gui::Text*>(bound.get())->Block(), nullptr);
    bound->SetVisible(false);
    device.ClearRecords();
    bound->DrawTree();
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(TextWidgets, TextVariablesShowAfterARefresh) {
    TestSupport::TempDir dir;
    TestSupport::WriteFile(dir / "t.xml", R"(<TextResources>
        <string id="Left">Lives: %LivesLeftCount%, 100% sure, %Unknown%</string>
        <text id="Block"><text text="ab&#10;%LivesLeftCount% left" font="text"/></text></TextResources>)");
    gui.LoadText(dir / "t.xml");
    TestSupport::WriteFile(dir / "g.xml", R"(<GUI><Layer name="L"><Controls>
        <Text name="s"><text>#Left</text></Text><Text name="b"><text>@Block</text></Text>
        </Controls></Layer></GUI>)");
    gui.SetTextVariable("LivesLeftCount", "");
    gui.LoadLayers(dir / "g.xml");
    auto* string = dynamic_cast<Gui::Text*>(gui.FindLayer("L")->FindWidget("s"));
    auto* block = dynamic_cast<Gui::Text*>(gui.FindLayer("L")->FindWidget("b"));
    ASSERT_TRUE(string && block);
    EXPECT_EQ(string->String(), "Lives: , 100% sure, %Unknown%");

    gui.SetTextVariable("LivesLeftCount", "2");
    EXPECT_EQ(string->String(), "Lives: , 100% sure, %Unknown%"); // shown at the next refresh
    gui.RefreshTexts();
    EXPECT_EQ(string->String(), "Lives: 2, 100% sure, %Unknown%");
    ASSERT_NE(block->Block(), nullptr);
    ASSERT_EQ(block->Block()->lines.size(), 2u);
    EXPECT_EQ(block->Block()->lines[1].text, "2 left");
    // The shared block keeps its placeholder for the next change.
    EXPECT_EQ(gui.Text("Block")->lines[1].text, "%LivesLeftCount% left");
    gui.SetTextVariable("LivesLeftCount", "1");
    gui.RefreshTexts();
    EXPECT_EQ(block->Block()->lines[1].text, "1 left");
}

namespace {

// Three of the five items show at a time, in rows 50 units high. The list names its two buttons
// before they are declared, so linking them must not depend on the order of the controls.
const char* kListLayer = R"(<GUI><Layer name="L"><Controls>
  <ListBox name="list" width="200" step="50" numOfItems="3"><position x="400" y="100"/>
    <items><item>a</item><item>b</item><item>c</item><item>d</item><item>e</item></items>
    <buttonScrollUp>up</buttonScrollUp><buttonScrollDown>down</buttonScrollDown></ListBox>
  <Button name="up"/><Button name="down"/>
</Controls></Layer></GUI>)";

} // namespace

class ListBoxTest : public TextWidgets {
protected:
    ListBoxTest() {
        TestSupport::WriteFile(dir / "g.xml", kListLayer);
        gui.LoadLayers(dir / "g.xml");
        layer = gui.FindLayer("L");
        list = dynamic_cast<Gui::ListBox*>(layer->FindWidget("list"));
        up = dynamic_cast<Gui::Button*>(layer->FindWidget("up"));
        down = dynamic_cast<Gui::Button*>(layer->FindWidget("down"));
    }
    std::string Current() { return list->QueryState(Message("CurrentItem")).Data(); }

    TestSupport::TempDir dir;
    Gui::Layer* layer = nullptr;
    Gui::ListBox* list = nullptr;
    Gui::Button* up = nullptr;
    Gui::Button* down = nullptr;
};

TEST_F(ListBoxTest, SetShowsTheItemInTheBottomRow) {
    ASSERT_TRUE(list && up && down);
    EXPECT_EQ(Current(), "a");
    list->AcceptMessage(Message("Set", "e"));
    // "e" has index 4, and showing it in the last of three rows puts the window start at 4 - 2 =
    // 2. For "b" below, 1 - 2 would be negative, so the start is held at 0 and the item lands in
    // row 1.
    EXPECT_EQ(list->First(), 2);
    EXPECT_EQ(list->SelectedRow(), 2);
    EXPECT_EQ(Current(), "e");
    EXPECT_FALSE(up->Enabled()); // nothing more below the window
    EXPECT_TRUE(down->Enabled());
    list->AcceptMessage(Message("ScrollDown"));
    // With the window at the end the request is dropped at once: no movement begins and no
    // controller is waiting.
    EXPECT_FALSE(list->Scrolling());
    EXPECT_EQ(controllers.PendingCount(), 0u);

    // Rows from the top: c, d, e (selected, in the active font), centred on x = 400.
    device.ClearRecords();
    list->Draw();
    ASSERT_EQ(device.draws.size(), 3u);
    // One letter is 10 units wide, so centring it puts its left edge at 400 - 5.
    EXPECT_EQ(FirstVertex(0).x, 395);
    EXPECT_GT(FirstVertex(0).y, FirstVertex(2).y);

    list->AcceptMessage(Message("Set", "b")); // near the top: the window starts at the list
    EXPECT_EQ(list->First(), 0);
    EXPECT_EQ(list->SelectedRow(), 1);
    // An unknown item leaves the selection as it was.
    list->AcceptMessage(Message("Set", "zz"));
    EXPECT_EQ(Current(), "b");
}

TEST_F(ListBoxTest, DeleteSelectsTheFollowingItem) {
    list->AcceptMessage(Message("Set", "c"));
    list->AcceptMessage(Message("Delete", "c"));
    EXPECT_EQ(list->Items(), (std::vector<std::string>{"a", "b", "d", "e"}));
    EXPECT_EQ(Current(), "d");
    list->AcceptMessage(Message("Delete", "e")); // the last one: the new last is selected
    EXPECT_EQ(Current(), "d");
    list->AcceptMessage(Message("Delete", "nothing"));
    EXPECT_EQ(list->Items().size(), 3u);
    for (const char* item : {"a", "b", "d"}) {
        list->AcceptMessage(Message("Delete", item));
    }
    EXPECT_EQ(list->QueryState(Message("CurrentItem")).Publisher(), "list");
    EXPECT_EQ(Current(), "");
    list->AcceptMessage(Message("Add", "new"));
    EXPECT_EQ(Current(), "new");
}

TEST_F(ListBoxTest, ScrollingMovesOneRowIn02Seconds) {
    list->AcceptMessage(Message("ScrollDown"));
    EXPECT_TRUE(list->Scrolling());
    list->AcceptMessage(Message("ScrollDown")); // ignored while moving
    controllers.Commit();
    EXPECT_EQ(controllers.ActiveCount(), 1u);
    controllers.Update(0.1f);
    // After two updates of 0.1 the row is halfway, and it takes the third one below to complete
    // the move.
    controllers.Update(0.1f);
    EXPECT_EQ(list->ScrollOffset(), 25); // half the step after half the time

    // Four rows while moving: the leaving top row fades out, the entering one fades in.
    device.ClearRecords();
    list->Draw();
    ASSERT_EQ(device.draws.size(), 4u);
    // The top byte is the alpha. At 25 of 50 units the entering row has 255 / 2 cut to 127, and
    // the leaving row has the remaining 128.
    EXPECT_EQ(device.draws[0].vertices[0].color >> 24, 255u - 127u);
    EXPECT_EQ(device.draws[3].vertices[0].color >> 24, 127u);

    controllers.Update(0.1f);
    EXPECT_FALSE(list->Scrolling());
    EXPECT_EQ(list->First(), 1);
    // "a" has left the window, so the selection stays in row 0 and passes to "b". Scrolling back
    // up keeps "b" selected and moves it to row 1.
    EXPECT_EQ(list->SelectedRow(), 0);
    EXPECT_EQ(list->ScrollOffset(), 0);
    EXPECT_TRUE(down->Enabled());

    list->AcceptMessage(Message("ScrollUp"));
    controllers.Commit();
    // Scrolling up starts from a negative offset before any update and runs towards 0, while
    // scrolling down grows from 0.
    EXPECT_LT(list->ScrollOffset(), 0);
    for (int i = 0; i < 3; ++i) {
        controllers.Update(0.1f);
    }
    EXPECT_EQ(list->First(), 0);
    EXPECT_EQ(list->SelectedRow(), 1);
    EXPECT_EQ(Current(), "b");
    // The button named in buttonScrollDown is disabled with the window at the start of the list;
    // the one in buttonScrollUp is disabled at the end.
    EXPECT_FALSE(down->Enabled());
    list->AcceptMessage(Message("ScrollUp")); // already at the top
    EXPECT_FALSE(list->Scrolling());
}

// The main loop moves the pointer to where it is every frame; the preview then follows the
// list as it scrolls or changes under a pointer that stays on one row.
TEST_F(ListBoxTest, TheHoverHookFollowsTheItemsUnderAStillPointer) {
    std::vector<std::string> seen;
    Gui::ListBox::SetHoverHook([&](const std::string& name) { seen.push_back(name); });
    const Point onRow1(400, 460);
    list->MouseMove(onRow1);
    list->MouseMove(onRow1); // nothing new
    list->AcceptMessage(Message("ScrollDown"));
    controllers.Commit();
    for (int i = 0; i < 3; ++i) {
        controllers.Update(0.1f);
        list->MouseMove(onRow1);
    }
    ASSERT_EQ(list->First(), 1);
    list->AcceptMessage(Message("Delete", "c")); // the rest closes up and the window moves back
    list->MouseMove(onRow1);
    list->AcceptMessage(Message("Set", "e"));
    list->MouseMove(onRow1);
    list->MouseMove(Point(400, 600));
    Gui::ListBox::SetHoverHook(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "b", "d", ""}));
}

TEST_F(ListBoxTest, PressesPickRowsAndDoubleClickReports) {
    // Row 1 spans y 450..499 on screen (position y 500 from the bottom, rows going down).
    EXPECT_FALSE(list->MouseDown(Point(400, 560))); // above the top row (500..549)
    EXPECT_FALSE(list->MouseDown(Point(520, 470)));
    list->MouseUp(Point(0, 0));
    EXPECT_TRUE(Drain().empty()); // presses beside the rows choose nothing
    list->MouseDoubleClick(Point(350, 460));
    EXPECT_EQ(list->SelectedRow(), 1);
    // The first press of the double click chose the row.
    EXPECT_EQ(Drain(), (std::vector<std::string>{"list:Chosen:0", "list:DoubleClick:0"}));
    EXPECT_TRUE(list->MouseDown(Point(350, 510)));
    EXPECT_EQ(list->SelectedRow(), 0);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"list:Chosen:0"}));

    std::vector<std::string> seen;
    Gui::ListBox::SetHoverHook([&](const std::string& name) { seen.push_back(name); });
    list->MouseMove(Point(400, 460));
    list->MouseMove(Point(400, 600));
    Gui::ListBox::SetHoverHook(nullptr);
    EXPECT_EQ(list->HoveredRow(), -1);
    EXPECT_EQ(seen, (std::vector<std::string>{"b", ""})); // the row's text, then leaving the rows
}
