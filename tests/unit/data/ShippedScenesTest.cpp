// The game's story scenes, read from the built installation through the game's loaders and
// played to their end with the shipped scripts: every scene the gallery lists exists, finds
// all its pictures and effects, runs without a script error for a short story's length, and
// gives its pictures back when it ends. The generated scenes' resource file is the shipped one.
#include "assetgen/Generator.h"
#include "core/Random.h"
#include "core/Services.h"
#include "effects/ParticleLibrary.h"
#include "game/screens/scenes/LayeredAnimation.h"
#include "game/screens/scenes/SceneGallery.h"
#include "game/screens/scenes/SceneLibrary.h"
#include "resources/ResourceManager.h"
#include "script/ScriptHost.h"
#include "script/ScriptInterface.h"
#include "support/RecordingRenderDevice.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"
#include "unit/script/LogCapture.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

namespace {

class ShippedScenes : public ::testing::Test {
protected:
    ShippedScenes() : folder(ZEPHYRA_GAME_DIR) {
        Core::services().renderDevice = &device;
        Core::services().resources = &resources;
        Core::services().particles = &particles;
        Core::services().script = &host;
        device.CreateDevice(true);
        device.SetScreenTransforms();
        Core::Seed(7);
        EXPECT_TRUE(particles.LoadParticles("Particles.xml"));
        EXPECT_TRUE(particles.LoadEffects("Effects.xml"));
        EXPECT_TRUE(resources.LoadResource("resources\\scenes.xml"));
        scripts = Script::MakeSceneScripts(host.State());
        library.SetScripts(scripts.get());
        Screens::SetScenes(&library);
        // The screen that shows a scene ends it; here the test only counts the ends.
        EXPECT_TRUE(host.RunString("ends = 0 function EndScene() ends = ends + 1 end"));
        EXPECT_TRUE(host.RunString("LoadAnimation()"));
    }
    ~ShippedScenes() override { Screens::SetScenes(nullptr); }

    int Ends() {
        lua_getglobal(host.State(), "ends");
        const int n = int(lua_tonumber(host.State(), -1));
        lua_pop(host.State(), 1);
        return n;
    }

    int UploadedSceneGroup() const {
        int count = 0;
        const std::string text = TestSupport::ReadFile("resources/scenes.xml");
        for (size_t at = text.find("id=\""); at != std::string::npos; at = text.find("id=\"", at + 1)) {
            const std::string id = text.substr(at + 4, text.find('"', at + 4) - at - 4);
            const Resources::ResourceEntry* e = resources.Entry(Resources::ResourceTable::Textures2D, id);
            count += e && e->group == "Scenes" && e->uploaded ? 1 : 0;
        }
        return count;
    }

    TestSupport::ScopedCurrentFolder folder;
    LogCapture log;
    Render::RecordingRenderDevice device;
    Resources::ResourceManager resources;
    Effects::ParticleLibrary particles;
    Script::ScriptHost host;
    std::unique_ptr<Screens::SceneScripts> scripts;
    Screens::SceneLibrary library;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

} // namespace

TEST_F(ShippedScenes, EveryGalleryScenePlaysToItsEndAndGivesItsPicturesBack) {
    ASSERT_EQ(library.Count(), size_t(Screens::SceneGallery::kItems));
    Screens::LayeredAnimation widget("Animation", &library, nullptr);
    widget.SetAbsolute(145, 530);
    for (int item = 0; item < Screens::SceneGallery::kItems; ++item) {
        const std::string name = Screens::SceneGallery::SceneName(item);
        ASSERT_NE(library.Find(name), nullptr) << name;
        const int endsBefore = Ends();
        widget.AcceptMessage(Gui::Message("Play", name));
        widget.AcceptMessage(Gui::Message("UploadResources"));
        EXPECT_GE(UploadedSceneGroup(), 5) << name; // sky, coast, clouds, gulls, ship at least
        float t = 0;
        while (Ends() == endsBefore && t < 40) {
            widget.Advance(0.05f);
            t += 0.05f;
            if (int(t * 20) % 40 == 0) {
                widget.Draw(); // a frame now and then, to meet every object drawn
                device.ClearRecords();
            }
        }
        EXPECT_GE(t, 15.0f) << name;
        EXPECT_LE(t, 30.0f) << name;
        EXPECT_FALSE(library.Find(name)->Caption().empty()) << name;
        widget.AcceptMessage(Gui::Message("Stop"));
        EXPECT_EQ(UploadedSceneGroup(), 0) << name;
    }
    for (const LogCapture::Error& e : log.Errors()) {
        ADD_FAILURE() << e.title << ": " << e.detail;
    }
}

TEST(SceneArt, ResourceFileMatchesTheGenerator) {
    EXPECT_EQ(TestSupport::ReadFile(std::string(ZEPHYRA_SOURCE_DIR) + "/data/resources/scenes.xml"),
              AssetGen::SceneResourceText())
        << "regenerate data/resources/scenes.xml with: zephyra_assetgen - scene-resource-file";
}
