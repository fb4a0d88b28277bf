#include "game/screens/shield/Shield.h"

#include "../../gui/GuiFixture.h"
#include "core/Log.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"
#include "sound/SoundSystem.h"
#include "support/RecordingAudioBackend.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using Screens::PolygonContains;
using Screens::Shield;
using Screens::ShieldPoint;

namespace {

// A shield built in an empty game folder (none of its data files), a player at a chosen
// progress, and a sound system that remembers which samples were asked for.
class ShieldScreen : public GuiFixture {
protected:
    ShieldScreen() : folder(dir.Path()) {
        auto backend = std::make_unique<Sound::RecordingAudioBackend>();
        recording = backend.get();
        sound = std::make_unique<Sound::SoundSystem>(std::move(backend));
        std::filesystem::create_directory(dir / "sound");
        for (int i = 0; i <= Shield::kSlots; ++i) {
            const std::string name = "ArtefactSound" + std::to_string(i);
            TestSupport::WriteFile(dir / ("sound/" + name + ".wav"), "");
            sound->RegisterSample(name, name + ".wav", 4);
        }
        Core::services().sound = sound.get();
        Core::services().gameInfo = &info;
        info.AddNewPlayer("A");
        log.Open(dir / "log.htm", true);
        Core::services().log = &log;
    }
    ~ShieldScreen() override { shield.reset(); }

    void Build(int maxStage, int cycle) {
        info.ActiveProfile().maxStage = maxStage;
        info.ActiveProfile().cycle = cycle;
        shield = std::make_unique<Shield>("Shield", controllers);
        shield->AcceptMessage(Gui::Message("Reset"));
    }
    // Frames of the controllers, `dt` each, for `seconds` in all.
    void Run(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - dt / 2; t += dt) {
            if (controllers.IsDirty()) {
                controllers.Commit();
            }
            controllers.Update(dt);
        }
    }
    // The samples asked for so far, by name, taken from the record.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const Sound::RecordingAudioBackend::ChannelRecord& c : recording->channels) {
            const std::string& path = recording->samples[size_t(c.sample) - 1].path;
            const size_t slash = path.find_last_of('/');
            out.push_back(path.substr(slash + 1, path.size() - slash - 5));
        }
        recording->channels.clear();
        return out;
    }
    void Accept(int n) {
        Gui::Message m("AcceptArtefact");
        m.Variables().SetInt("ArtNumber", n);
        shield->AcceptMessage(m);
    }
    // A point well inside a slot's hit polygon (its vertices' mean).
    Core::Point Inside(int slot) const {
        const std::vector<ShieldPoint>& polygon = shield->SlotAt(slot).polygon;
        float x = 0, y = 0;
        for (const ShieldPoint& p : polygon) {
            x += p.x / float(polygon.size());
            y += p.y / float(polygon.size());
        }
        return Core::Point(int(x), int(y));
    }
    int PlacedCount() const {
        int n = 0;
        for (int i = 0; i < Shield::kSlots; ++i) {
            n += shield->SlotAt(i).placed;
        }
        return n;
    }

    TestSupport::TempDir dir;
    TestSupport::ScopedCurrentFolder folder;
    Core::Log log;
    Sound::RecordingAudioBackend* recording = nullptr;
    std::unique_ptr<Sound::SoundSystem> sound;
    Game::GameInfo info;
    std::unique_ptr<Shield> shield;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

