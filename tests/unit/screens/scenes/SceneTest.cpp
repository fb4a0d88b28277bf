/*
 * Plays small XML and Lua scenes through the real script host and checks what they leave behind in
 * objects, uploaded pictures, recorded draws, posted messages and the error log. A scene is loaded
 * into the library by the script call LoadAnimation, then a LayeredAnimation widget is steered by
 * messages: "Play" picks the scene, "UploadResources" readies its pictures, Advance runs its frame
 * function, and "Stop" or a script error ends it with an "End" message. The services, the current
 * scene library and the message queue are global, so the fixture sets them before each test and
 * clears or restores them afterwards.
 */
#include "core/Random.h"
#include "core/Services.h"
#include "effects/EffectList.h"
#include "effects/ParticleLibrary.h"
#include "game/screens/scenes/LayeredAnimation.h"
#include "game/screens/scenes/SceneGallery.h"
#include "game/screens/scenes/SceneLibrary.h"
#include "game/state/GameInfo.h"
#include "gui/MessageQueue.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"
#include "script/Binding.h"
#include "script/ScriptHost.h"
#include "script/ScriptInterface.h"
#include "support/ScopedServices.h"
#include "unit/resources/ResourceTestSupport.h"
#include "unit/script/LogCapture.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Screens::LayeredAnimation;
using Screens::SceneLibrary;
using Screens::SceneObject;

// An installation folder with the scene files, the resources and the script state of a run.
class SceneFixture : public ::testing::Test {
protected:
    // The members, services_ among them, already exist when this body runs, so the services put
    // back at the end are those from before these assignments. The fixed seed gives each test the
    // same starting point for random numbers.
    SceneFixture() {
        Core::services().resources = &resources;
        Core::services().particles = &particles;
        Core::services().script = &host;
        Core::Seed(3);
        scripts = Script::MakeSceneScripts(host.State());
        library.SetScripts(scripts.get());
        Screens::SetScenes(&library);
        folder.device.SetScreenTransforms();
        // The queue outlives a single test, and several tests count its messages exactly, so
        // leftovers must go first.
        Gui::messageQueue().Clear();
        // The frame over the scene window, as every installation has it.
        folder.WritePng("frame.png", 16, 16);
        folder.Write("base.xml", R"(<Resources><Textures2D>
            <texture2D id="ANIMATION_FADE" path="frame.png"/></Textures2D></Resources>)");
        // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(resources.LoadResource("base.xml"));
    }
    ~SceneFixture() override {
        // The library is a member about to be destroyed, so the global pointer to it has to be
        // dropped first.
        Screens::SetScenes(nullptr);
        Gui::messageQueue().Clear();
    }

    // Two pictures of the scene group, declared but not uploaded.
    void Pictures() {
        // The sizes matter to the drawing test, which works out its expected positions for a 64 x
        // 32 ship.
        folder.WritePng("ship.png", 64, 32);
        folder.WritePng("sky.png", 100, 50);
        std::filesystem::create_directories(folder.Path("textures"));
        // The water picture lies on disk but is not declared in scenes.xml, and
        // UploadedScenePictures does not count it.
        folder.WritePng("textures/water.png", 32, 8);
        folder.Write("scenes.xml", R"(<Resources><Textures2D>
            <texture2D id="Ship" path="ship.png" group="Scenes" upload="false"/>
            <texture2D id="Sky" path="sky.png" group="Scenes" upload="false"/>
            </Textures2D></Resources>)");
        ASSERT_TRUE(resources.LoadResource("scenes.xml"));
    }

    // Writes both files anew and has the script load them, so the script must define whatever
    // functions the scene names. A failed ASSERT in here leaves this helper but not the calling
    // test.
    void Load(const std::string& scenes, const std::string& script) {
        folder.Write("mults.xml", "<Scenes>" + scenes + "</Scenes>");
        folder.Write("mult.lua", script);
        ASSERT_TRUE(host.RunString("LoadAnimation()"));
    }

