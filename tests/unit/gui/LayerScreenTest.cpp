/*
 * Exercises layers from the GUI file to the screen: building and linking widgets, drawing them,
 * routing mouse and key input, stacking screens and delivering queued messages. Layers come from
 * XML text through the fixture, from files written to a temporary directory, or from widgets added
 * by hand. Added widgets must be linked to their parents with LinkWidgets and then handed to the
 * router with RegisterWidgets; pushing a layer on the screen stack registers its widgets too.
 * Probe and Counter widgets record what reaches them, and the recording device shows what was
 * drawn.
 */
#include "assetgen/Image.h"
#include "gui/Layer.h"
#include "gui/SolidRect.h"
#include "script/ScriptHost.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"
#include "unit/gui/GuiFixture.h"
#include "unit/script/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <lua.hpp>

using Core::Point;
using Gui::Message;

namespace {

class Layers : public GuiFixture {
protected:
    // Layers with a Script element and the Lua files that a GUI file includes need this host.
    Layers() { Core::services().script = &host; }

    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dir / name;
        TestSupport::WriteFile(path, text);
        return path;
    }

    LogCapture log;
    Script::ScriptHost host;
    TestSupport::TempDir dir;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

// A widget that records what it receives.
struct Probe : Gui::Widget {
    // As large as the screen, so the points used in the tests hit it wherever it is in the tree.
    // The journal is not owned and must outlive the probe.
    Probe(std::string name, std::vector<std::string>* journal)
        : Widget(std::move(name), 0, 0, 800, 600), log(journal) {}
    std::vector<std::string>* log;
    // Answers whether the press is taken, which a test sets through takes; the router uses the
    // answer to decide whether the parent is still offered the press.
    bool MouseDown(const Point&) override {
        log->push_back(Name() + " down");
        return takes;
    }
    void MouseMove(const Point&) override { log->push_back(Name() + " move"); }
    void AcceptMessage(const Message& m) override {
        log->push_back(Name() + " " + m.Publisher() + " " + m.Data());
    }
    void Draw() override { log->push_back(Name() + " draw"); }
    bool takes = false;
};

// A widget with the base behaviour that counts the releases and moves it takes.
struct Counter : Gui::Widget {
    explicit Counter(std::string name) : Widget(std::move(name), 0, 0, 10, 10) {}
    void MouseUp(const Point& p) override {
        ++ups;
        // The base call has to stay: it passes the event on to the children and handles dragging,
        // which the nesting and drag tests depend on.
        Widget::MouseUp(p);
    }
    void MouseMove(const Point& p) override {
        ++moves;
        Widget::MouseMove(p);
    }
    int ups = 0;
    int moves = 0;
};

// "b" stands first in the file but sorts after "a", which tells name order from file order. The
// two overlap: x runs from 0 to 100 for one and from 50 to 150 for the other.
const char* kTwoRects = R"(<Layer name="L"><Controls>
    <SolidRect name="b"><color r="0" g="0" b="255"/><rectangle x="0" y="0" width="100" height="100"/></SolidRect>
    <SolidRect name="a"><color r="255" g="0" b="0"/><rectangle x="50" y="50" width="100" height="100"/></SolidRect>
  </Controls></Layer>)";

} // namespace

TEST_F(Layers, TopLevelWidgetsDrawInNameOrderAndAllTakePresses) {
    auto layer = Build(kTwoRects);
    ASSERT_EQ(layer->Widgets().size(), 2u);
    layer->Draw();
    ASSERT_EQ(device.draws.size(), 2u);
    // Colours are packed as alpha, red, green, blue; the file gives no alpha, and the rectangles
    // come out opaque.
    EXPECT_EQ(device.draws[0].vertices[0].color, 0xFFFF0000u); // "a" first
    EXPECT_EQ(device.draws[1].vertices[0].color, 0xFF0000FFu); // "b" over it
    // Drawing leaves the device colour at opaque white, so one layer does not tint what is drawn
    // next.
    EXPECT_EQ(device.GetColor(), 0xFFFFFFFFu);

    // Both take part in routing a press inside the overlap (solid rectangles are static, so
    // check the hit tests the router relies on).
    EXPECT_TRUE(layer->FindWidget("a")->HitTest(Point(75, 75)));
    EXPECT_TRUE(layer->FindWidget("b")->HitTest(Point(75, 75)));
}

