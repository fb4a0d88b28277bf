/*
 * Checks the basic widgets by building them from short XML texts, sending them pointer calls and
 * messages, and comparing the messages they publish, the values they answer and the draws they
 * record. The fixture declares pictures of known sizes, from which the expected places are worked
 * out. Drain hands over the messages published since its last call as name:message:data, so an
 * expectation covers just the steps before it. Positions in the XML count down from the top of a
 * 600-unit screen while widgets and pointer count upwards, so y="200" becomes 400.
 */
#include "core/Log.h"
#include "core/Numbers.h"
#include "gui/Animation.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/ListBox.h"
#include "gui/Panel.h"
#include "gui/Slider.h"
#include "platform/PngFile.h"
#include "render/Font.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"
#include "unit/gui/GuiFixture.h"

#include <gtest/gtest.h>
#include <tuple>

using Core::Point;
using Gui::Message;

namespace {

// Resource textures of given sizes, known to the widgets by "#" names.
class BasicWidgets : public GuiFixture {
protected:
    // The members are built before this body runs, so services_ has already saved the services
    // when the resource manager is put in their place below.
    BasicWidgets() {
        std::string items;
        for (auto [id, w, h] : {std::tuple<const char*, int, int>{"BTN", 100, 40},
                                {"BTN_ON", 100, 40},
                                {"BOX", 20, 20},
                                {"TICK", 20, 20},
                                {"TRACK", 200, 10},
                                {"FILL", 200, 10},
                                {"KNOB", 10, 16},
                                {"BG", 800, 600}}) {
            std::string path = dir / (std::string(id) + ".png");
            // Four bytes per pixel, all 0xFF, make an opaque white picture. The tests depend on
            // its size and never on its content.
            std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 0xFF);
            EXPECT_TRUE(Platform::WritePng(path, w, h, rgba.data()));
            items += "<texture2D id=\"" + std::string(id) + "\" path=\"" + path + "\" upload=\"false\"/>";
        }
        EXPECT_TRUE(resources.LoadResourceText(
            "<Resources><Textures2D>" + items + "</Textures2D></Resources>", "test"));
        Core::services().resources = &resources;
    }

    template <class T> std::unique_ptr<T> MakeAs(const std::string& xml) {
        std::unique_ptr<Gui::Widget> w = Make(xml);
        EXPECT_NE(dynamic_cast<T*>(w.get()), nullptr) << xml;
        // Ownership passes from the base pointer to the typed one through release, so the widget
        // is deleted once, by the caller's pointer.
        return std::unique_ptr<T>(static_cast<T*>(w.release()));
    }

    TestSupport::TempDir dir;
    Resources::ResourceManager resources;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

} // namespace

TEST_F(BasicWidgets, FactoryNeedsANameAndARegisteredType) {
    EXPECT_EQ(Make("<Button/>"), nullptr);
    EXPECT_EQ(Make("<Nothing name=\"x\"/>"), nullptr);
    for (const char* type : {"Animation", "SolidRect", "Button", "CheckBox", "Panel", "Slider"}) {
        EXPECT_TRUE(factory.IsRegistered(type)) << type;
    }
    // "Panel" is already taken, and registering a name a second time must report failure.
    EXPECT_FALSE(factory.Register("Panel", nullptr));
}

TEST_F(BasicWidgets, ButtonPressAndReleaseReports) {
    auto b = MakeAs<Gui::Button>(R"(<Button name="ok"><position x="100" y="200"/>
        <state normal="#BTN" pressed="#BTN_ON"/><textPosition x="1" y="2"/></Button>)");
    EXPECT_EQ(b->Width(), 100);
    EXPECT_EQ(b->Height(), 40);
    EXPECT_EQ(b->AbsY(), 400);
    // The XML asks for a label at 1, 2, but a button with a picture uses the middle of that
    // picture: half of 100 by 40.
    EXPECT_EQ(b->TextPosition(), Point(50, 20)); // the picture centres the label
    EXPECT_TRUE(b->Freeze());

    b->MouseMove(Point(110, 410));
    EXPECT_TRUE(b->MouseDown(Point(110, 410)));
    b->MouseUp(Point(110, 410));
    // "down" comes at the press and "press" only at the release, so a listener that acts on
    // "press" lets the player change their mind by moving off the button.
    EXPECT_EQ(Drain(), (std::vector<std::string>{"ok:down:0", "ok:press:0"}));

    // Released outside: only "down".
    b->MouseDown(Point(110, 410));
    b->MouseMove(Point(500, 100));
    b->MouseUp(Point(500, 100));
    EXPECT_EQ(Drain(), (std::vector<std::string>{"ok:down:0"}));
}

