/*
 * Checks the loading of PNG, TGA, JPEG and paired JPEG pictures into a shared decode buffer. A
 * test encodes pictures in memory, writes them to a temporary folder that is the current one,
 * loads them by relative path and reads the pixels straight from the buffer. Loaded pictures have
 * four bytes per pixel, blue first, with the bottom row first. Failed loads leave the size at zero
 * and are judged by the log and by the captured message boxes. As the buffer is shared, pixels
 * have to be checked before the next load.
 */
#include "render/ImageDecoder.h"

#include "ImageWriters.h"
#include "core/Log.h"
#include "core/MessageBox.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "render/DecodeBuffers.h"
#include "support/ScopedServices.h"
#include "support/TestSupport.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <png.h>
#include <utility>

using namespace ImageWriters;
using Render::ImageInfo;
using Pixel = std::array<int, 4>; // blue, green, red, alpha

namespace {

// Takes ints so that values above 127, such as 0x84, can be listed without a narrowing error; each
// is then cut to one byte.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

// Row 0 is the bottom of the picture. With a width of 100, pixel (2, 1) starts at byte (1 * 100 +
// 2) * 4 = 408. It reads whatever the buffer holds now, so info must come from the latest load or
// padding and describe four-byte pixels.
Pixel At(const ImageInfo& info, int x, int row) {
    const uint8_t* p = Render::Buffers().First() + (size_t(row) * info.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The tolerance applies to each channel on its own and is inclusive. JPEG is lossy and gamma
// results are rounded, so those tests cannot compare exactly.
bool Near(const Pixel& actual, const Pixel& expected, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

// The length of pixel sets the number of channels: three values give RGB rows, one value gives
// grey rows.
std::vector<uint8_t> Filled(int width, int height, std::vector<uint8_t> pixel) {
    std::vector<uint8_t> out;
    for (int i = 0; i < width * height; ++i) {
        out.insert(out.end(), pixel.begin(), pixel.end());
    }
    return out;
}

// Grey rows: the top `topRows` rows have value `top`, the rest `bottom`.
std::vector<uint8_t> GreyHalves(int width, int height, int topRows, uint8_t top, uint8_t bottom) {
    std::vector<uint8_t> out;
    // Rows run from the top here, as the encoders take them, which is the reverse of how At
    // counts.
    for (int y = 0; y < height; ++y) {
        out.insert(out.end(), width, y < topRows ? top : bottom);
    }
    return out;
}

// A picture folder as the current folder, with a log and settings of the test's own.
class ImageDecoderTest : public ::testing::Test {
protected:
    ImageDecoderTest() {
        // The folder has to exist before it can become the current one. Its parent is temporary
        // too, so paths that start with .. stay inside the test's own files.
        std::filesystem::create_directories(dir_ / "game");
        cwd_ = std::make_unique<TestSupport::ScopedCurrentFolder>(dir_ / "game");
        log_.Open(dir_ / "log.htm", true);
        Core::services().log = &log_;
        Core::services().settings = &settings_;
        // Records boxes instead of showing them, so a test can count them and compare their text.
        Core::SetMessageBoxPresenter([this](const std::string& text, const std::string& caption) {
            boxes_.emplace_back(text, caption);
        });
    }
    // The presenter holds a pointer to this fixture; left in place, a later box would be written
    // to a destroyed boxes_.
    ~ImageDecoderTest() override { Core::SetMessageBoxPresenter(nullptr); }

    void Write(const std::string& name, const std::string& bytes) {
        TestSupport::WriteFile(dir_ / ("game/" + name), bytes);
    }
    // Puts a file where a path such as ..\solo.png looks for it, one level above the current
    // folder.
    void WriteParent(const std::string& name, const std::string& bytes) {
        TestSupport::WriteFile(dir_ / name, bytes);
    }
    std::string LogText() const { return TestSupport::ReadFile(dir_ / "log.htm"); }
    // A pair whose colour is one RGB value and whose alpha is `topAlpha` in the top half
    // and `bottomAlpha` in the bottom half.
    void WritePair(bool parent, const std::string& stem, int width, int height, std::vector<uint8_t> rgb,
                   uint8_t topAlpha, uint8_t bottomAlpha) {
        std::string base = EncodeJpeg(width, height, 3, Filled(width, height, rgb));
        // A height of 16 gives 8 rows of topAlpha above 8 of bottomAlpha. The alpha goes through
        // JPEG as well, so it comes back only approximately.
        std::string alpha =
            EncodeJpeg(width, height, 1, GreyHalves(width, height, height / 2, topAlpha, bottomAlpha));
        // The two endings are what the loader looks for when it is asked for the stem as a pair,
        // for example pic.msk.
        parent ? WriteParent(stem + "_base.jpg", base) : Write(stem + "_base.jpg", base);
        parent ? WriteParent(stem + "_alpha.jpg", alpha) : Write(stem + "_alpha.jpg", alpha);
    }

    // Declared first and so destroyed last: cwd_ has left the folder and log_ is gone before dir_
    // goes.
    TestSupport::TempDir dir_;
    std::unique_ptr<TestSupport::ScopedCurrentFolder> cwd_;
    Core::Log log_;
    Core::Settings settings_;
    std::vector<std::pair<std::string, std::string>> boxes_;
    // Last: the services are put back before the log and the settings go.
    TestSupport::ScopedServices services_;
};

} // namespace

TEST_F(ImageDecoderTest, PngDecodesBottomRowFirstAndPadsIntoTheBottomLeftCorner) {
    std::vector<uint8_t> rows;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Red holds the column and green the row from the top, so a pixel shows where it came
            // from, and a flip or a swapped channel cannot go unnoticed.
            rows.insert(rows.end(), {uint8_t(x), uint8_t(y), 200});
        }
    }
    Write("pic.png", EncodePng(100, 60, rows));
    ImageInfo info;
    ASSERT_TRUE(Render::LoadImage("pic.png", info));
    EXPECT_EQ(info.width, 100);
    EXPECT_EQ(info.height, 60);
    EXPECT_EQ(info.bytesPerPixel, 4);
    EXPECT_TRUE(info.hasAlpha);
    for (int row = 0; row < 60; ++row) {
        for (int x = 0; x < 100; ++x) {
            // Picture row y lands in buffer row 59 - y, so buffer row 0 has green 59. The constant
            // 200 was written as blue and now comes first.
            ASSERT_EQ(At(info, x, row), (Pixel{200, 59 - row, x, 255})) << x << "," << row;
        }
    }

    ASSERT_TRUE(Render::PadToPowerOfTwo(info));
    EXPECT_EQ(info.width, 128);
    EXPECT_EQ(info.height, 64);
    for (int row = 0; row < 64; ++row) {
        for (int x = 0; x < 128; ++x) {
            // 100 x 60 grows to 128 x 64. A row grows from 400 to 512 bytes, so rows above the
            // first have to move in the buffer; the added columns and rows must be transparent
            // black, not leftovers of the old layout.
            Pixel expected = x < 100 && row < 60 ? Pixel{200, 59 - row, x, 255} : Pixel{0, 0, 0, 0};
            ASSERT_EQ(At(info, x, row), expected) << x << "," << row;
        }
    }
}

TEST_F(ImageDecoderTest, PngFormsAreConvertedToBgraWithAlpha) {
    struct Case {
        const char* name;
        int width;
        int height;
        std::vector<uint8_t> rows;
        PngOptions options;
        // Pixel i belongs at column i % width and row i / width, counted from the bottom left.
        std::vector<Pixel> bottomRowFirst;
    };
    PngOptions palette;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {10, 20, 30, 40, 50, 60};
    // There are two palette entries but one transparency value: entry 0 gets 0x80, and entry 1,
    // which has none, must come out opaque.
    palette.transparency = {0x80};
    PngOptions grey1;
    grey1.colorType = PNG_COLOR_TYPE_GRAY;
    grey1.bitDepth = 1;
    PngOptions greyAlpha16;
    greyAlpha16.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    greyAlpha16.bitDepth = 16;
    PngOptions interlacedRgba;
    interlacedRgba.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    interlacedRgba.interlaced = true;
    std::vector<uint8_t> rgba;
    std::vector<Pixel> rgbaExpected(64);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            rgba.insert(rgba.end(), {uint8_t(x * 30), uint8_t(y * 30), 7, uint8_t(x + y * 8)});
            // Row y of the file goes to row 7 - y, and red and blue change places. Alpha runs from
            // 0 to 63 without repeating, so a pixel that interlacing puts in the wrong place is
            // found.
            rgbaExpected[(7 - y) * 8 + x] = {7, y * 30, x * 30, x + y * 8};
        }
    }
    // 0x40 is 01000000 in bits, so the first grey pixel is 0 and the second is 1, which widens to
    // 255. The 16-bit samples are stored high byte first and come out as that byte: 0x1234 gives
    // 0x12 and 0x8000 gives 0x80.
    Case cases[] = {
        {"palette with transparency", 2, 1, {0, 1}, palette, {{30, 20, 10, 0x80}, {60, 50, 40, 255}}},
        {"1-bit grey", 2, 1, {0x40}, grey1, {{0, 0, 0, 255}, {255, 255, 255, 255}}},
        {"16-bit grey with alpha", 1, 1, {0x12, 0x34, 0x80, 0x00}, greyAlpha16, {{0x12, 0x12, 0x12, 0x80}}},
        {"interlaced RGBA", 8, 8, rgba, interlacedRgba, rgbaExpected},
    };
    for (const Case& c : cases) {
        Write("form.png", EncodePng(c.width, c.height, c.rows, c.options));
        ImageInfo info;
        ASSERT_TRUE(Render::LoadImage("form.png", info)) << c.name;
        ASSERT_EQ(info.width, c.width) << c.name;
        for (size_t i = 0; i < c.bottomRowFirst.size(); ++i) {
            EXPECT_EQ(At(info, int(i) % c.width, int(i) / c.width), c.bottomRowFirst[i])
                << c.name << " pixel " << i;
        }
    }
}

