// Pictures packed into a shared atlas draw exactly as they do from textures of their own,
// through every drawing path, with one texture bound for all of them.
#include "GLFixture.h"
#include "core/Services.h"
#include "platform/PngFile.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"
#include "resources/TextureAtlas.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
    const char* id;
    int width, height;
};

// Odd sizes (padded to powers of two), hard edges and alpha, so that a wrong region, a
// missing border or a wrong padding shows in the picture.
const Picture kPictures[] = {{"Sun", 30, 20}, {"Checks", 64, 64}, {"Dot", 5, 7}};

void WritePicture(const std::string& path, const Picture& p) {
    std::vector<uint8_t> rgba(size_t(p.width) * size_t(p.height) * 4);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            uint8_t* o = &rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
            o[0] = uint8_t(x * 255 / p.width);
            o[1] = uint8_t(((x / 4 + y / 4) % 2) * 200 + 30);
            o[2] = uint8_t(y * 255 / p.height);
            o[3] = uint8_t(x == 0 || y == p.height - 1 ? 255 : 128 + (x * 7 + y * 3) % 128);
        }
    }
    ASSERT_TRUE(Platform::WritePng(path, p.width, p.height, rgba.data()));
}

std::string ResourceText(const TestSupport::TempDir& dir, bool atlas) {
    std::string text = "<Resources><Textures2D>";
    for (const Picture& p : kPictures) {
        text += std::string("<texture2D id=\"") + p.id + "\" path=\"" + dir / (std::string(p.id) + ".png") +
                "\" group=\"Field\" upload=\"false\"" + (atlas ? " atlas=\"FieldParts\"" : "") + "/>";
    }
    return text + "</Textures2D></Resources>";
}

// Texture coordinates inside the shared texture round a little differently, so a filter weight
// or a texel on an edge may come out one step apart: the largest difference of a channel and
// how many channels differ.
std::pair<int, int> Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int largest = 0, count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int d = std::abs(int(a[i]) - int(b[i]));
        largest = std::max(largest, d);
        count += d > 0 ? 1 : 0;
    }
    return {largest, count};
}

} // namespace

class AtlasTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        for (const Picture& p : kPictures) {
            WritePicture(dir_ / (std::string(p.id) + ".png"), p);
        }
    }

    // Every member through each drawing path: plain and flipped quads with nearest texels,
    // then a scaled-up quad with linear filtering (which samples across the picture's edges)
    // and a rotated batch.
    void DrawScene(Resources::ResourceManager& resources) {
        Render::RenderDevice& device = Device();
        device.EnableBlending(true);
        for (bool smooth : {false, true}) {
            float x = 10;
            for (const Picture& p : kPictures) {
                Render::PaddedTexture* t = resources.FindTexture2D(p.id);
                ASSERT_NE(t, nullptr);
                t->smooth = smooth;
                device.BindTexture(*t);
                if (!smooth) {
                    device.SetColor(0xFFFFFFFF);
                    device.DrawQuadRegion({x, 10, float(p.width), float(p.height)}, 0, t->MaxU(), 0,
                                          t->MaxV(), 0);
                    device.DrawQuadRegion({x, 100, float(p.width), float(p.height)}, 0, t->MaxU(), 0,
                                          t->MaxV(), 2);
                    x += 250;
                    continue;
                }
                device.SetColor(0xC0FFE0A0);
                device.DrawQuadRegion({x, 200, float(p.width) * 3.3f, float(p.height) * 2.7f}, 0, t->MaxU(),
                                      0, t->MaxV(), 1);
                Render::VertexBatch& batch = device.FrameBatch();
                batch.Clear();
                const float cx = x + 60, cy = 450, c = std::cos(0.4f) * 40, s = std::sin(0.4f) * 40;
                const Render::Vertex bl{cx - c + s, cy - s - c, 0, 0xFFFFFFFF, 0, 0};
                const Render::Vertex br{cx + c + s, cy + s - c, 0, 0xFFFFFFFF, t->MaxU(), 0};
                const Render::Vertex tl{cx - c - s, cy - s + c, 0, 0xFFFFFFFF, 0, t->MaxV()};
                const Render::Vertex tr{cx + c - s, cy + s + c, 0, 0xFFFFFFFF, t->MaxU(), t->MaxV()};
                for (const Render::Vertex& v : {bl, br, tl, tl, br, tr}) {
                    batch.Add(v);
                }
                device.UploadBatch(batch);
                device.DrawBatch(batch);
                x += 250;
            }
        }
        device.SetColor(0xFFFFFFFF);
    }

    // The scene drawn from the manager's pictures, and the texture switches it took.
    std::vector<uint8_t> Shot(Resources::ResourceManager& resources, int& switches) {
        Device().BeginFrame();
        DrawScene(resources);
        ReadAll();
        Device().EndFrame();
        switches = Device().LastFrameCounts().textureSwitches;
        return pixels_;
    }

    TestSupport::TempDir dir_;
};