TEST_F(BasicWidgets, DisabledButtonWithoutDeactivePictureVanishesAndIgnoresPresses) {
    auto b = MakeAs<Gui::Button>(R"(<Button name="ok"><state normal="#BTN"/><text>Go</text></Button>)");
    b->Draw();
    EXPECT_EQ(device.draws.size(), 1u);
    device.ClearRecords();
    // A button with no picture for its disabled state draws nothing at all, its label included,
    // and takes no presses. Sending Active with 1 brings it back.
    b->AcceptMessage(Message("Active", 0));
    EXPECT_FALSE(b->Enabled());
    b->Draw();
    EXPECT_TRUE(device.draws.empty());
    EXPECT_FALSE(b->MouseDown(Point(10, 590)));
    b->MouseUp(Point(10, 590));
    EXPECT_TRUE(Drain().empty());
    b->AcceptMessage(Message("Active", 1));
    b->Draw();
    EXPECT_EQ(device.draws.size(), 1u);
}

TEST_F(BasicWidgets, ButtonOrientationAndSetText) {
    auto b = MakeAs<Gui::Button>(R"(<Button name="r"><state normal="#BTN"/><orient angle="90"/></Button>)");
    // A quarter turn is stored as 1 and swaps the picture's sides, 100 by 40 becoming 40 by 100.
    // The 45 degrees further down is no quarter turn and leaves the orientation at 0.
    EXPECT_EQ(b->Orientation(), 1);
    EXPECT_EQ(b->Width(), 40);
    EXPECT_EQ(b->Height(), 100);
    gui.Texts(); // no strings loaded: "#" texts are empty
    // A text starting with "#" is a name to look up and gives an empty label when it is not found.
    // Any other text is used as it stands.
    b->AcceptMessage(Message("SetText", "#Nothing"));
    EXPECT_EQ(b->Text(), "");
    b->AcceptMessage(Message("SetText", "Plain"));
    EXPECT_EQ(b->Text(), "Plain");
    auto c = MakeAs<Gui::Button>(
        R"(<Button name="q"><orient angle="45"/><rectangle x="9" y="9" width="30" height="20"/></Button>)");
    EXPECT_EQ(c->Orientation(), 0);
    EXPECT_EQ(c->TextPosition(), Point(15, 10));
}

TEST_F(BasicWidgets, CheckBoxTogglesOncePerPress) {
    auto box = MakeAs<Gui::CheckBox>(R"(<CheckBox name="cb" startupState="1"><position x="0" y="100"/>
        <state on="#TICK" off="#BOX"/></CheckBox>)");
    EXPECT_TRUE(box->Ticked());
    EXPECT_EQ(box->Width(), 20);
    // The inset of 2 leaves the border out.
    EXPECT_FALSE(box->MouseDown(Point(1, 510)));
    EXPECT_TRUE(box->MouseDown(Point(5, 510)));
    // A second press without a release in between is accepted but does not toggle again. That is
    // why a single Change message is expected.
    EXPECT_TRUE(box->MouseDown(Point(5, 510)));
    EXPECT_FALSE(box->Ticked());
    EXPECT_EQ(Drain(), (std::vector<std::string>{"cb:Change:0"}));
    EXPECT_EQ(box->QueryState(Message("GetState")).Data(), "0");
    EXPECT_EQ(box->QueryState(Message("GetState")).Publisher(), "cb");
    box->MouseUp(Point(5, 510));
    // A number above zero ticks the box, not just 1. Switch takes no value and turns the state
    // round.
    box->AcceptMessage(Message("SetState", "3"));
    EXPECT_TRUE(box->Ticked());
    box->AcceptMessage(Message("Switch"));
    EXPECT_FALSE(box->Ticked());
    // A query the widget does not know is answered by a message with an empty publisher, which is
    // how a caller tells it from a real answer.
    EXPECT_EQ(box->QueryState(Message("Other")).Publisher(), "");

    device.ClearRecords();
    box->AcceptMessage(Message("SetState", "1"));
    box->Draw();
    EXPECT_EQ(device.draws.size(), 2u); // the box and the check
}

TEST_F(BasicWidgets, SliderSetPosClickAndDrag) {
    auto s = MakeAs<Gui::Slider>(R"(<Slider name="vol"><position x="100" y="300"/>
        <manipulatorOffset x="0" y="0"/><state inactive="#TRACK" active="#FILL" manipulator="#KNOB"/></Slider>)");
    ASSERT_EQ(s->TrackLength(), 200);
    // SetPos and GetPos speak in percent, while Value is in units along the track: 50 percent of
    // 200 is 100. Setting the position this way publishes nothing, as the first Drain below shows.
    s->AcceptMessage(Message("SetPos", "50"));
    EXPECT_EQ(s->Value(), 100);
    EXPECT_EQ(s->QueryState(Message("GetPos")).Data(), "50");

    // A click on the track sets the value there.
    EXPECT_TRUE(s->MouseDown(Point(150, 305)));
    // The track starts at 100, so a press at 150 gives 50 units, reported as 25 percent.
    EXPECT_EQ(s->Value(), 50);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"vol::25"}));
    EXPECT_FALSE(s->MouseDown(Point(150, 320)));

    // Dragging the knob beyond the end stops at the end and keeps reporting 100.
    EXPECT_TRUE(s->MouseDown(Point(152, 305)));
    s->MouseMove(Point(400, 305));
    s->MouseMove(Point(450, 305));
    EXPECT_EQ(s->Value(), 200);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"vol::100", "vol::100"}));
    // Letting go reports the value it settled on once, marked as the release; moves after it
    // and a release with no press before it report nothing.
    s->MouseUp(Point(450, 305));
    EXPECT_EQ(Drain(), (std::vector<std::string>{"vol:release:100"}));
    s->MouseMove(Point(100, 305));
    s->MouseUp(Point(100, 305));
    EXPECT_EQ(s->Value(), 200);
    EXPECT_TRUE(Drain().empty());
    // A click on the track is let go like a drag.
    EXPECT_TRUE(s->MouseDown(Point(200, 305)));
    s->MouseUp(Point(200, 305));
    EXPECT_EQ(Drain(), (std::vector<std::string>{"vol::50", "vol:release:50"}));

    device.ClearRecords();
    s->AcceptMessage(Message("SetPos", "25"));
    s->Draw();
    ASSERT_EQ(device.draws.size(), 3u);
    // The filled track covers a quarter of its width; the knob sits at the value.
    EXPECT_FLOAT_EQ(device.draws[1].vertices[1].x, 150.0f);
    EXPECT_FLOAT_EQ(device.draws[2].vertices[0].x, 150.0f);
}

