// The generated assets: byte-for-byte repeatable, laid out where the engine's readers look.
#include "assetgen/Audio.h"
#include "assetgen/Chips.h"
#include "assetgen/Fonts.h"
#include "assetgen/Generator.h"
#include "assetgen/Textures.h"
#include "support/TestSupport.h"
#include "unit/tools/GeneratedPicture.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <map>
#include <pugixml.hpp>
#include <sndfile.h>

namespace {

using TestSupport::ReadFile;
using TestSupport::TempDir;

// Root of the built game folder. Most tests here read finished files from it; only the
// repeatability test writes assets of its own.
const std::string kGame = ZEPHYRA_GAME_DIR;

std::string OnDisk(const std::string& dataPath) {
    return AssetGen::DiskPath(kGame, dataPath);
}

using AssetGenTest::LoadPng;
using AssetGenTest::Picture;

// Reads the size from the fixed 18-byte TGA header, where width and height are little-endian pairs
// at bytes 12 and 14: bytes 44 and 1 give 44 + 256 = 300. On failure w and h keep the caller's
// values.
bool TgaSize(const std::string& path, int& w, int& h) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    unsigned char header[18];
    const bool read = std::fread(header, 1, sizeof header, f) == sizeof header;
    std::fclose(f);
    if (!read)
        return false;
    w = header[12] | header[13] << 8;
    h = header[14] | header[15] << 8;
    return true;
}

// Takes the size from the JPEG header alone, without decoding any pixels. The library does not
// close a stdio source, so the file is closed separately after the decompressor is destroyed.
bool JpegSize(const std::string& path, int& w, int& h) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    jpeg_decompress_struct c;
    jpeg_error_mgr e;
    // The error manager has to be in place before the decompressor is created, because creation
    // already reports problems through it.
    c.err = jpeg_std_error(&e);
    jpeg_create_decompress(&c);
    jpeg_stdio_src(&c, f);
    bool ok = jpeg_read_header(&c, TRUE) == JPEG_HEADER_OK;
    w = static_cast<int>(c.image_width);
    h = static_cast<int>(c.image_height);
    jpeg_destroy_decompress(&c);
    std::fclose(f);
    return ok;
}

// Smallest power of two that is not below v: 100 gives 128, 256 stays 256, and 0 gives 1.
// Comparing a size with its own Pow2 is how the tests below ask whether it is a power of two.
int Pow2(int v) {
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

// Uses EXPECT because ASSERT returns without a value and so works only in void functions. After a
// failed load the caller goes on with whatever the document holds, hence the checks on its nodes
// in the tests.
pugi::xml_document LoadResourceFile() {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((std::string(ZEPHYRA_SOURCE_DIR) + "/data/resources/common.xml").c_str()));
    return doc;
}

// Runs the generators twice in one process, into two folders, so state left over from the first
// run would show up as differing bytes in the second. The items cover each writer used here: font,
// PNG, JPEG, WAV and OGG.
TEST(AssetGeneration, SameBuildWritesSameBytes) {
    TempDir a, b;
    for (const TempDir* dir : {&a, &b}) {
        AssetGen::WriteFont(AssetGen::BakeFont(*AssetGen::FindFontStyle("bonus")), dir->Path());
        AssetGen::WriteImageByExtension(AssetGen::RenderTexture("squares_texture"),
                                        dir->Path() + "/squares.png");
        AssetGen::WriteImageByExtension(AssetGen::RenderTexture("FieldBG_3"), dir->Path() + "/bg.jpg");
        AssetGen::WriteWav(AssetGen::SynthesizeSample("Match3"), dir->Path() + "/match.wav");
        AssetGen::WriteOgg(AssetGen::SynthesizeTrack("ScoreTick"), dir->Path() + "/tick.ogg");
    }
    for (const char* name :
         {"font/bonus.txt", "font/bonus.png", "squares.png", "bg.jpg", "match.wav", "tick.ogg"}) {
        std::string x = ReadFile(a / name), y = ReadFile(b / name);
        // Two empty results would compare equal, so emptiness is ruled out first.
        EXPECT_FALSE(x.empty()) << name;
        EXPECT_EQ(x, y) << name << " differs between two runs";
    }
}