    // Gives 0 to 2. A picture that was never declared has no entry and counts as not uploaded, so
    // tests that expect 2 must call Pictures first.
    int UploadedScenePictures() const {
        int count = 0;
        for (const char* name : {"Ship", "Sky"}) {
            const Resources::ResourceEntry* entry =
                resources.Entry(Resources::ResourceTable::Textures2D, name);
            count += entry && entry->uploaded ? 1 : 0;
        }
        return count;
    }

    // Joins the logged errors into one text, used as the failure message where a test expects a
    // clean or nearly clean log.
    std::string ErrorList() const {
        std::string text;
        for (const LogCapture::Error& e : log.Errors()) {
            text += e.title + ": " + e.detail + "\n";
        }
        return text;
    }

    // Empties the queue while reading it, so a second call returns just what was posted since the
    // first. Calling it and ignoring the result discards old messages.
    std::vector<Gui::Message> Posted() {
        std::vector<Gui::Message> messages;
        Gui::Message m;
        while (Gui::messageQueue().TakeFirst(m)) {
            messages.push_back(m);
        }
        return messages;
    }

    // Members are destroyed in reverse order: the library goes before the scripts it points at,
    // and the scripts before the host whose Lua state they were made from. Keep that order when
    // adding members.
    LogCapture log;
    ResourceFolder folder;
    Resources::ResourceManager resources;
    Effects::ParticleLibrary particles;
    Script::ScriptHost host;
    std::unique_ptr<Screens::SceneScripts> scripts;
    SceneLibrary library;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

const char* const kVoyage = R"(
  <LayerSet name="Voyage" do="VoyageFrame" reset="VoyageReset">
    <Layer name="Back">
      <Texture name="Sky" texture="#Sky"/>
      <Water name="Sea" width="300" height="100" speed="0.3"/>
      <Texture texture="#Sky"/>
    </Layer>
    <Layer name="Front">
      <Texture name="Ship" texture="#Ship"/>
      <Palm name="Palm"><stvol texture="#Ship"/>
        <List texture="#Ship" angle="40" angleVariation="10" time="2" timeVariation="0.5"/></Palm>
    </Layer>
  </LayerSet>)";

// VoyageReset creates the globals ship and clock, so it must run before VoyageFrame, which would
// otherwise fail on nil. The ship moves 40 units and turns 10 degrees per second, and the caption
// is set once the clock has passed 0.9 s.
const char* const kVoyageScript = R"(
  function AnimationInit() inits = (inits or 0) + 1 end
  function VoyageReset()
      local set = GetLayerSet("Voyage")
      ship = set:getLayer("Front"):getObject("Ship")
      ship.x, ship.y, ship.angle = 0, 50, 0
      ship.color = Color(255, 255, 255, 128)
      set:getLayer("Back").isVisible = true
      clock = 0
  end
  function VoyageFrame(dt)
      clock = clock + dt
      ship.x = ship.x + 40 * dt
      ship.angle = 10 * clock
      if clock > 0.9 then GetLayerSet("Voyage"):setText("#Arrival") end
  end)";

} // namespace