TEST_F(BasicWidgets, FullScreenPanelReportsEveryPress) {
    auto p = MakeAs<Gui::Panel>(
        R"(<Panel name="bg" static="true" scaleTextureToScreen="1"><texture name="#BG"/></Panel>)");
    EXPECT_FALSE(p->HoverCursor());
    // The press is reported even at a point beyond the 800 by 600 screen. The call still returns
    // false, so the panel gives notice of the press without claiming it.
    EXPECT_FALSE(p->MouseDown(Point(900, 900)));
    EXPECT_FALSE(p->MouseDown(Point(10, 10)));
    EXPECT_EQ(Drain(), (std::vector<std::string>{"bg:press:0", "bg:press:0"}));
    p->Draw();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_FLOAT_EQ(device.draws[0].vertices[3].x, 800.0f);
    // The 800 by 600 picture is kept in a texture of 1024 by 1024, so its far corner lies at these
    // fractions and not at 1.
    EXPECT_FLOAT_EQ(device.draws[0].vertices[3].u, 800.0f / 1024.0f);
    EXPECT_FLOAT_EQ(device.draws[0].vertices[3].v, 600.0f / 1024.0f);
    p->SetVisible(false);
    device.ClearRecords();
    p->Draw();
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(BasicWidgets, AnimationPlaysAFrameSequenceWhenToldTo) {
    for (int i = 1; i <= 3; ++i) {
        // The three frames are 5, 6 and 7 pixels high, so the height of the current picture tells
        // which frame is showing.
        std::vector<uint8_t> rgba(size_t(8 * (4 + i)) * 4, 0xFF);
        ASSERT_TRUE(Platform::WritePng(dir / ("fish0" + std::to_string(i) + ".png"), 8, 4 + i, rgba.data()));
    }
    ASSERT_TRUE(resources.LoadResourceText("<Resources><FrameAnimations><animation id=\"fish\" path=\"" +
                                               dir.Path() +
                                               "/\" prefix=\"fish\" format=\"png\" keys=\"3\" start=\"1\"/>"
                                               "</FrameAnimations></Resources>",
                                           "test"));
    auto a = MakeAs<Gui::Animation>(R"(<Animation name="anim"><position x="5" y="100"/></Animation>)");
    EXPECT_FALSE(a->Visible());
    EXPECT_TRUE(a->Static());
    a->Draw();
    EXPECT_TRUE(device.draws.empty());

    // An unknown animation still makes the widget visible but queues no controller, so there is
    // nothing to play.
    a->AcceptMessage(Message("Play", "(nothing, 0.1)"));
    EXPECT_TRUE(a->Visible());
    EXPECT_EQ(controllers.PendingCount(), 0u);
    a->AcceptMessage(Message("Play", "fish/0.1"));
    ASSERT_EQ(controllers.PendingCount(), 1u);
    // A newly started animation waits in the pending list. Committing it makes it live and puts up
    // the first frame, 5 high.
    controllers.Commit();
    ASSERT_NE(a->Picture(), nullptr);
    EXPECT_EQ(a->Picture()->imageHeight, 5);
    for (int i = 0; i < 3; ++i) {
        controllers.Update(0.1f);
    }
    EXPECT_EQ(a->Picture()->imageHeight, 7);
    a->Draw();
    ASSERT_EQ(device.draws.size(), 1u);
    // The far corner is the widget's place plus the last frame's size: 5 + 8 = 13, and 600 - 100 +
    // 7 = 507.
    EXPECT_FLOAT_EQ(device.draws[0].vertices[3].x, 13.0f);
    EXPECT_FLOAT_EQ(device.draws[0].vertices[3].y, 507.0f);
}

TEST_F(BasicWidgets, ButtonLabelIsCentredAndSinksWhilePressed) {
    Render::FontTable fonts;
    // All three fonts get the same measurements, so the label's shift while pressed cannot come
    // from a change of font.
    for (const char* name : {"ButtonNormal", "ButtonPress", "ButtonActive"}) {
        Render::FontDescription d;
        ASSERT_TRUE(
            Render::ParseFontDescription("ascent = 16\ndescent = 4\nheight = 20\nxOffset = 0\nyOffset = 0\n"
                                         "numChars = 2\nchar = 97; A = 0; B = 8; C = 0; x = 0; y = 0;\n"
                                         "char = 98; A = 0; B = 8; C = 0; x = 8; y = 0;\n",
                                         1.0f, d));
        d.name = name;
        fonts.RegisterFont(std::move(d), 2.0f, -100);
    }
    Core::services().fonts = &fonts;
    auto b = MakeAs<Gui::Button>(R"(<Button name="b"><position x="100" y="200"/>
        <rectangle width="100" height="40"/><text>ab</text></Button>)");
    // Placed gives a vertex after its transforms, so the screen's own must be set for the result
    // to be in screen units.
    device.SetScreenTransforms();
    auto labelCorner = [&](float& x, float& y) {
        device.ClearRecords();
        b->Draw();
        ASSERT_EQ(device.draws.size(), 1u);
        device.draws[0].Placed(0, x, y);
    };
    float x = 0, y = 0;
    // "ab" is 20 wide and 20 high: centred on (150, 420).
    labelCorner(x, y);
    // Half of 20 taken from the centre gives 140 and 410. While pressed, the label moves one unit
    // right and one down, to 141 and 409.
    EXPECT_FLOAT_EQ(x, 140.0f);
    EXPECT_FLOAT_EQ(y, 410.0f);
    b->MouseMove(Point(150, 420));
    b->MouseDown(Point(150, 420));
    labelCorner(x, y);
    EXPECT_FLOAT_EQ(x, 141.0f);
    EXPECT_FLOAT_EQ(y, 409.0f);
    // The font table is local to this test, so the services must let go of it before it is
    // destroyed.
    Core::services().fonts = nullptr;
}

TEST_F(BasicWidgets, APictureNoResourceDeclaresIsLogged) {
    Core::Log log;
    log.Open(dir / "log.htm", true);
    Core::services().log = &log;
    auto known = Make(R"(<Panel name="a"><texture name="#BG"/></Panel>)");
    auto unknown = Make(R"(<Panel name="b"><texture name="#NoSuchPicture"/></Panel>)");
    // The log is a local object as well, and both widgets have been built by now, so it is taken
    // out of the services before the file is read.
    Core::services().log = nullptr;
    const std::string text = TestSupport::ReadFile(dir / "log.htm");
    EXPECT_NE(text.find("Missing texture"), std::string::npos);
    EXPECT_NE(text.find("#NoSuchPicture"), std::string::npos);
    // A picture that was found must leave no trace in the log, or the real misses would be hard to
    // spot.
    EXPECT_EQ(text.find("#BG"), std::string::npos);
}

TEST_F(BasicWidgets, AbsurdPositionsAndSizesAreHeldWithinTheDataRange) {
    auto layer = Build(R"(<Layer name="L"><Controls>
        <Panel name="p"><position x="2147483647" y="-2147483648"/><Controls>
          <Button name="b"><position x="99999999999" y="-99999999999"/>
            <rectangle width="99999999999" height="-5"/></Button>
        </Controls></Panel></Controls></Layer>)");
    Gui::Widget* panel = layer->FindWidget("p");
    Gui::Widget* button = layer->FindWidget("b");
    ASSERT_TRUE(panel && button);
    EXPECT_EQ(panel->AbsX(), Core::kLargestDataNumber);
    // The limit is applied to the number in the data before y is turned round: 600 less the
    // negative limit is 600 plus the limit. The button adds its own limited x to its parent's,
    // which gives twice the limit.
    EXPECT_EQ(panel->AbsY(), 600 + Core::kLargestDataNumber);
    EXPECT_EQ(button->Width(), Core::kLargestDataNumber);
    EXPECT_EQ(button->AbsX(), 2 * Core::kLargestDataNumber) << "placed from its parent without overflow";
    // Pointing and drawing at such places stays defined (the sanitizer build checks).
    layer->RegisterWidgets(router);
    // The press and the release land at ordinary screen points, so the router has to test them
    // against rectangles at the very edge of the range.
    router.MouseDown(Core::Point(10, 10));
    router.MouseMove(Core::Point(20, 20));
    router.MouseUp(Core::Point(20, 20));
    layer->Draw();
}

TEST_F(BasicWidgets, ListBoxRowsAreHeldToTheScreen) {
    // A count of two thousand million rows once made every frame walk them all.
    auto list =
        MakeAs<Gui::ListBox>(R"(<ListBox name="l" width="200" step="2147483647" numOfItems="2147483647">
        <position x="100" y="100"/><items><item>one</item><item>two</item></items></ListBox>)");
    // Both numbers are cut to 600, the height of the screen, as more rows than that could not be
    // seen even at one unit each.
    EXPECT_EQ(list->VisibleRows(), 600);
    EXPECT_EQ(list->Step(), 600);
    // One unit above the list's lower edge must still fall in row 0, so finding the row has to
    // work with the reduced step.
    list->MouseMove(Core::Point(100, list->AbsY() + 1));
    EXPECT_EQ(list->HoveredRow(), 0);
    list->Draw();
}