TEST_F(ImageDecoderTest, PngGammaIsTheFilesOrTheDefaultAgainstScreenGamma) {
    PngOptions linear;
    // A file gamma of 1.0 marks the samples as linear, so they must be brightened for the screen:
    // 128 becomes about 186.
    linear.gamma = 1.0;
    Write("linear.png", EncodePng(1, 1, {128, 128, 128}, linear));
    Write("plain.png", EncodePng(1, 1, {128, 128, 128}));
    ImageInfo info;
    ASSERT_TRUE(Render::LoadImage("linear.png", info));
    // 255 * (128 / 255) ^ (1 / 2.2)
    EXPECT_TRUE(Near(At(info, 0, 0), {186, 186, 186, 255}, 1));
    ASSERT_TRUE(Render::LoadImage("plain.png", info));
    // 0.45455 times 2.2 is about 1, so the exponent is 1 and the comparison can be exact.
    EXPECT_EQ(At(info, 0, 0), (Pixel{128, 128, 128, 255})) << "0.45455 against 2.2 leaves the values alone";
}

TEST_F(ImageDecoderTest, TgaTrueColourKeepsTheStoredOrderBottomRowFirst) {
    std::string bgra = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    // The same pixels as bgra without each fourth byte; opaque below is what they must become,
    // with 255 filled in as alpha.
    std::string bgr = Bytes({1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15});
    std::string opaque = Bytes({1, 2, 3, 255, 5, 6, 7, 255, 9, 10, 11, 255, 13, 14, 15, 255});

    TgaHeaderFields plain32;
    plain32.width = 2;
    plain32.height = 2;
    TgaHeaderFields plain24 = plain32;
    plain24.pixelDepth = 24;
    plain24.identification = "made by hand";
    TgaHeaderFields withUnusedMap = plain32;
    // A true-colour picture does not use its colour map, but the map still lies before the pixels:
    // 2 entries of 24 bits are 6 bytes to skip. If they were not skipped, the letters m would turn
    // up as pixel values.
    withUnusedMap.colorMapType = 1;
    withUnusedMap.colorMapLength = 2;
    withUnusedMap.colorMapEntrySize = 24;

    struct Case {
        const char* name;
        std::string file;
        std::string expected;
    } cases[] = {
        {"32 bits", EncodeTga(plain32, "", bgra), bgra},
        {"24 bits after an identification field", EncodeTga(plain24, "", bgr), opaque},
        {"32 bits after an unused colour map", EncodeTga(withUnusedMap, std::string(6, 'm'), bgra), bgra},
    };
    for (const Case& c : cases) {
        Write("pic.tga", c.file);
        ImageInfo info;
        ASSERT_TRUE(Render::LoadImage("pic.tga", info)) << c.name;
        EXPECT_EQ(info.width, 2);
        EXPECT_EQ(info.height, 2);
        EXPECT_EQ(info.bytesPerPixel, 4);
        EXPECT_TRUE(info.hasAlpha);
        // The whole picture is compared at once: 2 x 2 pixels of 4 bytes are 16 bytes.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(Render::Buffers().First()), 16), c.expected)
            << c.name;
    }
}