TEST_F(Layers, ChildrenArePlacedFromTheParentsTopEdgeAndLinkedInNameOrder) {
    auto layer = Build(R"(<Layer name="L"><Controls>
        <SolidRect name="p"><rectangle x="100" y="100" width="200" height="150"/><Controls>
          <Animation name="z"><position x="10" y="20"/></Animation>
          <Animation name="y"><position x="30" y="40"/></Animation>
          <Animation name="y"><position x="99" y="99"/></Animation>
        </Controls></SolidRect>
        <Bogus name="x"/><Animation/>
      </Controls><Unknown/></Layer>)");
    // Kept are "p", "y" and "z", nested ones included. The second "y", the unknown element type
    // and the widget without a name are left out, and the rest still loads.
    ASSERT_EQ(layer->Widgets().size(), 3u);
    Gui::Widget* p = layer->FindWidget("p");
    Gui::Widget* z = layer->FindWidget("z");
    ASSERT_TRUE(p && z);
    ASSERT_EQ(p->Children().size(), 2u);
    // Children are linked in name order, so "y" comes before "z" although the file has them the
    // other way round.
    EXPECT_EQ(p->Children()[0]->Name(), "y");
    EXPECT_EQ(z->Parent(), p);
    EXPECT_EQ(z->RelX(), 10);
    // File y counts down from the parent's top edge, while widget y counts up from its bottom: 150
    // - 20 = 130, and with the parent at 100 that makes 230 on screen.
    EXPECT_EQ(z->RelY(), 150 - 20);
    EXPECT_EQ(z->AbsX(), 110);
    EXPECT_EQ(z->AbsY(), 100 + 130);
    EXPECT_EQ(layer->FindWidget("y")->AbsX(), 130); // the first "y" is kept
    EXPECT_EQ(z->LayerName(), "L");
}

// An uncompressed 800 x 600 picture of one colour with an alpha channel.
std::string GlassPicture() {
    // An 18-byte TGA header with width and height stored low byte first: 800 is 0x20 0x03 and 600
    // is 0x58 0x02. At 32 bits a pixel the fourth byte is alpha, so filling with 0x60 makes the
    // picture see-through.
    std::string tga(18, '\0');
    tga[2] = 2; // true colour
    tga[12] = char(800 & 0xFF);
    tga[13] = char(800 >> 8);
    tga[14] = char(600 & 0xFF);
    tga[15] = char(600 >> 8);
    tga[16] = 32;
    tga.append(size_t(800) * 600 * 4, char(0x60));
    return tga;
}

