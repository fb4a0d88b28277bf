#include "support/RecordingRenderDevice.h"

#include "core/Services.h"
#include "render/BigTexture.h"
#include "support/ScopedServices.h"

#include <gtest/gtest.h>

namespace {

struct Recording : ::testing::Test {
    Render::RecordingRenderDevice device;
    void SetUp() override {
        Core::services().renderDevice = &device;
        device.CreateDevice(true);
    }
    // Last: the services are put back before the device goes.
    TestSupport::ScopedServices services_;
};

} // namespace

TEST_F(Recording, ScreenTransformsPlaceDrawingSpaceOnTheScreenAndRestore) {
    Render::Matrix before = device.Transform(Render::kWorld);
    device.BeginFrame();
    device.SetScreenTransforms();
    device.SetColor(0x80112233);
    device.DrawQuad(10, 20, 30, 40);
    device.RestoreTransforms();
    device.EndFrame();
    EXPECT_TRUE(device.Transform(Render::kWorld) == before);
    EXPECT_TRUE(device.Transform(Render::kProjection) == Render::Matrix::Identity());
    EXPECT_EQ(device.clears, 1);
    EXPECT_EQ(device.lastClearColor, 0xFF3C3C3Cu);
    EXPECT_EQ(device.frames, 1);
    ASSERT_EQ(device.draws.size(), 1u);
    const auto& draw = device.draws[0];
    ASSERT_EQ(draw.vertices.size(), 4u);
    EXPECT_EQ(draw.vertices[3].color, 0x80112233u);
    // Each row is x, y, u, v. The quad starts at 10, 20 and measures 30 by 40, so its far corner
    // is 40, 60.
    const float expected[4][4] = {{10, 20, 0, 0}, {40, 20, 1, 0}, {10, 60, 0, 1}, {40, 60, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        float x, y;
        draw.Placed(i, x, y);
        EXPECT_NEAR(x, expected[i][0], 1e-3);
        EXPECT_NEAR(y, expected[i][1], 1e-3);
        EXPECT_EQ(draw.vertices[size_t(i)].u, expected[i][2]);
        EXPECT_EQ(draw.vertices[size_t(i)].v, expected[i][3]);
    }
}

TEST_F(Recording, ViewportPushesAndScreenSizeMapsUnits) {
    device.SetScreenTransforms();
    device.BeginViewport(100, 50, 510, 425);
    // The viewport is 510 by 425 pixels but is now addressed as 300 by 250 units. Placed returns
    // the corner in those units, hence 300, 250 below.
    device.SetScreenSize(300, 250);
    device.DrawQuad(0, 0, 300, 250);
    device.ResetViewport();
    device.RestoreTransforms(); // the viewport's push
    device.DrawQuad(0, 0, 1, 1);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].viewportX, 100);
    EXPECT_EQ(device.draws[0].viewportW, 510);
    float x, y;
    device.draws[0].Placed(3, x, y);
    EXPECT_NEAR(x, 300, 1e-3);
    EXPECT_NEAR(y, 250, 1e-3);
    EXPECT_EQ(device.draws[1].viewportW, 800);
    device.draws[1].Placed(3, x, y);
    EXPECT_NEAR(x, 1, 1e-3); // back in the full screen's space
    device.RestoreTransforms();
}

TEST_F(Recording, TextureModeTranslateReplacesAndScaleKeepsTheShift) {
    device.MatrixMode(Render::kTexture);
    // The shift sits in the third row of the matrix, and the z of 9 has no effect on it. Adding
    // would make x 1.0, and scaling the shift would make it 1.5; it stays 0.75.
    device.Translate(0.25f, 0.5f, 9);
    device.Translate(0.75f, 0.125f, 0); // replaces, does not add
    device.Scale(2);
    const Render::Matrix& t = device.Transform(Render::kTexture);
    EXPECT_FLOAT_EQ(t.m[0][0], 2);
    EXPECT_FLOAT_EQ(t.m[1][1], 2);
    EXPECT_FLOAT_EQ(t.m[2][0], 0.75f);
    EXPECT_FLOAT_EQ(t.m[2][1], 0.125f);
    EXPECT_EQ(device.CurrentMatrixMode(), Render::kTexture);
}