TEST_F(SceneFixture, ObjectsFollowTheirScriptOverSteppedTimeAndMoveOnTheirOwn) {
    Pictures();
    Load(kVoyage, kVoyageScript);
    ASSERT_EQ(library.Count(), 1u);
    Screens::Scene* scene = library.Find("Voyage");
    ASSERT_NE(scene, nullptr);
    // The unnamed texture element is skipped.
    EXPECT_EQ(scene->FindLayer("Back")->Objects().size(), 2u);

    LayeredAnimation widget("Animation", &library, nullptr);
    widget.AcceptMessage(Gui::Message("Play", std::string("Voyage")));
    widget.AcceptMessage(Gui::Message("UploadResources"));
    // Ten steps of 0.1 s make one second, so x becomes 40 * 1 = 40 and the angle 10 * 1 = 10. The
    // comparisons allow a small error because the steps are summed in floating point.
    for (int frame = 0; frame < 10; ++frame) {
        widget.Advance(0.1f);
    }
    SceneObject* ship = scene->FindLayer("Front")->FindObject("Ship");
    EXPECT_NEAR(ship->x, 40.0f, 1e-3f);
    EXPECT_NEAR(ship->angle, 10.0f, 1e-3f);
    EXPECT_EQ(ship->color.a, 128);
    EXPECT_EQ(scene->Caption(), "#Arrival");

    // The water's phase advanced by its speed and wrapped at 1.
    auto* sea = static_cast<Screens::WaterObject*>(scene->FindLayer("Back")->FindObject("Sea"));
    EXPECT_NEAR(sea->Phase(), 0.3f, 1e-4f);
    // Thirty more steps bring the total to 4 s, and 4 * 0.3 = 1.2. The tolerance is wider than
    // before because more rounding has added up.
    for (int frame = 0; frame < 30; ++frame) {
        widget.Advance(0.1f);
    }
    EXPECT_NEAR(sea->Phase(), 0.2f, 1e-3f); // 1.2 wrapped

    // A leaf swings about its angle: after a full swing its target flipped side.
    auto* palm = static_cast<Screens::PalmObject*>(scene->FindLayer("Front")->FindObject("Palm"));
    // This is a reference into the live palm, so the checks below see the leaf change as the
    // widget advances.
    const Screens::PalmObject::Leaf& leaf = palm->Leaves().at(0);
    EXPECT_GE(leaf.Current(), 30.0f);
    EXPECT_LE(leaf.Current(), 50.0f);
    // Copied by value, since leaf.direction itself changes during the loop.
    const float direction = leaf.direction;
    // Stops at the first flip and waits at most another 20 * 0.1 = 2 s. If no flip came, the loop
    // would still end and the next check would fail.
    for (int step = 0; step < 20 && leaf.direction == direction; ++step) {
        widget.Advance(0.1f);
    }
    EXPECT_EQ(leaf.direction, -direction);
    EXPECT_GE(leaf.rate, 1.5f);
    EXPECT_LT(leaf.rate, 2.5f);

    // "Reset" puts the script's objects back; "Active" 0 freezes the scene.
    widget.AcceptMessage(Gui::Message("Reset"));
    EXPECT_EQ(ship->x, 0.0f);
    widget.AcceptMessage(Gui::Message("Active", 0));
    // A running scene would move the ship by 40 * 0.5 = 20 here, so an x still at 0 shows that the
    // frame function was not called.
    widget.Advance(0.5f);
    EXPECT_EQ(ship->x, 0.0f);
    EXPECT_TRUE(log.Errors().empty()) << ErrorList();
}

TEST_F(SceneFixture, ScenePicturesAreUploadedWithTheSceneAndReleasedWhenItEnds) {
    Pictures();
    Load(kVoyage, kVoyageScript);
    LayeredAnimation widget("Animation", &library, nullptr);
    widget.AcceptMessage(Gui::Message("Play", std::string("Voyage")));
    // "Play" alone uploads nothing; the pictures wait for the separate message.
    EXPECT_EQ(UploadedScenePictures(), 0);
    widget.AcceptMessage(Gui::Message("UploadResources"));
    EXPECT_EQ(UploadedScenePictures(), 2);
    const size_t created = folder.device.createdTextures.size();
    // A lower bound, because the device may create textures other than the two scene pictures.
    EXPECT_GE(created, 2u);

    widget.AcceptMessage(Gui::Message("Stop"));
    EXPECT_EQ(UploadedScenePictures(), 0);
    EXPECT_EQ(widget.Current(), nullptr);
    EXPECT_GE(folder.device.releasedTextures.size(), 2u);
    // Ending the scene posts exactly one message, sent under the widget's own name.
    std::vector<Gui::Message> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].Is("Animation", "End"));

    // Playing another scene gives the first one's pictures back too.
    widget.AcceptMessage(Gui::Message("Play", std::string("Voyage")));
    widget.AcceptMessage(Gui::Message("UploadResources"));
    EXPECT_EQ(UploadedScenePictures(), 2);
    // No scene of this name is loaded, so the widget ends up with no current scene, yet the
    // pictures of the one it left must still be released.
    widget.AcceptMessage(Gui::Message("Play", std::string("Nowhere")));
    EXPECT_EQ(UploadedScenePictures(), 0);
    EXPECT_EQ(widget.Current(), nullptr);
}