// An opaque background over the whole screen hides what lies beneath: the device keeps a copy
// of the screen after it and puts that back while it would be drawn the same. A picture with
// alpha, a colour or blending that lets the beneath show, a screen that slides, or a copy in
// use elsewhere draws it as before.
TEST_F(Layers, AnOpaqueFullScreenBackgroundComesBackFromAKeptCopy) {
    // Switches on screen keeping in the recorder, without which there would be no copy to put
    // back.
    device.keepsScreen = true;
    device.SetScreenTransforms();
    // A photograph has no alpha channel.
    AssetGen::WriteJpeg(AssetGen::Image(800, 600, AssetGen::FromHex(0x2060A0)), dir / "sea.jpg");
    auto sea = Build(R"(<Layer name="Sea"><Background texture=")" + (dir / "sea.jpg") + R"("/></Layer>)");
    auto glass = Build(R"(<Layer name="Glass"><Background texture=")" + Write("glass.tga", GlassPicture()) +
                       R"("/></Layer>)");
    // Draws a frame of the layer; answers the quads drawn.
    auto frame = [&](Gui::Layer& layer) {
        // Clearing first makes the answer count this frame's quads only. The kept and restored
        // counters are not cleared, so they add up over the frames.
        device.ClearRecords();
        device.BeginFrame();
        layer.Draw();
        return device.draws.size();
    };
    // The first frame draws the picture and keeps the screen after it; the next two put the copy
    // back and draw nothing, hence two restores.
    ASSERT_EQ(frame(*sea), 1u);
    EXPECT_EQ(device.screensKept, 1);
    EXPECT_EQ(frame(*sea), 0u);
    EXPECT_EQ(frame(*sea), 0u);
    EXPECT_EQ(device.screensRestored, 2);

    struct Case {
        const char* name;
        std::function<void()> set, reset;
    };
    const Case cases[] = {
        {"see-through colour", [&] { device.SetColor(0x80FFFFFF); }, [&] { device.SetColor(0xFFFFFFFF); }},
        {"additive blending",
         [&] {
             device.EnableBlending(true);
             device.SetBlendMode(Render::kBlendAdditive);
         },
         [&] {
             device.SetBlendMode(Render::kBlendNormal);
             device.EnableBlending(false);
         }},
        {"fog", [&] { device.EnableFog(true); }, [&] { device.EnableFog(false); }},
        {"half a screen",
         [&] {
             device.MatrixMode(Render::kWorld);
             device.PushMatrix();
             device.Translate(400, 0, 0);
         },
         [&] { device.PopMatrix(); }},
    };
    // Each case changes one thing that makes the copy unusable. Two frames in that state must both
    // draw and keep nothing. After the reset the earlier copy is not used again: one frame draws
    // and keeps a new one, and the next restores it.
    for (const Case& c : cases) {
        c.set();
        const int kept = device.screensKept;
        EXPECT_EQ(frame(*sea), 1u) << c.name;
        EXPECT_EQ(frame(*sea), 1u) << c.name;
        EXPECT_EQ(device.screensKept, kept) << c.name;
        c.reset();
        EXPECT_EQ(frame(*sea), 1u) << c.name << ": drawn and kept again";
        EXPECT_EQ(frame(*sea), 0u) << c.name;
    }

    frame(*glass);
    const int kept = device.screensKept;
    // Had the frame before kept a copy, this one would draw no quads.
    EXPECT_EQ(frame(*glass), 1u);
    EXPECT_EQ(device.screensKept, kept) << "a picture with alpha lets the beneath show";

    // Another picture's copy taken this frame stays: the layer draws and keeps nothing.
    device.ClearRecords();
    device.BeginFrame();
    // Stands for another user of the single kept screen in the same frame. The count goes up by
    // this call alone, and the restore below succeeds only if the layer has not replaced the copy.
    const uint32_t other = device.KeepScreen();
    sea->Draw();
    EXPECT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.screensKept, kept + 1);
    EXPECT_TRUE(device.RestoreScreen(other));
    device.RestoreTransforms();
}

TEST_F(Layers, LoadingGuiFilesRunsIncludesAndKeepsFirstLayers) {
    // The GUI file names a script that runs, one that does not compile and one that does not
    // exist; none of them may stop the layers after them from loading.
    std::string script =
        Write("s.lua", "included = (included or 0) + 1\nfunction onL(m) seen = m:getPublisher() end");
    std::string bad = Write("bad.lua", "this is not lua");
    std::string file = Write("a.xml", "<GUI><include>" + script + "</include><include>" + bad +
                                          "</include><include>missing.lua</include>"
                                          "<Layer name=\"L\"><Script>onL</Script></Layer>"
                                          "<Layer name=\"L\"><Handler/></Layer>"
                                          "<Layer name=\"M\"><Script>onL</Script><Handler/></Layer></GUI>");
    EXPECT_EQ(gui.FindLayer("Early"), nullptr); // leaves an empty entry behind
    std::string early = Write("b.xml", "<GUI><Layer name=\"Early\"/></GUI>");
    gui.LoadLayers(file);
    gui.LoadLayers(early);
    gui.LoadLayers(dir / "nothing.xml");

    Gui::Layer* l = gui.FindLayer("L");
    ASSERT_NE(l, nullptr);
    // The first "L" is kept, so its script handler stays and the Handler element of the second has
    // no effect.
    EXPECT_NE(dynamic_cast<Gui::ScriptHandler*>(l->Handler()), nullptr);
    Gui::Layer* m = gui.FindLayer("M");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(dynamic_cast<Gui::ScriptHandler*>(m->Handler()), nullptr); // "Handler" came later
    EXPECT_NE(m->Handler(), nullptr);
    // The empty entry counts as a layer already known by that name, so the one in the file is not
    // taken, just like the second "L".
    EXPECT_EQ(gui.FindLayer("Early"), nullptr);

    auto errors = log.Errors();
    // One error each for the script that does not compile, the missing script, which gets the same
    // title, and the missing GUI file.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].title, "LUA COMPILE ERROR");
    EXPECT_EQ(errors[1].title, "LUA COMPILE ERROR");
    EXPECT_EQ(errors[2].title, "GUI file load error");
    EXPECT_EQ(errors[2].detail, "cannot open " + dir / "nothing.xml" + "; none of its layers are made");
    EXPECT_NE(TestSupport::ReadFile(Core::log().Path()).find("Load GUI"), std::string::npos);

    // The layer's script handler gets the queued messages.
    screen.Push(l);
    Gui::messageQueue().Post(Message("btn", "press"));
    screen.DispatchMessages();
    lua_getglobal(host.State(), "seen");
    EXPECT_STREQ(lua_tostring(host.State(), -1), "btn");
    lua_pop(host.State(), 1);
}