// Reads a font description with the engine's scan formats, finds each glyph's cell with the
// engine's texture-coordinate rule and checks the texture holds exactly that glyph there.
TEST(AssetGeneration, FontGlyphCellsAreWhereTheEngineSamples) {
    for (const char* name : {"text", "Letter", "ButtonActive", "BigScores"}) {
        SCOPED_TRACE(name);
        const AssetGen::FontStyle* style = AssetGen::FindFontStyle(name);
        ASSERT_NE(style, nullptr);
        std::FILE* f = std::fopen((kGame + "/font/" + name + ".txt").c_str(), "r");
        ASSERT_NE(f, nullptr);
        int ascent, descent, height, xOffset, yOffset, numChars;
        // The literal text must match before the number is converted, so these header lines have
        // to keep exactly this order and spelling. The result is the number of values read.
        ASSERT_EQ(std::fscanf(f, "ascent = %d\n", &ascent), 1);
        ASSERT_EQ(std::fscanf(f, "descent = %d\n", &descent), 1);
        ASSERT_EQ(std::fscanf(f, "height = %d\n", &height), 1);
        ASSERT_EQ(std::fscanf(f, "xOffset = %d\n", &xOffset), 1);
        ASSERT_EQ(std::fscanf(f, "yOffset = %d\n", &yOffset), 1);
        ASSERT_EQ(std::fscanf(f, "numChars = %d\n", &numChars), 1);
        ASSERT_EQ(numChars, 159);
        struct Cell {
            int b, x, y;
        };
        std::map<int, Cell> cells;
        for (int i = 0; i < numChars; ++i) {
            int code, a, b, c, x, y;
            // All six values must convert, though A and C are only read to get past them: the
            // cell's place depends on B, x and y.
            ASSERT_EQ(std::fscanf(f, "char = %d; A = %d; B = %d; C = %d; x = %d; y = %d;\n", &code, &a, &b,
                                  &c, &x, &y),
                      6);
            cells[code] = {b, x, y};
        }
        std::fclose(f);
        Picture tex = LoadPng(kGame + "/font/" + name + ".png");
        ASSERT_EQ(tex.w, Pow2(tex.w));
        ASSERT_EQ(tex.h, Pow2(tex.h));
        std::vector<bool> covered(static_cast<size_t>(tex.w) * tex.h, false);
        for (const auto& [code, cell] : cells) {
            // The cell is the glyph's B width plus the offset on both sides: B = 10 with xOffset =
            // 2 makes 14 pixels.
            int width = cell.b + 2 * xOffset;
            // v0 = 1 − (descent + y + 2·yOffset) / texture height is the cell's bottom edge.
            int bottom = descent + cell.y + 2 * yOffset, top = bottom - height;
            // With descent 5, y 30, yOffset 2 and height 36, bottom is 39 and top is 3. These
            // bounds must hold before the loop below, which uses the coordinates as unchecked
            // indices into covered.
            ASSERT_GE(top, 0);
            ASSERT_LE(bottom, tex.h);
            ASSERT_LE(cell.x + width, tex.w);
            for (int y = top; y < bottom; ++y)
                for (int x = cell.x; x < cell.x + width; ++x)
                    covered[static_cast<size_t>(y) * tex.w + x] = true;
            // Every cell has been marked as covered by now, but only these four characters are
            // rendered afresh and compared pixel by pixel.
            if (code != 'A' && code != 'g' && code != 201 && code != '|')
                continue;
            std::vector<uint8_t> expected = AssetGen::RenderGlyphCell(*style, code).ToRgba8();
            int inked = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const uint8_t* got = tex.At(cell.x + x, top + y);
                    // The fresh image is indexed with this cell's width as its row length, so
                    // RenderGlyphCell must produce exactly the width and height worked out from
                    // the description file.
                    const uint8_t* want = &expected[(static_cast<size_t>(y) * width + x) * 4];
                    ASSERT_EQ(got[3], want[3]) << "glyph " << code << " at cell pixel " << x << "," << y;
                    inked += got[3] > 128;
                }
            // Two blank cells would match perfectly, so some clearly solid pixels are required as
            // well.
            EXPECT_GT(inked, 10) << "glyph " << code << " is empty";
        }
        for (int i = 0; i < tex.w * tex.h; ++i)
            ASSERT_TRUE(covered[i] || tex.rgba[i * 4 + 3] == 0) << "stray ink outside every cell";
    }
}