TEST_F(ImageDecoderTest, TgaRunLengthPacketsRepeatAndCopyAcrossRows) {
    TgaHeaderFields header;
    // Type 10 is run-length coded true colour. The high bit of a packet's first byte marks a run
    // and the low seven bits hold the count less one: 0x84 is a run of 5, 0x01 is 2 literal pixels
    // and 0x80 is a run of 1, together the 8 pixels of a 4 x 2 picture.
    header.imageType = 10;
    header.width = 4;
    header.height = 2;
    // A run of 5 crossing into the second row, 2 literal pixels, a run of 1.
    std::string payload32 = Bytes({0x84, 1, 2, 3, 4, 0x01, 5, 6, 7, 8, 9, 10, 11, 12, 0x80, 13, 14, 15, 16});
    std::string expected32;
    for (int i = 0; i < 5; ++i) {
        expected32 += Bytes({1, 2, 3, 4});
    }
    expected32 += Bytes({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    Write("rle32.tga", EncodeTga(header, "", payload32));

    // The packet bytes stay the same as above, but a pixel now takes 3 bytes in the file and gets
    // alpha 255 in the buffer.
    header.pixelDepth = 24;
    std::string payload24 = Bytes({0x84, 1, 2, 3, 0x01, 5, 6, 7, 9, 10, 11, 0x80, 13, 14, 15});
    std::string expected24;
    for (int i = 0; i < 5; ++i) {
        expected24 += Bytes({1, 2, 3, 255});
    }
    expected24 += Bytes({5, 6, 7, 255, 9, 10, 11, 255, 13, 14, 15, 255});
    Write("rle24.tga", EncodeTga(header, "", payload24));

    for (auto [file, expected] : {std::pair{"rle32.tga", expected32}, std::pair{"rle24.tga", expected24}}) {
        ImageInfo info;
        ASSERT_TRUE(Render::LoadImage(file, info)) << file;
        EXPECT_EQ(info.width * info.height, 8);
        // 8 pixels of 4 bytes are 32 bytes, for the 24-bit file too.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(Render::Buffers().First()), 32), expected)
            << file;
    }
}

TEST_F(ImageDecoderTest, UnsupportedTgaFormsShowTheirMessageBoxNamingTheFile) {
    // Entry size is in bits and map length in entries: header(1, 8, 1, 16, 2) describes a paletted
    // picture whose map takes 2 * 2 = 4 bytes, the size of the map given with it.
    auto header = [](uint8_t type, uint8_t depth, uint8_t mapType, uint8_t mapEntry, uint16_t mapLength) {
        TgaHeaderFields h;
        h.imageType = type;
        h.pixelDepth = depth;
        h.colorMapType = mapType;
        h.colorMapEntrySize = mapEntry;
        h.colorMapLength = mapLength;
        h.width = 2;
        h.height = 2;
        return h;
    };
    const std::string paletted = "Only 24bit paletted images are supported.";
    const std::string depth = "Unsupported image depth.";
    const std::string type = "Unsupported image type.";
    // The palette is judged before the depth: type 1 with 16-bit entries gets the palette message,
    // while the same type with 24-bit entries passes that check and is then refused for its 8-bit
    // pixels. Types 5 and 0 have a depth of 32, so only their type can be the reason.
    struct Case {
        TgaHeaderFields header;
        std::string map;
        std::string expected;
    } cases[] = {
        {header(1, 8, 1, 16, 2), std::string(4, 0), paletted},
        {header(9, 8, 0, 0, 0), "", paletted},
        {header(1, 8, 1, 24, 2), std::string(6, 0), depth},
        {header(2, 16, 0, 0, 0), "", depth},
        {header(3, 8, 0, 0, 0), "", depth},
        {header(5, 32, 0, 0, 0), "", type},
        {header(0, 32, 0, 0, 0), "", type},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count of one below is about this file alone.
        boxes_.clear();
        Write("odd.tga", EncodeTga(c.header, c.map, std::string(16, 1)));
        ImageInfo info;
        EXPECT_FALSE(Render::LoadImage("odd.tga", info));
        EXPECT_EQ(info.width + info.height, 0);
        ASSERT_EQ(boxes_.size(), 1u) << c.expected;
        EXPECT_EQ(boxes_[0].first, c.expected + "\nodd.tga");
        EXPECT_EQ(boxes_[0].second, "TGA");
        EXPECT_NE(LogText().find("Can't load texture odd.tga. " + c.expected + " The image is left empty."),
                  std::string::npos);
    }
}

TEST_F(ImageDecoderTest, DamagedOrOversizedFilesAreRejectedWithALoggedError) {
    TgaHeaderFields tga;
    tga.width = 2;
    tga.height = 2;
    TgaHeaderFields rle = tga;
    rle.imageType = 10;
    TgaHeaderFields huge = tga;
    // 2049 x 2048 is 4196352 pixels, 2048 more than a square of 2048. No pixels follow the header,
    // so the size has to be checked before pixels are read, or the file would be reported as
    // truncated instead.
    huge.width = 2049;
    huge.height = 2048;
    TgaHeaderFields empty = tga;
    empty.width = 0;

    PngOptions grey1;
    grey1.colorType = PNG_COLOR_TYPE_GRAY;
    grey1.bitDepth = 1;
    // One bit per pixel keeps the data small: a row of 2049 bits needs 257 bytes.
    std::string bigPng = EncodePng(2049, 2048, std::vector<uint8_t>(257 * 2048, 0), grey1);
    std::vector<uint8_t> noise(64 * 64 * 3);
    for (size_t i = 0; i < noise.size(); ++i) {
        // Scattered values that are the same in each run: i = 1 gives 7919 >> 3 = 989, cut to 221.
        // An even picture would compress so well that little pixel data would be left to cut.
        noise[i] = uint8_t(i * 7919 >> 3);
    }
    std::string smallPng = EncodePng(64, 64, noise);
    std::string jpeg = EncodeJpeg(64, 64, 3, Filled(64, 64, {200, 100, 50}));
    // A baseline frame header whose size fields say 2049 × 2048.
    std::string bigJpeg = jpeg;
    size_t frame = bigJpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // After the two marker bytes come two length bytes and one for the sample precision, so the
    // sizes start at offset 5, height first and high byte first: 0x0800 is 2048 and 0x0801 is
    // 2049.
    bigJpeg.replace(frame + 5, 4, Bytes({0x08, 0x00, 0x08, 0x01}));

    // cut.tga has 10 of its 16 pixel bytes, runaway.tga a run of 5 in a picture of 4 pixels, and
    // cutrun.tga a run whose pixel stops after 2 of 4 bytes. A reason that ends in an open bracket
    // is followed by a detail that is not compared.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"short.tga", std::string(10, 0), "The file is truncated."},
        {"cut.tga", EncodeTga(tga, "", std::string(10, 1)), "The file is truncated."},
        {"runaway.tga", EncodeTga(rle, "", Bytes({0x84, 1, 2, 3, 4})),
         "A run-length packet runs past the end"},
        {"cutrun.tga", EncodeTga(rle, "", Bytes({0x81, 1, 2})), "The file is truncated."},
        {"huge.tga", EncodeTga(huge, "", ""), "The image is too large for the decoding buffer."},
        {"empty.tga", EncodeTga(empty, "", ""), "The image has no pixels."},
        {"huge.png", bigPng, "The image is too large for the decoding buffer."},
        {"cut.png", smallPng.substr(0, smallPng.size() / 2), "The PNG data is damaged ("},
        {"huge.jpg", bigJpeg, "The image is too large for the decoding buffer."},
        {"cut.jpg", jpeg.substr(0, jpeg.size() / 2), "The JPEG data is damaged ("},
        {"junk.jpg", "not a picture", "The JPEG data is damaged ("},
    };
    for (const Case& c : cases) {
        Write(c.name, c.bytes);
        ImageInfo info;
        EXPECT_FALSE(Render::LoadImage(c.name, info)) << c.name;
        EXPECT_EQ(info.width, 0) << c.name;
        EXPECT_EQ(info.height, 0) << c.name;
        // The log keeps growing over the cases, but the file names differ, so a record of an
        // earlier case cannot match.
        EXPECT_NE(
            LogText().find(std::string("Image load error : </B></Font><Font Size = 1 Color = Black Face = "
                                       "Verdana>Can't load texture ") +
                           c.name + ". " + c.reason),
            std::string::npos)
            << c.name;
    }
    // Damaged files are only logged; the box is for TGA forms that are not supported.
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ImageDecoderTest, PngThatIsNoPngSaysSo) {
    Write("fake.png", "GIF89a, not a PNG");
    // These 3 bytes agree with the PNG signature, which has 8, so a short read must not pass as a
    // match.
    Write("tiny.png", "\x89PN");
    for (const char* name : {"fake.png", "tiny.png"}) {
        ImageInfo info;
        EXPECT_FALSE(Render::LoadImage(name, info));
        EXPECT_FALSE(Render::ReadImageInfo(name, info));
        std::string record =
            std::string("Image load error : </B></Font><Font Size = 1 Color = Black Face = "
                        "Verdana>Can't load texture ") +
            name + ". The file is not a PNG image (it does not start with the PNG signature).</Font>";
        std::string log = LogText();
        // LoadImage and ReadImageInfo each write the record, so it must be found a second time
        // when the search goes on just after the first hit.
        size_t first = log.find(record);
        ASSERT_NE(first, std::string::npos) << name;
        EXPECT_NE(log.find(record, first + 1), std::string::npos) << "the header read logs it too";
    }
}

TEST_F(ImageDecoderTest, JpegTopScanlineBecomesTheLastRow) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // These are RGB values: the top half is red and the bottom half blue.
            std::vector<uint8_t> colour =
                y < 8 ? std::vector<uint8_t>{255, 0, 0} : std::vector<uint8_t>{0, 0, 255};
            rgb.insert(rgb.end(), colour.begin(), colour.end());
        }
    }
    Write("halves.jpg", EncodeJpeg(16, 16, 3, rgb));
    ImageInfo info;
    ASSERT_TRUE(Render::LoadImage("halves.jpg", info));
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 16);
    EXPECT_EQ(info.bytesPerPixel, 4);
    EXPECT_FALSE(info.hasAlpha);
    for (int x = 0; x < 16; ++x) {
        // Pixel has blue first, so {255, 0, 0, 255} is blue here, although {255, 0, 0} meant red
        // in the source rows. Rows 1 and 14 lie well away from the colour edge in the middle,
        // where JPEG blurs most.
        EXPECT_TRUE(Near(At(info, x, 1), {255, 0, 0, 255}, 24)) << "bottom rows are the blue bottom half";
        EXPECT_TRUE(Near(At(info, x, 14), {0, 0, 255, 255}, 24)) << "top rows are the red top half";
    }

    // A grey picture becomes opaque colour too, so it can be uploaded like any other.
    Write("grey.jpg", EncodeJpeg(8, 8, 1, GreyHalves(8, 8, 4, 200, 40)));
    ASSERT_TRUE(Render::LoadImage("grey.jpg", info));
    EXPECT_EQ(info.bytesPerPixel, 4);
    // Row 0 is the bottom of the picture and has the lower grey of 40; row 7 is its top with 200.
    EXPECT_TRUE(Near(At(info, 3, 0), {40, 40, 40, 255}, 8));
    EXPECT_TRUE(Near(At(info, 3, 7), {200, 200, 200, 255}, 8));
}