TEST_F(Layers, ScriptHandlerErrorsAreLoggedForEveryMessage) {
    auto layer = Build("<Layer name=\"L\"><Script>noSuchFunction</Script></Layer>");
    screen.Push(layer.get());
    // Remembered to show that failed handler calls leave nothing behind on the Lua stack.
    int top = lua_gettop(host.State());
    Gui::messageQueue().Post(Message("a"));
    Gui::messageQueue().Post(Message("b"));
    screen.DispatchMessages();
    auto errors = log.Errors();
    // One error for each of the two messages: a failing handler neither stops the dispatch nor
    // keeps messages in the queue.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].title, "LUA Error calling [noSuchFunction]");
    EXPECT_EQ(lua_gettop(host.State()), top);
    EXPECT_TRUE(Gui::messageQueue().Empty());
}

TEST_F(Layers, ScreenStackPushPopAndRefresh) {
    auto a = Build("<Layer name=\"A\"><Controls><Animation name=\"wa\"/></Controls></Layer>");
    auto b = Build("<Layer name=\"B\"><Controls><Animation name=\"wb\"/></Controls></Layer>");
    screen.Push(a.get());
    Gui::messageQueue().Post(Message("x"));
    // Pop on an empty stack changes nothing, not even the queue.
    screen.Pop();
    EXPECT_EQ(screen.Active(), a.get());
    // Pushing a layer hands its widgets to the router; the next push takes them away again, so
    // only the active layer gets input.
    EXPECT_EQ(router.Widgets().count("wa"), 1u);
    EXPECT_EQ(Gui::messageQueue().Size(), 1u);

    // A message posted in the frame a layer is pushed is never delivered.
    screen.Push(b.get());
    EXPECT_TRUE(Gui::messageQueue().Empty());
    EXPECT_EQ(router.Widgets().count("wa"), 0u);
    EXPECT_EQ(router.Widgets().count("wb"), 1u);

    // The same layer twice: once into the stack, still active; one pop brings it back.
    screen.Push(b.get());
    // The second push puts the active "B" above "A" in the stack and makes "B" active again. The
    // first pop therefore seems to change nothing, and only the second reaches "A".
    ASSERT_EQ(screen.Stack().size(), 2u);
    EXPECT_EQ(screen.Stack()[1], b.get());
    EXPECT_EQ(screen.Active(), b.get());
    screen.Pop();
    EXPECT_EQ(screen.Active(), b.get());
    screen.Pop();
    EXPECT_EQ(screen.Active(), a.get());
    EXPECT_EQ(screen.ActiveName(), "A");

    // Null leaves no layer active; messages are dropped without a layer.
    screen.Push(nullptr);
    EXPECT_EQ(screen.ActiveName(), "");
    EXPECT_TRUE(router.Widgets().empty());
    Gui::messageQueue().Post(Message("y"));
    screen.DispatchMessages();
    EXPECT_TRUE(Gui::messageQueue().Empty());

    std::vector<std::string> released;
    // The upload action may be left out. "A" went into the stack when null was pushed, so it is
    // the one group released.
    screen.SetResourceGroupActions(nullptr, [&](const std::string& g) { released.push_back(g); });
    screen.ReleaseStackGroups();
    EXPECT_EQ(released, (std::vector<std::string>{"A"}));
}