TEST_F(SceneFixture, DrawingStaysInsideTheSceneWindowAndTurnsAboutThePivot) {
    Pictures();
    Load(kVoyage, kVoyageScript);
    LayeredAnimation widget("Animation", &library, nullptr);
    // Widget y counts down from the top of the 600-row screen and viewport y counts up from the
    // bottom, so 530 is expected as 600 - 1 - 530 = 69.
    widget.SetAbsolute(145, 530);
    widget.AcceptMessage(Gui::Message("Play", std::string("Voyage")));
    widget.AcceptMessage(Gui::Message("UploadResources"));
    // Drops what was recorded so far, so that the front record below is the first draw made by
    // Draw.
    folder.device.ClearRecords();
    widget.Draw();
    ASSERT_FALSE(folder.device.draws.empty());
    const auto& first = folder.device.draws.front();
    EXPECT_EQ(first.viewportX, 145);
    // The window's top row is the row at y, as for the frame drawn from y - 424 upwards.
    EXPECT_EQ(first.viewportY, 600 - 1 - 530);
    EXPECT_EQ(first.viewportW, LayeredAnimation::kWindowWidth);
    EXPECT_EQ(first.viewportH, LayeredAnimation::kWindowHeight);

    // A 64 x 32 picture at (100, 60), scale 2, pivot 10 units right of its centre, turned by
    // 90 degrees: its centre swings round to 20 units straight above or below the pivot.
    Render::PaddedTexture* ship = resources.FindTexture2D("Ship");
    ASSERT_NE(ship, nullptr);
    // Corners 0 and 3 lie diagonally opposite, so their midpoint is the quad's centre however far
    // it is turned.
    auto centreOfLastDraw = [&](float& cx, float& cy) {
        const auto& draw = folder.device.draws.back();
        float x0, y0, x3, y3;
        draw.Placed(0, x0, y0);
        draw.Placed(3, x3, y3);
        // The image fills the quad's lower-left corner (the picture is unpadded here).
        cx = (x0 + x3) / 2;
        cy = (y0 + y3) / 2;
    };
    float cx, cy, mx, my;
    // Draws the same picture plain and then mirrored, each time from fresh transforms, and keeps
    // the two centres apart for comparison.
    for (bool mirrored : {false, true}) {
        folder.device.ClearRecords();
        folder.device.SetScreenTransforms();
        Screens::DrawScenePicture(folder.device, ship, 100, 60, 2, 90, 10, 0, mirrored, false, 0, 0);
        centreOfLastDraw(mirrored ? mx : cx, mirrored ? my : cy);
    }
    // The pivot lies 10 * 2 = 20 units right of (100, 60), at (120, 60). After a quarter turn the
    // centre shares the pivot's x and is 20 away in y; the absolute value accepts either direction
    // of turn.
    EXPECT_NEAR(cx, 120.0f, 0.6f);
    EXPECT_NEAR(std::fabs(cy - 60.0f), 20.0f, 0.6f);
    // Mirrored, the picture stays where it was.
    EXPECT_NEAR(mx, cx, 0.6f);
    EXPECT_NEAR(my, cy, 0.6f);
}