TEST_F(ImageDecoderTest, JpegPairTakesItsAlphaFromTheGreyFile) {
    WritePair(false, "pic", 16, 16, {0, 255, 0}, 255, 0);
    ImageInfo info;
    // No file has this name: it stands for pic_base.jpg with the colour and pic_alpha.jpg with the
    // transparency.
    ASSERT_TRUE(Render::LoadImage("pic.msk", info));
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.bytesPerPixel, 4);
    EXPECT_TRUE(info.hasAlpha);
    for (int x = 0; x < 16; ++x) {
        EXPECT_TRUE(Near(At(info, x, 1), {0, 255, 0, 0}, 8));
        EXPECT_TRUE(Near(At(info, x, 14), {0, 255, 0, 255}, 8));
    }

    Write("odd_base.jpg", EncodeJpeg(16, 16, 3, Filled(16, 16, {1, 2, 3})));
    // Both files are valid on their own; only the heights, 16 against 8, do not fit together.
    Write("odd_alpha.jpg", EncodeJpeg(16, 8, 1, Filled(16, 8, {9})));
    EXPECT_FALSE(Render::LoadImage("odd.msk", info));
    // info still held 16 x 16 from the load before, so a refusal has to reset the size and not
    // merely leave it alone.
    EXPECT_EQ(info.width + info.height, 0);
    EXPECT_NE(
        LogText().find("Can't load texture odd_alpha.jpg. The transparency picture is not the size of the "
                       "colour picture."),
        std::string::npos);
}