TEST_F(Layers, RefreshMovesThePointerOverTheNewScreen) {
    std::vector<std::string> journal;
    Gui::Layer layer("L");
    layer.AddWidget(std::make_unique<Probe>("p", &journal));
    // The fixture's pointer source reads this value. The push must send one move from it, so that
    // the new screen knows what lies under a mouse that has not moved.
    pointer = Point(5, 5);
    screen.Push(&layer);
    EXPECT_EQ(journal, (std::vector<std::string>{"p move"}));
}

TEST_F(Layers, RouterOffersPressesToEveryTopLevelWidgetChildrenFirst) {
    std::vector<std::string> journal;
    Gui::Layer layer("L");
    // The layer owns the widgets; these pointers stay usable while it lives.
    auto* a = static_cast<Probe*>(layer.AddWidget(std::make_unique<Probe>("a", &journal)));
    layer.AddWidget(std::make_unique<Probe>("b", &journal));
    auto* c1 = static_cast<Probe*>(layer.AddWidget(std::make_unique<Probe>("c1", &journal)));
    auto* c2 = static_cast<Probe*>(layer.AddWidget(std::make_unique<Probe>("c2", &journal)));
    c1->SetParentName("b");
    c2->SetParentName("b");
    // Parents are given by name only until this call; registering afterwards lets the router tell
    // "a" and "b" from the children of "b".
    layer.LinkWidgets();
    layer.RegisterWidgets(router);
    a->takes = true;

    router.MouseDown(Point(1, 1));
    // "a" takes the press, yet "b" and its children are still offered it: taking stops nothing
    // between top-level widgets.
    EXPECT_EQ(journal, (std::vector<std::string>{"a down", "c1 down", "c2 down", "b down"}));
    journal.clear();
    c2->takes = true;
    router.MouseDown(Point(1, 1));
    // A child that takes the press keeps it from its own parent, so "b down" is missing now.
    EXPECT_EQ(journal, (std::vector<std::string>{"a down", "c1 down", "c2 down"}));
    journal.clear();
    router.KeyPress(97);
    // Key presses ignore the nesting: they go to the four widgets in name order, with KeyPress as
    // publisher and the key code as data.
    EXPECT_EQ(journal, (std::vector<std::string>{"a KeyPress 97", "b KeyPress 97", "c1 KeyPress 97",
                                                 "c2 KeyPress 97"}));
}

TEST_F(Layers, RouterGivesEachWidgetOneReleaseAndOneMoveHoweverDeepTheNesting) {
    Gui::Layer layer("L");
    // A chain as deep as GUI files may nest, each child named before its parent, and a row of
    // leaves under the top.
    std::vector<Counter*> all;
    for (int depth = 0; depth < Gui::GUIManager::kMaxWidgetDepth; ++depth) {
        char name[16];
        // Names count down from the top, c32, c31 and so on to c01, with two digits so that text
        // order matches number order. In name order the router thus meets each child before its
        // parent, the harder case for delivering once.
        std::snprintf(name, sizeof name, "c%02d", Gui::GUIManager::kMaxWidgetDepth - depth);
        auto* widget = static_cast<Counter*>(layer.AddWidget(std::make_unique<Counter>(name)));
        if (depth > 0) {
            widget->SetParentName(all.back()->Name());
        }
        all.push_back(widget);
    }
    const std::string top = all.front()->Name();
    for (int i = 0; i < 100; ++i) {
        auto* leaf =
            static_cast<Counter*>(layer.AddWidget(std::make_unique<Counter>("leaf" + std::to_string(i))));
        leaf->SetParentName(top);
        all.push_back(leaf);
    }
    layer.LinkWidgets();
    layer.RegisterWidgets(router);

    router.MouseMove(Point(5, 5));
    for (Counter* widget : all) {
        // If the router called all widgets and each also passed the move down, the deepest of the
        // 32 would get it 32 times.
        EXPECT_EQ(widget->moves, 1) << widget->Name();
        // Cleared so that the check after the release counts only the move that the router sends
        // along with it.
        widget->moves = 0;
    }
    router.MouseUp(Point(5, 5));
    for (Counter* widget : all) {
        EXPECT_EQ(widget->ups, 1) << widget->Name();
        EXPECT_EQ(widget->moves, 1) << widget->Name();
    }
    // A direct call outside the router still reaches the whole tree.
    all.front()->MouseMove(Point(5, 5));
    // The last leaf has one move from the release and one from this direct call.
    EXPECT_EQ(all.back()->moves, 2);
}