TEST_F(SceneFixture, TextureCommandsSwitchBlendingAndMirrorForGood) {
    Pictures();
    Load(kVoyage, kVoyageScript);
    auto* ship =
        static_cast<Screens::TextureObject*>(library.Find("Voyage")->FindLayer("Front")->FindObject("Ship"));
    // No widget is playing here, so the object's picture has to be uploaded by hand before it can
    // be drawn.
    ship->UploadResources("Voyage");
    struct Case {
        std::vector<std::string> commands;
        bool additive, mirrorH, mirrorV;
    };
    // The rows run in order on one object and build on each other. "Alpha" undoes "Additive" but
    // leaves mirroring alone, and the unknown command changes nothing, so the last row still
    // expects both mirrors set by the row before it.
    const Case cases[] = {
        {{"Additive"}, true, false, false},
        {{"Additive", "Alpha"}, false, false, false},
        {{"WrapH", "WrapV", "Alpha"}, false, true, true},
        {{"Unknown"}, false, true, true},
    };
    for (const Case& c : cases) {
        for (const std::string& command : c.commands) {
            ship->Do(command);
        }
        folder.device.ClearRecords();
        ship->Draw(folder.device);
        ASSERT_EQ(folder.device.draws.size(), 1u);
        EXPECT_EQ(folder.device.draws[0].blendMode,
                  c.additive ? Render::kBlendAdditive : Render::kBlendNormal);
        EXPECT_EQ(ship->MirroredH(), c.mirrorH);
        EXPECT_EQ(ship->MirroredV(), c.mirrorV);
    }
    // Drawing leaves ordinary blending behind for whatever comes next.
    ship->Do("Additive");
    ship->Draw(folder.device);
    Render::PaddedTexture* sky = resources.FindTexture2D("Sky");
    ASSERT_NE(sky, nullptr);
    // Removes the additive draw from the record, so draws[0] is the plain picture. That call names
    // no blend mode and therefore shows the one left behind.
    folder.device.ClearRecords();
    Screens::DrawScenePicture(folder.device, ship->Picture().Get(), 0, 0, 1, 0, 0, 0, false, false, 0, 0);
    ASSERT_EQ(folder.device.draws.size(), 1u);
    EXPECT_EQ(folder.device.draws[0].blendMode, Render::kBlendNormal);
}

TEST_F(SceneFixture, MissingPicturesAndEffectsAreLeftOutAndLoggedOnce) {
    // Ghost asks for a texture nobody declared and Spark for an effect that does not exist, while
    // Box has no texture at all, just a size.
    Load(R"(<LayerSet name="Bare" do="" reset="">
        <Layer name="L"><Texture name="Ghost" texture="#Nothing"/><Effect name="Spark">NoSuchEffect</Effect>
        <Texture name="Box" width="20" height="10"/></Layer></LayerSet>)",
         "function AnimationInit() end");
    LayeredAnimation widget("Animation", &library, nullptr);
    widget.AcceptMessage(Gui::Message("Play", std::string("Bare")));
    widget.AcceptMessage(Gui::Message("UploadResources"));
    // Releasing and uploading again makes the widget look for the missing items a second time,
    // which must not log them again.
    widget.AcceptMessage(Gui::Message("ReleaseResources"));
    widget.AcceptMessage(Gui::Message("UploadResources"));
    folder.device.ClearRecords();
    widget.Advance(0.1f);
    widget.Draw();
    // Only the plain rectangle is drawn, then the window's frame.
    EXPECT_EQ(folder.device.draws.size(), 2u);
    // Each comparison adds 0 or 1, so these count the errors that match in both title and detail.
    // Errors of other kinds are ignored.
    int texture = 0, effect = 0;
    for (const LogCapture::Error& e : log.Errors()) {
        texture += e.title == "Scene texture missing" && e.detail.find("#Nothing") != std::string::npos;
        effect += e.title == "Scene effect missing" && e.detail.find("NoSuchEffect") != std::string::npos;
    }
    EXPECT_EQ(texture, 1);
    EXPECT_EQ(effect, 1);
    EXPECT_NE(widget.Current(), nullptr); // the scene plays on
}