TEST(ShieldPolygon, ContainsFollowsTheTriangleAreas) {
    const std::vector<ShieldPoint> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {{50, 50, true},   {1, 99, true},    {100, 50, true},
                 {101, 50, false}, {-20, 50, false}, {50, 150, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PolygonContains(square, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    // Fewer than three points hold nothing, not even their own points.
    EXPECT_FALSE(PolygonContains({{0, 0}, {100, 0}}, 50, 0));
    EXPECT_FALSE(PolygonContains({}, 0, 0));
}

TEST_F(ShieldScreen, ResetPlacesTheArtefactsTheProfileHasEarned) {
    struct Case {
        int maxStage, cycle, placed;
    } cases[] = {{1, 1, 0}, {4, 1, 3}, {8, 1, 7}, {1, 2, 7}, {3, 3, 7}};
    for (const Case& c : cases) {
        Build(c.maxStage, c.cycle);
        EXPECT_EQ(PlacedCount(), c.placed) << c.maxStage << " cycle " << c.cycle;
        for (int i = 0; i < Shield::kSlots; ++i) {
            const Shield::Slot& slot = shield->SlotAt(i);
            EXPECT_EQ(slot.placed, i < c.placed);
            EXPECT_EQ(slot.gemAlpha, i < c.placed ? 255.0f : 0.0f);
            EXPECT_EQ(slot.alpha, 128.0f);
            EXPECT_EQ(slot.scale, 0.25f);
            EXPECT_EQ(slot.x, slot.home.x);
        }
    }
}

TEST_F(ShieldScreen, ThePointerOverAnArtefactPlaysItsSoundOnce) {
    Build(4, 1); // Gold, Sky and Sun placed
    shield->MouseMove(Inside(0));
    EXPECT_EQ(shield->HoveredSlot(), 0);
    shield->MouseMove(Inside(1));
    shield->MouseMove(Inside(1));
    EXPECT_EQ(shield->HoveredSlot(), 1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"ArtefactSound1", "ArtefactSound2"}));

    shield->MouseMove(Core::Point(5, 5)); // off every artefact
    EXPECT_EQ(shield->HoveredSlot(), -1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"ArtefactSound0"}));

    shield->MouseMove(Inside(5)); // Grass is not earned yet
    EXPECT_EQ(shield->HoveredSlot(), -1);
    EXPECT_TRUE(Played().empty());

    // The hovered artefact's panel fades in while the pointer stays and out when it leaves.
    shield->MouseMove(Inside(2));
    Run(1.2f);
    EXPECT_EQ(shield->ShownSlot(), 2);
    EXPECT_EQ(shield->PanelAlpha(), 255.0f);
    shield->MouseMove(Core::Point(5, 5));
    Run(0.3f);
    EXPECT_EQ(shield->ShownSlot(), -1);
    EXPECT_EQ(shield->PanelAlpha(), 0.0f);
}

TEST_F(ShieldScreen, AnArtefactInHandIsSetByAPress) {
    Build(2, 1);
    shield->AcceptMessage(Gui::Message("SetTakedArtefact", 3));
    EXPECT_EQ(shield->TakenSlot(), 3);
    shield->MouseMove(Inside(0)); // pointing is off while an artefact is carried
    EXPECT_EQ(shield->HoveredSlot(), -1);
    EXPECT_TRUE(Played().empty());

    EXPECT_FALSE(shield->MouseDown(Inside(3))); // the press is never taken
    EXPECT_EQ(shield->TakenSlot(), -1);
    EXPECT_TRUE(shield->SlotAt(3).placed);
    EXPECT_EQ(shield->ShownSlot(), 3);
    EXPECT_EQ(shield->PanelAlpha(), 255.0f);
    EXPECT_EQ(shield->HoveredSlot(), 3); // the move after the press finds the new artefact
    EXPECT_EQ(Drain(), (std::vector<std::string>{"Shield:Placed:3"}));

    // A taken slot outside the shield is refused.
    shield->AcceptMessage(Gui::Message("SetTakedArtefact", 9));
    EXPECT_EQ(shield->TakenSlot(), -1);
}