TEST_F(AtlasTest, PackedPicturesDrawAsAloneFromOneTexture) {
    Resources::ResourceManager alone;
    ASSERT_TRUE(alone.LoadResourceText(ResourceText(dir_, false), "alone.xml"));
    alone.UploadResourceGroup("Field");
    int aloneSwitches = 0;
    const std::vector<uint8_t> expected = Shot(alone, aloneSwitches);
    alone.ReleaseAll();

    Resources::ResourceManager packed;
    ASSERT_TRUE(packed.LoadResourceText(ResourceText(dir_, true), "packed.xml"));
    const Resources::TextureAtlas* atlas = packed.FindAtlas("FieldParts");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->MemberCount(), 3);
    EXPECT_FALSE(atlas->Uploaded()) << "nothing is decoded before the group is uploaded";

    packed.UploadResourceGroup("Field");
    ASSERT_TRUE(atlas->Uploaded());
    const uint32_t handle = packed.FindTexture2D("Sun")->handle;
    for (const Picture& p : kPictures) {
        const Render::PaddedTexture* t = packed.FindTexture2D(p.id);
        EXPECT_EQ(t->handle, handle) << p.id;
        EXPECT_EQ(t->imageWidth, p.width) << p.id;
        EXPECT_EQ(t->textureHeight, Render::NextPowerOfTwo(p.height)) << p.id;
    }
    int packedSwitches = 0;
    const std::vector<uint8_t> shot = Shot(packed, packedSwitches);
    ASSERT_EQ(shot.size(), expected.size());
    const auto [largest, count] = Difference(shot, expected);
    EXPECT_LE(largest, 1);
    EXPECT_LE(count, 200) << "of " << shot.size();
    // Alone each picture is bound in turn in both passes; packed, the one texture changes
    // only its filter between them.
    EXPECT_EQ(aloneSwitches, 6);
    EXPECT_EQ(packedSwitches, 2);

    // Released with its group, the atlas leaves the device; uploaded again, it draws the same.
    packed.ReleaseResourceGroup("Field");
    EXPECT_FALSE(atlas->Uploaded());
    EXPECT_EQ(packed.FindTexture2D("Dot")->handle, 0u);
    packed.UploadResourceGroup("Field");
    EXPECT_EQ(Shot(packed, packedSwitches), shot);
    packed.ReleaseAll();
}

// A member that cannot be read leaves every picture to load on its own: nothing is lost but the
// sharing.
TEST_F(AtlasTest, AnUnreadableMemberLoadsTheOthersAlone) {
    Resources::ResourceManager resources;
    std::string text = ResourceText(dir_, true);
    text.insert(text.find("</Textures2D>"), "<texture2D id=\"Gone\" path=\"" + dir_ / "gone.png" +
                                                "\" group=\"Field\" upload=\"false\" atlas=\"FieldParts\"/>");
    ASSERT_TRUE(resources.LoadResourceText(text, "packed.xml"));
    resources.UploadResourceGroup("Field");
    EXPECT_FALSE(resources.FindAtlas("FieldParts")->Uploaded());
    const Render::PaddedTexture* sun = resources.FindTexture2D("Sun");
    const Render::PaddedTexture* dot = resources.FindTexture2D("Dot");
    EXPECT_NE(sun->handle, 0u);
    EXPECT_NE(dot->handle, 0u);
    EXPECT_NE(sun->handle, dot->handle);
    EXPECT_TRUE(sun->region.Whole());

    Resources::ResourceManager alone;
    ASSERT_TRUE(alone.LoadResourceText(ResourceText(dir_, false), "alone.xml"));
    alone.UploadResourceGroup("Field");
    int switches = 0;
    const std::vector<uint8_t> expected = Shot(alone, switches);
    alone.ReleaseAll();
    EXPECT_EQ(Shot(resources, switches), expected);
    resources.ReleaseAll();
}