TEST_F(ImageDecoderTest, PathDispatchFollowsTheExtensionAndTheSettings) {
    // The pictures differ in size, so width and height tell which one was loaded: pic is 8 x 8, fs
    // 16 x 8, solo 5 x 3, alt.png 7 x 2 and alt.tga 3 x 3.
    WritePair(false, "pic", 8, 8, {0, 0, 255}, 64, 64);
    WritePair(true, "fs", 16, 8, {255, 0, 0}, 128, 128);
    WriteParent("solo.png", EncodePng(5, 3, std::vector<uint8_t>(45, 9)));
    Write("alt.png", EncodePng(7, 2, std::vector<uint8_t>(42, 9)));
    TgaHeaderFields tga;
    tga.width = 3;
    tga.height = 3;
    tga.pixelDepth = 24;
    Write("alt.tga", EncodeTga(tga, "", std::string(27, 1)));

    // With pngTextures on, alt.tga and alt.bmp both lead to alt.png. With parentPairs on,
    // ..\fs.png and ..\fs.TGA take the pair with its alpha, while ..\fs.jpg takes the colour
    // picture alone and is opaque. A pair name counts in all small or all capital letters, but not
    // as .Msk, and not in the parent folder.
    struct Case {
        const char* path;
        bool pngTextures;
        bool parentPairs;
        int width; // 0: nothing loads
        int height;
        bool hasAlpha;
        int alpha;
    } cases[] = {
        {"..\\fs.png", false, true, 16, 8, true, 128},  {"..\\fs.TGA", false, true, 16, 8, true, 128},
        {"..\\fs.png", true, true, 16, 8, true, 128},   {"..\\fs.jpg", false, true, 16, 8, false, 255},
        {"..\\fs.msk", false, true, 0, 0, false, 0},    {"..\\solo.png", false, false, 5, 3, true, 255},
        {"../solo.png", false, false, 5, 3, true, 255}, {"pic.msk", false, true, 8, 8, true, 64},
        {"pic.MSK", false, true, 8, 8, true, 64},       {"pic.Msk", false, true, 0, 0, false, 0},
        {"alt.tga", false, true, 3, 3, true, 255},      {"alt.tga", true, true, 7, 2, true, 255},
        {"alt.bmp", true, true, 7, 2, true, 255},       {"alt.bmp", false, true, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        // The services point at this object, so the change applies to the next load without
        // further calls.
        settings_.pngTextures = c.pngTextures;
        settings_.parentFolderJpegPairs = c.parentPairs;
        std::string label =
            std::string(c.path) + (c.pngTextures ? " png" : "") + (c.parentPairs ? " pairs" : "");
        ImageInfo info;
        EXPECT_EQ(Render::LoadImage(c.path, info), c.width != 0) << label;
        EXPECT_EQ(info.width, c.width) << label;
        EXPECT_EQ(info.height, c.height) << label;
        // When nothing was loaded, the buffer still holds pixels of an earlier case, which say
        // nothing about this one.
        if (c.width != 0) {
            EXPECT_EQ(info.hasAlpha, c.hasAlpha) << label;
            EXPECT_NEAR(At(info, 0, 0)[3], c.alpha, 8) << label;
        }
    }
    EXPECT_EQ(LogText().find("Red"), std::string::npos) << "nothing here is an error";
}

TEST_F(ImageDecoderTest, ReadImageInfoReadsHeadersWithoutDecoding) {
    WritePair(false, "pic", 8, 8, {0, 0, 255}, 64, 64);
    WritePair(true, "fs", 16, 8, {255, 0, 0}, 128, 128);
    Write("grey.png", EncodePng(5, 3, std::vector<uint8_t>(45, 9)));
    Write("photo.jpg", EncodeJpeg(12, 4, 3, Filled(12, 4, {1, 2, 3})));
    TgaHeaderFields huge;
    huge.width = 2049;
    huge.height = 2048;
    // A bare header is enough here: the limit that makes LoadImage refuse this size does not apply
    // to reading it.
    Write("huge.tga", EncodeTga(huge, "", ""));

    // Marks the start of the buffer. The comparison at the end finds the bytes unchanged only if
    // no header read wrote pixels there.
    std::memset(Render::Buffers().First(), 0xAB, 4096);
    // A JPEG reports the 3 bytes per pixel of its file here, although LoadImage delivers it with
    // 4; the PNG, the TGA and the pairs report 4.
    struct Case {
        const char* path;
        int width;
        int height;
        int bytesPerPixel;
        bool hasAlpha;
    } cases[] = {
        {"grey.png", 5, 3, 4, true},     {"photo.jpg", 12, 4, 3, false}, {"huge.tga", 2049, 2048, 4, true},
        {"pic.msk", 8, 8, 4, true},      {"..\\fs.png", 16, 8, 4, true}, {"..\\fs.jpg", 16, 8, 3, false},
        {"missing.png", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        ImageInfo info;
        EXPECT_EQ(Render::ReadImageInfo(c.path, info), c.width != 0) << c.path;
        EXPECT_EQ(info.width, c.width) << c.path;
        EXPECT_EQ(info.height, c.height) << c.path;
        EXPECT_EQ(info.bytesPerPixel, c.bytesPerPixel) << c.path;
        EXPECT_EQ(info.hasAlpha, c.hasAlpha) << c.path;
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Render::Buffers().First()), 4096),
              std::string(4096, '\xAB'));
}