// Walks the resource file section by section. Textures are handled before animations because the
// id map they fill is what the animations' texture references are looked up in.
TEST(AssetGeneration, EveryDeclaredResourceHasItsFile) {
    pugi::xml_document doc = LoadResourceFile();
    pugi::xml_node root = doc.child("Resources");
    ASSERT_TRUE(root);
    int fonts = 0;
    for (pugi::xml_node n : root.child("Fonts").children("font")) {
        std::string name = n.attribute("name").value();
        EXPECT_TRUE(std::filesystem::exists(kGame + "/font/" + name + ".txt")) << name;
        EXPECT_TRUE(std::filesystem::exists(kGame + "/font/" + name + ".png")) << name;
        ++fonts;
    }
    EXPECT_EQ(fonts, 12);
    std::map<std::string, std::string> textures;
    for (pugi::xml_node n : root.child("Textures2D").children("texture2D")) {
        std::string id = n.attribute("id").value(), path = OnDisk(n.attribute("path").value());
        textures[id] = path;
        int w = 0, h = 0;
        // The last three letters of the path choose the reader, and whatever is neither jpg nor
        // tga is loaded as PNG.
        if (path.substr(path.size() - 3) == "jpg") {
            ASSERT_TRUE(JpegSize(path, w, h)) << id;
        } else if (path.substr(path.size() - 3) == "tga") {
            ASSERT_TRUE(TgaSize(path, w, h)) << id;
        } else {
            Picture p = LoadPng(path);
            w = p.w, h = p.h;
        }
        EXPECT_GT(w, 0) << id;
        // The limit applies to four bytes per pixel after both sides are rounded up: 1024 x 1024
        // fits exactly, while 1025 x 1024 counts as 2048 x 1024 and is twice too big.
        EXPECT_LE(static_cast<long>(Pow2(w)) * Pow2(h) * 4, 4194304L) << id << " exceeds the decoding buffer";
    }
    // A map counts an id as 0 or 1, so a sum of 2 means that both textures of this number are
    // declared.
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(textures.count("FieldBG_" + std::to_string(c)) +
                      textures.count("scope_tex" + std::to_string(c)),
                  2u);
    for (pugi::xml_node n : root.child("Sounds").children()) {
        std::string path = kGame + "/sound/" + n.attribute("path").value();
        // libsndfile wants the info structure zeroed before a file is opened for reading.
        SF_INFO info{};
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
        ASSERT_NE(f, nullptr) << path;
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.samplerate, AssetGen::kSampleRate);
        EXPECT_GT(info.frames, 0);
        sf_close(f);
    }
    int animations = 0;
    for (pugi::xml_node n : root.child("Animations").children("animation")) {
        std::string tex = n.attribute("texture").value();
        ASSERT_EQ(tex[0], '#');
        EXPECT_EQ(textures.count(tex.substr(1)), 1u) << tex;
        pugi::xml_node frames = n.child("frames");
        // The last frame is included in the range, hence the + 1: frames 72 to 143 are 72 frames.
        // Frames count from zero, so the last one must stay below the sheet's count.
        EXPECT_GE(frames.attribute("last").as_int() - frames.attribute("first").as_int() + 1, 72);
        EXPECT_LT(frames.attribute("last").as_int(), frames.attribute("count").as_int());
        ++animations;
    }
    EXPECT_EQ(animations, 16);
    // These are checked by name, whatever the resource file lists; the splash pictures sit in a
    // folder beside the game folder.
    for (const char* file : {"textures/cur_normal.tga", "textures/cur_active.tga", "textures/cur_press.tga",
                             "textures/Fields/firefly.tga", "textures/Particles/light.jpg",
                             "../fsdata/splash1.jpg", "../fsdata/splash1_base.jpg"})
        EXPECT_TRUE(std::filesystem::exists(kGame + "/" + file)) << file;
}

// Compares the whole text, so a difference in spacing or order fails just as a changed value does.
TEST(AssetGeneration, ResourceFileMatchesTheGenerator) {
    EXPECT_EQ(ReadFile(std::string(ZEPHYRA_SOURCE_DIR) + "/data/resources/common.xml"),
              AssetGen::ResourceFileText())
        << "regenerate data/resources/common.xml with: zephyra_assetgen - resource-file";
}