TEST_F(SceneFixture, AFailingFrameFunctionIsLoggedOnceAndEndsTheScene) {
    Pictures();
    Load(kVoyage, R"(
        function AnimationInit() end
        function VoyageReset() end
        function VoyageFrame(dt) error("the sea is gone") end)");
    LayeredAnimation widget("Animation", &library, nullptr);
    widget.AcceptMessage(Gui::Message("Play", std::string("Voyage")));
    widget.AcceptMessage(Gui::Message("UploadResources"));
    // The first step already fails and ends the scene. The other four check that a widget without
    // a scene neither logs nor posts again.
    for (int frame = 0; frame < 5; ++frame) {
        widget.Advance(0.1f);
    }
    std::vector<LogCapture::Error> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u) << ErrorList();
    EXPECT_EQ(errors[0].title, "LUA Error calling [VoyageFrame]");
    EXPECT_NE(errors[0].detail.find("the sea is gone"), std::string::npos);
    EXPECT_EQ(widget.Current(), nullptr);
    EXPECT_EQ(UploadedScenePictures(), 0);
    std::vector<Gui::Message> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].Is("Animation", "End"));
}

TEST_F(SceneFixture, ScriptAsksForTheEndFromInsideItsFrame) {
    // The script stops its own widget while that widget is still inside Advance, so the scene has
    // to end cleanly with its frame function on the call stack.
    Load(kVoyage, R"(
        function AnimationInit() end
        function VoyageReset() end
        function VoyageFrame(dt) widget:AcceptMessage(Message("Stop")) end)");
    LayeredAnimation widget("Animation", &library, nullptr);
    // Lua looks up the global when VoyageFrame runs, so setting it after Load is early enough, as
    // long as it happens before the first Advance. The cast hands it over as the base type
    // Gui::Widget.
    Script::SetGlobal(host.State(), "widget", static_cast<Gui::Widget*>(&widget));
    widget.AcceptMessage(Gui::Message("Play", std::string("Voyage")));
    widget.Advance(0.1f);
    EXPECT_EQ(widget.Current(), nullptr);
    EXPECT_EQ(Posted().size(), 1u);
    EXPECT_TRUE(log.Errors().empty()) << ErrorList();
}

TEST_F(SceneFixture, ADamagedSceneFileLeavesNoScenesAndAnEmptyGallery) {
    Load(kVoyage, kVoyageScript);
    ASSERT_EQ(library.Count(), 1u);
    // The XML breaks off inside a layer. Loading it raises no script error, but the scene loaded
    // before is not kept: the count falls from 1 to 0.
    folder.Write("mults.xml", "<Scenes><LayerSet name=\"Voyage\"><Layer>");
    ASSERT_TRUE(host.RunString("LoadAnimation()"));
    EXPECT_EQ(library.Count(), 0u);
    bool logged = false;
    for (const LogCapture::Error& e : log.Errors()) {
        logged = logged || e.title == "Scene file load error";
    }
    EXPECT_TRUE(logged);

    Game::GameInfo info;
    ASSERT_TRUE(info.AddNewPlayer("Ann"));
    info.SetActivePlayer("Ann");
    info.FirstMultIsShow();
    Screens::SceneGallery gallery("Scenes", &info, &library, nullptr);
    // With an empty library no item may be offered, whatever the player's progress.
    for (int i = 0; i < Screens::SceneGallery::kItems; ++i) {
        EXPECT_FALSE(gallery.Listed(i));
        EXPECT_FALSE(gallery.Playable(i));
    }
    folder.device.ClearRecords();
    gallery.Draw();
    EXPECT_TRUE(folder.device.draws.empty());
}