TEST_F(ImageDecoderTest, MissingFilesAreSkippedSilently) {
    // Half a pair: there is no half_alpha.jpg, and that counts as a missing file, not as an error.
    WriteParent("half_base.jpg", EncodeJpeg(8, 8, 3, Filled(8, 8, {1, 2, 3})));
    for (const char* path :
         {"none.png", "none.tga", "none.jpg", "none.msk", "..\\none.png", "..\\half.png"}) {
        ImageInfo info;
        EXPECT_FALSE(Render::LoadImage(path, info)) << path;
        EXPECT_EQ(info.width + info.height, 0) << path;
    }
    EXPECT_EQ(LogText().find("Red"), std::string::npos);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ImageDecoderTest, PaddingThatWouldNotFitIsRefused) {
    struct Case {
        int width;
        int height;
        // 1000 x 600 pads to 1024 x 1024 and fits, while 600 x 1025 would need 1024 x 2048. 5000 x
        // 100 would become 8192 x 128, as many pixels as 2048 x 512, which fits, so the pixel
        // count is not the only limit.
        bool fits;
    } cases[] = {{1000, 600, true}, {2048, 512, true}, {600, 1025, false}, {5000, 100, false}, {0, 0, false}};
    for (const Case& c : cases) {
        // Nothing is loaded first: the answer depends on the size fields alone, whatever pixels
        // the buffer holds.
        ImageInfo info;
        info.width = c.width;
        info.height = c.height;
        info.bytesPerPixel = 4;
        EXPECT_EQ(Render::PadToPowerOfTwo(info), c.fits) << c.width << "x" << c.height;
        if (!c.fits) {
            EXPECT_EQ(info.width, c.width) << "a refused image keeps its size";
        }
    }
    EXPECT_NE(LogText().find("An image of 600 x 1025 pixels does not fit a power-of-two texture."),
              std::string::npos);
    EXPECT_NE(LogText().find("An image of 5000 x 100 pixels"), std::string::npos);
    EXPECT_EQ(LogText().find("An image of 0 x 0"), std::string::npos) << "an empty image is no error";
}

TEST(NextPowerOfTwo, SmallestPowerNotBelow) {
    std::pair<int, int> cases[] = {{0, 1}, {1, 1},     {2, 2},       {3, 4},      {4, 4},
                                   {5, 8}, {100, 128}, {4096, 4096}, {4097, 8192}};
    for (auto [n, expected] : cases) {
        EXPECT_EQ(Render::NextPowerOfTwo(n), expected) << n;
    }
    // The next power would be 1 << 31, more than a 32-bit int can hold, so 0 says that there is
    // none.
    EXPECT_EQ(Render::NextPowerOfTwo((1 << 30) + 1), 0);
}
