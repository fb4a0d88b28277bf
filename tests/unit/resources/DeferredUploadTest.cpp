// Pictures declared with deferred="true" reach the device when they are first drawn, not when
// their resource file is read.
#include "ResourceTestSupport.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"
#include "support/ScopedServices.h"

#include <gtest/gtest.h>

namespace {

struct DeferredUploadTest : ::testing::Test {
    LogText log;
    ResourceFolder folder;
    Resources::ResourceManager resources;
    // Last: the services are put back before the resources go.
    TestSupport::ScopedServices services_;

    DeferredUploadTest() { Core::services().resources = &resources; }

    void Load() {
        folder.WritePng("panel.png", 12, 10, 0x00FF00);
        folder.WritePng("now.png", 4, 4);
        folder.Write("res.xml", R"(<Resources><Textures2D>
              <texture2D id="Panel" path="panel.png" group="Dialogs" deferred="true"/>
              <texture2D id="Other" path="panel.png" group="Dialogs" deferred="true"/>
              <texture2D id="Now" path="now.png"/>
              <texture2D id="Later" path="now.png" upload="false" deferred="true"/>
            </Textures2D></Resources>)");
        ASSERT_TRUE(resources.LoadResource("res.xml"));
    }
    bool Uploaded(const std::string& name) const {
        return resources.Entry(Resources::ResourceTable::Textures2D, name)->uploaded;
    }
};

} // namespace

TEST_F(DeferredUploadTest, APictureIsUploadedAtItsFirstDrawOnly) {
    Load();
    ASSERT_EQ(folder.device.createdTextures.size(), 1u) << "only the picture without deferral";
    Render::PaddedTexture* panel = resources.FindTexture2D("Panel");
    EXPECT_EQ(panel->imageWidth, 12) << "sizes are known before";
    EXPECT_FALSE(Uploaded("Panel"));

    folder.device.BindTexture(*panel);
    folder.device.DrawQuad(0, 0, 12, 10);
    EXPECT_TRUE(Uploaded("Panel"));
    ASSERT_EQ(folder.device.createdTextures.size(), 2u);
    EXPECT_NE(panel->handle, 0u);
    // The quad was drawn with the new texture, from the decoded pixels (green).
    ASSERT_EQ(folder.device.draws.size(), 1u);
    EXPECT_EQ(folder.device.draws[0].textureHandle, panel->handle);
    EXPECT_EQ(folder.device.uploadedPixels[1][1], 0xFF);

    folder.device.BindTexture(*panel);
    folder.device.DrawQuad(0, 0, 12, 10);
    EXPECT_EQ(folder.device.createdTextures.size(), 2u) << "uploaded once";
    EXPECT_FALSE(Uploaded("Other"));

    // Not asked to be uploaded at all: deferral does not change that.
    folder.device.BindTexture(*resources.FindTexture2D("Later"));
    EXPECT_FALSE(Uploaded("Later"));
}

TEST_F(DeferredUploadTest, AReleasedGroupOrManagerLoadsNothingMore) {
    Load();
    resources.ReleaseResourceGroup("Dialogs");
    folder.device.BindTexture(*resources.FindTexture2D("Other"));
    EXPECT_FALSE(Uploaded("Other"));
    // Uploading the group again defers it again, to its next first draw.
    resources.UploadResourceGroup("Dialogs");
    EXPECT_FALSE(Uploaded("Other"));
    folder.device.BindTexture(*resources.FindTexture2D("Other"));
    folder.device.DrawQuad(0, 0, 12, 10);
    EXPECT_TRUE(Uploaded("Other"));
    EXPECT_FALSE(Uploaded("Panel"));
    EXPECT_EQ(folder.device.createdTextures.size(), 2u);

    // A texture of another manager is left alone.
    Render::PaddedTexture stranger;
    folder.device.BindTexture(stranger);
    EXPECT_FALSE(resources.ProvideDeferred(stranger));
    EXPECT_EQ(folder.device.createdTextures.size(), 2u);
}

// A group's upload (a screen opening) brings its plain members at once and leaves the deferred
// ones for the first time the screen draws them.
TEST_F(DeferredUploadTest, AGroupUploadLeavesItsDeferredPicturesForTheirFirstDraw) {
    folder.WritePng("shown.png", 4, 4);
    folder.WritePng("dialog.png", 8, 8, 0xFF0000);
    folder.Write("menu.xml", R"(<Resources><Textures2D>
          <texture2D id="Shown" path="shown.png" group="Menu" upload="false"/>
          <texture2D id="Dialog" path="dialog.png" group="Menu" upload="false" deferred="true"/>
        </Textures2D></Resources>)");
    ASSERT_TRUE(resources.LoadResource("menu.xml"));
    EXPECT_TRUE(folder.device.createdTextures.empty());

    resources.UploadResourceGroup("Menu");
    EXPECT_TRUE(Uploaded("Shown"));
    EXPECT_FALSE(Uploaded("Dialog"));
    ASSERT_EQ(folder.device.createdTextures.size(), 1u);

    Render::PaddedTexture* dialog = resources.FindTexture2D("Dialog");
    folder.device.BindTexture(*dialog);
    folder.device.DrawQuad(0, 0, 8, 8);
    EXPECT_TRUE(Uploaded("Dialog"));
    ASSERT_EQ(folder.device.createdTextures.size(), 2u);
    ASSERT_EQ(folder.device.draws.size(), 1u);
    EXPECT_EQ(folder.device.draws[0].textureHandle, dialog->handle);

    // Released with its group before it was ever drawn, it stays off the device.
    resources.ReleaseResourceGroup("Menu");
    resources.UploadResourceGroup("Menu");
    resources.ReleaseResourceGroup("Menu");
    folder.device.BindTexture(*dialog);
    folder.device.DrawQuad(0, 0, 8, 8);
    EXPECT_FALSE(Uploaded("Dialog"));
    EXPECT_EQ(folder.device.createdTextures.size(), 3u) << "only the plain member came back";
}