TEST_F(Recording, OrientationOneTurnsClockwiseAndSwapsSides) {
    // The 20 by 10 rectangle is drawn 10 wide and 20 high: 5 + 10 = 15 and 6 + 20 = 26. The top
    // left corner takes the second u with the first v.
    device.DrawQuadRegion(Render::Rect{5, 6, 20, 10}, 0.1f, 0.2f, 0.3f, 0.4f, 1);
    const auto& v = device.draws.at(0).vertices;
    EXPECT_EQ(v[1].x, 15.0f); // h wide
    EXPECT_EQ(v[2].y, 26.0f); // w high
    EXPECT_EQ(v[0].u, 0.2f);
    EXPECT_EQ(v[0].v, 0.3f);
    EXPECT_EQ(v[3].u, 0.1f);
    EXPECT_EQ(v[3].v, 0.4f);
}

TEST_F(Recording, BatchesDrawWholeTrianglesUpToTheirCapacity) {
    Render::VertexBatch& batch = device.ParticleBatch();
    EXPECT_EQ(batch.Capacity(), 1800);
    EXPECT_EQ(device.FrameBatch().Capacity(), 3000);
    // One vertex more than the capacity: the last Add is dropped.
    for (int i = 0; i < 1801; ++i) {
        batch.Add(Render::Vertex{});
    }
    EXPECT_EQ(batch.Count(), 1800);
    // Seven vertices hold two whole triangles, so six are drawn. Clearing the batch after the
    // upload shows that drawing uses the uploaded copy.
    batch.SetCount(7);
    device.UploadBatch(batch);
    batch.Clear();
    device.DrawBatch(batch);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_TRUE(device.draws[0].list);
    EXPECT_EQ(device.draws[0].vertices.size(), 6u) << "the uploaded copy, whole triangles only";
}

TEST(BigTexture, ChunkSizesRoundUpToPowersOfTwoWithinTheLimits) {
    EXPECT_EQ(Render::BigTexture::ChunkSize(200), 256);
    EXPECT_EQ(Render::BigTexture::ChunkSize(512), 512);
    EXPECT_EQ(Render::BigTexture::ChunkSize(0), 256);
    EXPECT_EQ(Render::BigTexture::ChunkSize(-3), 256);
    EXPECT_EQ(Render::BigTexture::ChunkSize(1), 64);
    EXPECT_EQ(Render::BigTexture::ChunkSize(33), 64);
    EXPECT_EQ(Render::BigTexture::ChunkSize(65), 128);
    EXPECT_EQ(Render::BigTexture::ChunkSize(5000), 4096);
}

TEST_F(Recording, BigTextureWithoutMarginAndWithOne) {
    Render::ImageInfo picture;
    picture.width = 512;
    picture.height = 512;
    picture.bytesPerPixel = 4;
    Render::BigTexture exact;
    // 512 by 512 splits evenly into two by two chunks of 256.
    ASSERT_TRUE(exact.CutChunks(picture));
    EXPECT_EQ(exact.Chunks().size(), 4u);

    // Too large once padded: refused rather than written past the buffer.
    picture.width = 1025;
    picture.height = 1024;
    Render::BigTexture tooLarge;
    EXPECT_FALSE(tooLarge.CutChunks(picture));
    EXPECT_TRUE(tooLarge.Chunks().empty());

    exact.UploadChunks();
    EXPECT_EQ(device.createdTextures.size(), 4u);
    exact.Draw(10, 20);
    ASSERT_EQ(device.draws.size(), 4u);
    // The fourth chunk is in the second column and row: 10 + 256 and 20 + 256.
    EXPECT_EQ(device.draws[3].vertices[0].x, 266.0f);
    EXPECT_EQ(device.draws[3].vertices[0].y, 276.0f);
    EXPECT_EQ(device.draws[3].textureHandle, device.createdTextures[3]);
    exact.DestroyChunks();
    // Whole lists are compared, so each chunk's texture must be released once, in the order of
    // creation.
    EXPECT_EQ(device.releasedTextures, device.createdTextures);
}