// Colour-blind players tell chips apart by outline: the rest frames, cut from the sheets
// where the animations point, must differ in a good share of their pixels.
TEST(AssetGeneration, ChipColoursHaveDifferentShapes) {
    pugi::xml_document doc = LoadResourceFile();
    pugi::xml_node root = doc.child("Resources");
    std::map<std::string, std::string> textures;
    for (pugi::xml_node n : root.child("Textures2D").children("texture2D"))
        textures[n.attribute("id").value()] = OnDisk(n.attribute("path").value());
    std::map<std::string, Picture> sheets;
    std::vector<std::vector<bool>> masks;
    for (int c = 0; c < 16; ++c) {
        pugi::xml_node anim =
            root.child("Animations")
                .find_child_by_attribute("animation", "id", ("ChipAnim" + std::to_string(c)).c_str());
        ASSERT_TRUE(anim);
        std::string tex = std::string(anim.attribute("texture").value()).substr(1);
        // Several animations may point at one sheet, so each sheet is decoded once and kept by
        // texture id.
        if (!sheets.count(tex))
            sheets[tex] = LoadPng(textures[tex]);
        const Picture& sheet = sheets[tex];
        ASSERT_EQ(sheet.w, Pow2(sheet.w)); // frames are placed from the top: no padding allowed
        ASSERT_EQ(sheet.h, Pow2(sheet.h));
        // Frames run left to right, then down, and the division drops a partial column: a
        // 256-pixel sheet holds 6 per row, so frame 8 is column 2, row 1, with its corner at 80,
        // 40.
        int frame = anim.child("frames").attribute("first").as_int(), perRow = sheet.w / 40;
        int fx = (frame % perRow) * 40, fy = (frame / perRow) * 40;
        std::vector<bool> mask(1600);
        int inside = 0;
        // The inner assignment stores whether the pixel is nearly opaque, and the same value is
        // added to the count.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                inside += mask[y * 40 + x] = sheet.At(fx + x, fy + y)[3] > 200;
        EXPECT_GT(inside, 300) << "colour " << c << " rest frame is nearly empty";
        masks.push_back(mask);
    }
    for (int a = 0; a < 16; ++a)
        for (int b = a + 1; b < 16; ++b) {
            // The share is taken of the pixels either chip covers, not of the whole cell, so
            // shared empty background does not dilute it. If the two cover 400 pixels together,
            // more than 60 must differ.
            int differ = 0, either = 0;
            for (int i = 0; i < 1600; ++i) {
                differ += masks[a][i] != masks[b][i];
                either += masks[a][i] || masks[b][i];
            }
            EXPECT_GT(differ, either * 15 / 100) << "colours " << a << " and " << b << " look alike";
        }
}

// The field draws the sun's energy beneath the sun picture, so the middle of the picture must
// let it through while the rays stay solid.
TEST(AssetGeneration, TheSunLetsItsEnergyShowThrough) {
    const Picture sun = LoadPng(OnDisk("textures\\Fields\\sun.png"));
    // The samples below lie on column 50, which is the middle only while the picture is 100 wide.
    // They climb from the centre through the inside of the rim to the rim itself, with alpha
    // limits to match.
    ASSERT_EQ(sun.w, 100);
    EXPECT_LT(int(sun.At(50, 50)[3]), 128) << "middle";
    EXPECT_LT(int(sun.At(50, 30)[3]), 200) << "inside the rim";
    EXPECT_GT(int(sun.At(50, 14)[3]), 200) << "the rim";
}

// A looping track must run from its last sample into its first without a click.
TEST(AssetGeneration, MusicLoopsJoinWithoutAClick) {
    for (const AssetGen::TrackItem& t : AssetGen::TrackItems()) {
        SCOPED_TRACE(t.id);
        SF_INFO info{};
        SNDFILE* f = sf_open((kGame + "/sound/" + t.file).c_str(), SFM_READ, &info);
        ASSERT_NE(f, nullptr);
        // One float per frame is enough only for mono tracks, because the read below delivers a
        // value for every channel of each frame.
        std::vector<float> s(static_cast<size_t>(info.frames));
        ASSERT_EQ(sf_readf_float(f, s.data(), info.frames), info.frames);
        sf_close(f);
        // Keeps the scan of the first 4000 samples inside the track.
        ASSERT_GT(s.size(), 4000u);
        float step = 0;
        for (size_t i = 1; i < 4000; ++i)
            step = std::max(step, std::fabs(s[i] - s[i - 1]));
        // On a loop the last sample is followed by the first, so this is the step heard at the
        // seam. It must stay under 0.1 and also near the music's own largest step: if that is
        // 0.03, a seam of 0.05 is the most allowed.
        float jump = std::fabs(s.front() - s.back());
        EXPECT_LT(jump, 0.1f);
        EXPECT_LE(jump, step + 0.02f) << "the seam jumps more than the music itself does";
        // Silence would pass both seam checks, so the track must also reach an audible level.
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.2f) << "track is nearly silent";
    }
}

} // namespace