TEST_F(SceneFixture, TheGalleryLocksScenesOfCountriesNotYetLeft) {
    // Gives every gallery item an empty scene of its own name, so what is locked depends on the
    // player's progress and not on missing scenes.
    std::string all;
    for (int i = 0; i < Screens::SceneGallery::kItems; ++i) {
        all += std::string("<LayerSet name=\"") + Screens::SceneGallery::SceneName(i) + "\"/>";
    }
    Load(all, "function AnimationInit() end");
    Game::GameInfo info;
    ASSERT_TRUE(info.AddNewPlayer("Ann"));
    info.SetActivePlayer("Ann");
    Screens::SceneGallery gallery("Scenes", &info, &library, nullptr);

    struct Case {
        bool openingSeen;
        int cycle, maxStage, unlocked;
    };
    // In the first cycle the count is one for the opening plus one for each country already left:
    // maxStage 3 gives 1 + 2 = 3. An unseen opening keeps the count at 0 even in the third cycle.
    const Case cases[] = {
        {false, 1, 1, 0},                  // the opening not yet seen: nothing to replay
        {false, 3, 7, 0}, {true, 1, 1, 1}, // the opening only
        {true, 1, 3, 3},                   // the opening, Phoenicia and Babylon
        {true, 2, 1, 8},                   // the voyage went round: everything
    };
    for (const Case& c : cases) {
        // All three values are set in each row, so no row depends on the one before. The gallery
        // is not rebuilt, so it must answer from the profile as it stands.
        info.ActiveProfile().firstMultIsShow = c.openingSeen;
        info.SetCycle(c.cycle);
        info.ActiveProfile().maxStage = c.maxStage;
        EXPECT_EQ(gallery.UnlockedCount(), c.unlocked) << c.cycle << " " << c.maxStage;
    }

    // maxStage 3: the third country's row answers 0 once its highlight has fully risen.
    info.ActiveProfile().firstMultIsShow = true;
    info.SetCycle(1);
    info.ActiveProfile().maxStage = 3;
    // Discards anything posted so far, so the counts below cover just the clicks.
    Posted();
    gallery.Click(3);
    // A highlight of 0.5 after 0.25 s means a full rise takes 0.5 s, so the press is due with the
    // second step and not before.
    gallery.Advance(0.25f);
    EXPECT_TRUE(Posted().empty()); // the highlight is still rising
    EXPECT_NEAR(gallery.Highlight(3), 0.5f, 1e-5f);
    EXPECT_NEAR(gallery.Highlight(0), 0.5f, 1e-5f);
    gallery.Advance(0.25f);
    std::vector<Gui::Message> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].Is("Egypt", "press"));
    EXPECT_EQ(posted[0].IntegerParam(), 0);

    // With maxStage 3 the unlocked items are 0, 1 and 2. Item 2 therefore answers 1, where the
    // locked item 3 answered 0. Five steps of 0.1 s cover the 0.5 s rise.
    gallery.Click(2);
    for (int frame = 0; frame < 5; ++frame) {
        gallery.Advance(0.1f);
    }
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].Is("Babylon", "press"));
    EXPECT_EQ(posted[0].IntegerParam(), 1);
}

TEST_F(SceneFixture, AScenesRandomNumbersLeaveTheGamesSequenceAlone) {
    Pictures();
    Load(kVoyage, kVoyageScript);
    LayeredAnimation widget("Animation", &library, nullptr);
    // Seeded after loading, so that the state noted next is affected by nothing but playing the
    // scene.
    Core::Seed(42);
    const uint32_t before = Core::Rng().State();
    widget.AcceptMessage(Gui::Message("Play", std::string("Voyage")));
    auto* palm =
        static_cast<Screens::PalmObject*>(library.Find("Voyage")->FindLayer("Front")->FindObject("Palm"));
    const float firstTarget = palm->Leaves().at(0).to;
    for (int frame = 0; frame < 40; ++frame) {
        widget.Advance(0.1f); // the leaf swings several times, drawing new angles
    }
    // Shows that the leaf really did draw new random angles. Without this, an unchanged game
    // sequence would prove nothing.
    EXPECT_NE(palm->Leaves().at(0).to, firstTarget);
    EXPECT_EQ(Core::Rng().State(), before);
}
