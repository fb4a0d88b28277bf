#include "game/state/ArtefactData.h"

#include "core/Log.h"
#include "core/Services.h"
#include "platform/PngFile.h"
#include "support/RecordingRenderDevice.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Game::ArtefactLibrary;

namespace {

// Artefact pictures written into a temporary folder, uploaded to a device that records
// every texture made and released, and a log to read back.
class Artefacts : public ::testing::Test {
protected:
    Artefacts() {
        device.CreateDevice(true);
        Core::services().renderDevice = &device;
        log.Open(dir / "log.htm", true);
        Core::services().log = &log;
    }
    // The pictures go back to the device while it is still in the services.
    ~Artefacts() override { library.Clear(); }

    void Picture(const std::string& name, int w, int h) {
        // Four bytes for each pixel, so a picture of 64 by 64 takes 16384.
        std::vector<uint8_t> rgba(size_t(w * h * 4), 200);
        ASSERT_TRUE(Platform::WritePng(dir / name, w, h, rgba.data()));
    }
    // An "Artefact.xml" whose artefacts live in folders a/, b/, ... of the temporary folder.
    void Write(const std::string& body) {
        std::string text = body;
        // Each search starts at the front again, so the loop ends only if the folder's own path
        // does not contain "DIR/".
        for (std::string::size_type at; (at = text.find("DIR/")) != std::string::npos;) {
            text.replace(at, 4, dir.Path() + "/");
        }
        TestSupport::WriteFile(dir / "Artefact.xml", "<Artefacts>" + text + "</Artefacts>");
    }
    // Textures on the device now. A texture released twice would make this too small, or wrap it
    // round to a huge number.
    size_t Live() const { return device.createdTextures.size() - device.releasedTextures.size(); }
    std::string LogText() {
        // Closes the log before reading it, so a test calls this once, after everything it wants
        // to find there.
        log.Close();
        return TestSupport::ReadFile(dir / "log.htm");
    }

    TestSupport::TempDir dir;
    Render::RecordingRenderDevice device;
    Core::Log log;
    ArtefactLibrary library;
    // Last: the services are put back before the objects they point at go.
    TestSupport::ScopedServices services_;
};

TEST_F(Artefacts, PiecesKeepTheirRectanglesWithTheMarginAdded) {
    Picture("a_full.png", 64, 64);
    Write(R"(<Artefact path="DIR/a_">
  <element x="0" y="0" width="32" height="20"/>
  <element x="32" y="0" width="32" height="20"/>
  <element x="5" y="20" width="0" height="10"/>
  <element x="0" y="20" width="64" height="44"/>
</Artefact><Artefact path="DIR/b_"/>)");
    ASSERT_TRUE(library.Load(dir / "Artefact.xml"));
    // The second artefact has neither pieces nor a picture, yet it keeps its place in the count.
    ASSERT_EQ(library.Count(), 2);
    const Game::Artefact* a = library.Get(0);
    ASSERT_EQ(a->Pieces().size(), 3u); // the piece without a width is left out
    struct Expected {
        int x, y, w, h;
    } expected[] = {{0, 0, 36, 24}, {32, 0, 36, 24}, {0, 20, 68, 48}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(a->Pieces()[i].x, expected[i].x);
        EXPECT_EQ(a->Pieces()[i].y, expected[i].y);
        EXPECT_EQ(a->Pieces()[i].width, expected[i].w);
        EXPECT_EQ(a->Pieces()[i].height, expected[i].h);
    }
    EXPECT_EQ(a->PieceFile(0), dir.Path() + "/a_1.png");
    // File numbers start at 1 and count the pieces that were kept: the fourth element is piece 2
    // and reads a_3.png.
    EXPECT_EQ(a->PieceFile(2), dir.Path() + "/a_3.png");
    // The whole picture is on the device as soon as it is read; one that is missing is logged.
    ASSERT_NE(a->Full(), nullptr);
    EXPECT_EQ(library.Get(1)->Full(), nullptr);
    EXPECT_EQ(Live(), 1u);
    const std::string text = LogText();
    EXPECT_NE(text.find("has no size"), std::string::npos);
    EXPECT_NE(text.find("b_full.png"), std::string::npos);
}

TEST_F(Artefacts, UploadAndReleaseLeaveNoTextureBehind) {
    Picture("a_full.png", 32, 32);
    Picture("a_1.png", 20, 20);
    Picture("a_2.png", 20, 20);
    Write(R"(<Artefact path="DIR/a_"><element x="0" y="0" width="16" height="16"/>
  <element x="16" y="0" width="16" height="16"/><element x="0" y="16" width="16" height="16"/></Artefact>)");
    ASSERT_TRUE(library.Load(dir / "Artefact.xml"));
    // Just the whole picture; the pieces wait for UploadElements.
    const size_t atStart = Live();
    EXPECT_EQ(atStart, 1u);

    library.UploadElements(0);
    library.UploadElements(0);      // a second call does nothing until they are released
    EXPECT_EQ(Live(), atStart + 2); // piece 3 has no picture: logged and skipped
    EXPECT_NE(library.Get(0)->PieceTexture(1), nullptr);
    EXPECT_EQ(library.Get(0)->PieceTexture(2), nullptr);
    library.ReleaseElements(0);
    EXPECT_EQ(Live(), atStart);
    library.UploadElements(0);
    EXPECT_EQ(Live(), atStart + 2);
    library.ReleaseElements(0);

    library.ReleaseTexture(0);
    // A second release changes nothing, and neither does a second upload below.
    library.ReleaseTexture(0);
    EXPECT_EQ(Live(), 0u);
    library.UploadTexture(0);
    library.UploadTexture(0);
    EXPECT_EQ(Live(), 1u);

    // Indexes without an artefact are logged and change nothing.
    for (int bad : {-1, 1, 1000}) {
        library.UploadTexture(bad);
        library.ReleaseTexture(bad);
        library.UploadElements(bad);
        library.ReleaseElements(bad);
    }
    EXPECT_EQ(Live(), 1u);
    library.ReleaseAll();
    EXPECT_EQ(Live(), 0u);
    // One texture from loading, two pieces uploaded twice and the whole picture uploaded again: 1
    // + 4 + 1 = 6.
    EXPECT_EQ(device.createdTextures.size(), 6u);
    const std::string text = LogText();
    EXPECT_NE(text.find("a_3.png"), std::string::npos);
    EXPECT_NE(text.find("UploadArtefactElements: there is no artefact 1000"), std::string::npos);
}

TEST_F(Artefacts, AMissingOrDamagedFileLeavesNoArtefacts) {
    EXPECT_FALSE(library.Load(dir / "Artefact.xml"));
    EXPECT_EQ(library.Count(), 0);
    // Written directly, as Write would add the closing tag. The text breaks off inside an
    // attribute, so it cannot be parsed.
    TestSupport::WriteFile(dir / "Artefact.xml", "<Artefacts><Artefact path=");
    EXPECT_FALSE(library.Load(dir / "Artefact.xml"));
    EXPECT_EQ(library.Count(), 0);
    // With no artefacts even index 0 is out of range, and the call must create nothing.
    library.UploadElements(0);
    EXPECT_EQ(Live(), 0u);
    EXPECT_NE(LogText().find("cannot read"), std::string::npos);
}

} // namespace