TEST_F(Layers, ChildNamedBeforeItsParentFollowsTheDragInTheSameMove) {
    Gui::Layer layer("L");
    auto* parent = static_cast<Counter*>(layer.AddWidget(std::make_unique<Counter>("p")));
    auto* child = static_cast<Counter*>(layer.AddWidget(std::make_unique<Counter>("a")));
    parent->SetSize(100, 100);
    parent->SetAbsolute(100, 100);
    parent->SetRelative(100, 100);
    child->SetRelative(80, 100); // placed at the parent's top right, away from the press
    child->SetParentName("p");
    layer.LinkWidgets();
    layer.RegisterWidgets(router);

    // The press lands on the parent, which spans 100 to 200 both ways, and misses the child at
    // (180, 200). The move to (140, 130) is a drag by (30, 20), taking the parent to (130, 120).
    router.MouseDown(Point(110, 110));
    ASSERT_TRUE(parent->Pressed());
    router.MouseMove(Point(140, 130));
    EXPECT_EQ(parent->AbsX(), 130);
    EXPECT_EQ(parent->AbsY(), 120);
    // "a" sorts before "p", so a router that moved widgets in plain name order would leave the
    // child one move behind here.
    EXPECT_EQ(child->AbsX(), 130 + child->RelX());
    EXPECT_EQ(child->AbsY(), 120 + child->RelY());
}

TEST_F(Layers, WidgetsNestedTooDeepAreLeftOutWithALoggedError) {
    // Fifty thousand levels once overflowed the stack while the layer was built.
    const int levels = 50000;
    std::string xml = "<GUI><Layer name=\"Deep\"><Controls>";
    for (int i = 0; i < levels; ++i) {
        xml += "<Animation name=\"n" + std::to_string(i) + "\"><Controls>";
    }
    for (int i = 0; i < levels; ++i) {
        xml += "</Controls></Animation>";
    }
    xml += "</Controls></Layer><Layer name=\"Flat\"/></GUI>";
    std::string path = Write("deep.xml", xml);
    gui.LoadLayers(path);

    Gui::Layer* deep = gui.FindLayer("Deep");
    ASSERT_NE(deep, nullptr);
    // Levels n0 to n31 are kept, 32 in all; n32 is the first one left out.
    EXPECT_EQ(deep->Widgets().size(), size_t(Gui::GUIManager::kMaxWidgetDepth));
    EXPECT_NE(deep->FindWidget("n31"), nullptr);
    EXPECT_EQ(deep->FindWidget("n32"), nullptr);
    EXPECT_NE(gui.FindLayer("Flat"), nullptr) << "the rest of the file still loads";
    auto errors = log.Errors();
    // The log says 1 widget, not 49968: only the topmost one cut off is counted, and what lies
    // inside it goes without a message of its own.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "GUI file load error");
    EXPECT_EQ(errors[0].detail, path +
                                    ": layer \"Deep\": 1 widget(s) nested deeper than 32 levels are left out "
                                    "with their children");

    // What is kept takes input and draws.
    screen.Push(deep);
    router.MouseDown(Point(1, 1));
    router.MouseUp(Point(1, 1));
    deep->Draw();
}

TEST_F(Layers, PausedScreenIsVeiledWithTheCaption) {
    auto layer = Build(kTwoRects);
    screen.Push(layer.get());
    bool paused = false;
    // The query reads the local flag at each draw, so changing the flag is enough to pause.
    screen.SetPausedQuery([&] { return paused; });
    screen.Draw();
    EXPECT_EQ(device.draws.size(), 2u);
    device.ClearRecords();
    paused = true;
    screen.Draw();
    // The two rectangles come first, then the veil, then the caption, whose number of draws is
    // left open.
    ASSERT_GE(device.draws.size(), 3u);
    const auto& veil = device.draws[2];
    // Black with alpha 0xAF, 175 of 255, so the screen shows dimly through. Vertex 3 is the far
    // corner, which shows that the veil reaches across the whole screen.
    EXPECT_EQ(veil.vertices[0].color, 0xAF000000u);
    EXPECT_EQ(veil.vertices[3].x, 800.0f);
    EXPECT_EQ(veil.vertices[3].y, 600.0f);
}