TEST_F(ShieldScreen, TheAcceptanceLightsTheGemAndHandsTheArtefactOver) {
    Build(4, 1);
    info.SetNeedCollectArtefact(true);
    shield->SlotAt(2).gemAlpha = 0; // the field hands over Sun, the newest artefact
    Accept(2);
    EXPECT_EQ(Played(), (std::vector<std::string>{"ArtefactSound3"}));
    EXPECT_EQ(shield->AcceptedSlot(), 2);

    Run(4.68f);
    EXPECT_NEAR(shield->SlotAt(2).gemAlpha, 127.5f, 1.0f);
    EXPECT_EQ(shield->AcceptedSlot(), 2);
    EXPECT_TRUE(Drain().empty());

    Run(4.68f);
    EXPECT_EQ(shield->SlotAt(2).gemAlpha, 255.0f);
    EXPECT_EQ(shield->AcceptedSlot(), -1);
    EXPECT_FALSE(info.NeedCollectArtefact());
    EXPECT_EQ(Drain(), (std::vector<std::string>{"Shield:Accepted:2"}));
    EXPECT_FALSE(shield->WonderOn()); // only the last country's artefact starts the wonder

    // A number without an artefact is logged and changes nothing.
    Accept(7);
    EXPECT_EQ(shield->AcceptedSlot(), -1);
    EXPECT_TRUE(Played().empty());
    log.Close();
    EXPECT_NE(TestSupport::ReadFile(dir / "log.htm").find("there is no artefact 7"), std::string::npos);
}

TEST_F(ShieldScreen, TheLastArtefactStartsTheWonderOnlyInTheSecondCycle) {
    for (int cycle : {2, 3}) {
        Build(1, cycle);
        Accept(6);
        Run(4.6f);
        EXPECT_FALSE(shield->WonderOn());
        Run(0.2f);
        EXPECT_EQ(shield->WonderOn(), cycle == 2) << "cycle " << cycle;
    }
}

TEST_F(ShieldScreen, TheTestFlightSettlesTheArtefactAndLightsItsGem) {
    Build(1, 1);
    shield->AcceptMessage(Gui::Message("Test"));
    EXPECT_TRUE(shield->SlotAt(0).placed);
    EXPECT_EQ(shield->SlotAt(0).scale, 1.0f);
    Run(1.0f);
    EXPECT_FALSE(shield->PointingEnabled());
    EXPECT_LT(shield->FlashAlpha(), 1.0f);
    Run(4.0f); // the flight is over: the gem lights over one second
    EXPECT_NEAR(shield->SlotAt(0).scale, 0.25f, 1e-3f);
    Run(1.1f);
    EXPECT_TRUE(shield->PointingEnabled());
    EXPECT_EQ(shield->SlotAt(0).gemAlpha, 255.0f);
    EXPECT_NEAR(shield->SlotAt(0).alpha, 128.0f, 1.0f);
    EXPECT_EQ(shield->SlotAt(0).x, shield->SlotAt(0).home.x);
}

TEST_F(ShieldScreen, WithoutItsDataFilesTheShieldLogsAndStillWorks) {
    Build(3, 1);
    Run(2.0f);
    EXPECT_TRUE(shield->LightPaths().empty());
    shield->MouseMove(Inside(1));
    EXPECT_EQ(shield->HoveredSlot(), 1);
    log.Close();
    const std::string text = TestSupport::ReadFile(dir / "log.htm");
    for (const char* file : {"artTexts.xml", "ShieldData.xml", "RayGem.xml"}) {
        EXPECT_NE(text.find(file), std::string::npos) << file;
    }
}

TEST_F(ShieldScreen, ALightPathOfAnArtefactNotEarnedNeverRuns) {
    TestSupport::WriteFile(dir / "ShieldData.xml", R"(<ShieldData><Artefact><GemLightPaths>
  <Path number="0"><Point x="100" y="100"/><Point x="160" y="100"/><Point x="160" y="160"/></Path>
  <Path number="5"><Point x="300" y="300"/><Point x="360" y="300"/></Path>
</GemLightPaths></Artefact></ShieldData>)");
    Build(2, 1); // only Gold is earned
    ASSERT_EQ(shield->LightPaths().size(), 2u);
    bool goldRan = false;
    for (int frame = 0; frame < 40000 && !goldRan; ++frame) {
        Run(0.05f, 0.05f);
        goldRan = shield->LightPaths()[0].running;
        ASSERT_FALSE(shield->LightPaths()[1].running);
    }
    EXPECT_TRUE(goldRan);
}

} // namespace
