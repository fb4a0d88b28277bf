// The travel map's pictures and data: the committed resource file and level map are the
// generator's, every country's land has a palette of its own, and every marker stands on or
// near its own country's shore.
#include "assetgen/MapArt.h"

#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

// Starts at zero so that pixel colours can be added to it; the palette test then divides the sums
// by a pixel count.
struct Average {
    float r = 0, g = 0, b = 0;
};

} // namespace

// Both files are compared as whole strings, so one differing space fails the test. A change to the
// generator's text needs the committed file regenerated with it.
TEST(MapArt, CommittedFilesMatchTheGenerator) {
    EXPECT_EQ(TestSupport::ReadFile(std::string(ZEPHYRA_SOURCE_DIR) + "/data/resources/map.xml"),
              AssetGen::MapResourceFileText())
        << "regenerate data/resources/map.xml with: zephyra_assetgen - map-resource-file";
    EXPECT_EQ(TestSupport::ReadFile(std::string(ZEPHYRA_SOURCE_DIR) + "/data/LevelMap.xml"),
              AssetGen::MapLevelMapText())
        << "regenerate data/LevelMap.xml with: zephyra_assetgen - level-map";
}

TEST(MapArt, EveryCountryHasItsOwnPalette) {
    const AssetGen::Image earth = AssetGen::RenderMapTexture("MAP_EARTH");
    Average mean[7];
    int counts[7] = {};
    for (int y = 0; y < AssetGen::kMapHeight; ++y) {
        // Columns from kMapPanelX onward are left out, the same bound the markers have to keep.
        for (int x = 0; x < AssetGen::kMapPanelX; ++x) {
            const int country = AssetGen::MapCountryAt(x, y);
            const AssetGen::Rgba& p = earth.At(x, y);
            // Inland, away from the beaches every country shares.
            if (country < 0 || p.a < 0.9f || AssetGen::MapCoastDistance(x, y) < 16.0f) {
                continue;
            }
            // Dividing by alpha turns premultiplied colour back into straight colour. The alpha
            // test above keeps the divisor at 0.9 or more.
            mean[country].r += p.r / p.a, mean[country].g += p.g / p.a, mean[country].b += p.b / p.a;
            ++counts[country];
        }
    }
    for (int c = 0; c < 7; ++c) {
        // An assertion rather than an expectation, because the next line divides by this count.
        ASSERT_GT(counts[c], 500) << "country " << c << " has hardly any land";
        mean[c].r /= float(counts[c]), mean[c].g /= float(counts[c]), mean[c].b /= float(counts[c]);
    }
    for (int a = 0; a < 7; ++a) {
        for (int b = a + 1; b < 7; ++b) {
            // Straight-line distance in RGB: a gap of 0.04 in each channel gives about 0.069 and
            // passes, while 0.03 gives about 0.052 and fails.
            const float d = std::sqrt((mean[a].r - mean[b].r) * (mean[a].r - mean[b].r) +
                                      (mean[a].g - mean[b].g) * (mean[a].g - mean[b].g) +
                                      (mean[a].b - mean[b].b) * (mean[a].b - mean[b].b));
            EXPECT_GT(d, 0.06f) << "countries " << a << " and " << b << " look alike";
        }
    }
}

TEST(MapArt, MarkersStandOnTheirCountrysShore) {
    for (int c = 0; c < 7; ++c) {
        const std::vector<AssetGen::Vec2> markers = AssetGen::MapMarkers(c);
        ASSERT_EQ(markers.size(), size_t(AssetGen::kMapLevels)) << c;
        for (size_t k = 0; k < markers.size(); ++k) {
            const int x = int(markers[k].x), y = int(markers[k].y);
            // Stops before a position outside the map is handed to the two lookups below.
            ASSERT_TRUE(x >= 0 && y >= 0 && x < AssetGen::kMapPanelX && y < AssetGen::kMapHeight)
                << c << " " << k;
            EXPECT_LT(AssetGen::MapCoastDistance(x, y), 40.0f) << c << " " << k;
            const int owner = AssetGen::MapCountryAt(x, y);
            // A negative owner means no country's land, so a marker may stand just off its shore
            // but not on a neighbour's.
            EXPECT_TRUE(owner == c || owner < 0)
                << "marker " << k << " of country " << c << " stands in " << owner;
        }
    }
}

// Each country's name plate, as the shipped level map places it and the shipped picture draws
// it, stays inside the map's gilt frame, even while the current country's plate swells (by up
// to 30 %), and no two plates cover each other at rest.
TEST(MapArt, NamePlatesStayInsideTheMapFrame) {
    pugi::xml_document map;
    ASSERT_TRUE(map.load_file((std::string(ZEPHYRA_SOURCE_DIR) + "/data/LevelMap.xml").c_str()));
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(AssetGen::ReadPng(std::string(ZEPHYRA_GAME_DIR) + "/textures/map/plates_on.png", w, h, rgba));
    ASSERT_EQ(w, 128);
    constexpr float kSwell = 1.3f;
    // Inside the frame band (its gilt line and shadow) along the map's edges, y down.
    constexpr float kInsideLeft = 7, kInsideRight = AssetGen::kMapPanelX - 7;
    constexpr float kInsideTop = 7, kInsideBottom = AssetGen::kMapHeight - 7;
    struct Box {
        float left, right, top, bottom;
    };
    std::vector<Box> plates;
    int row = 0;
    for (pugi::xml_node stage : map.document_element().children("Stage")) {
        const pugi::xml_node first = stage.child("Level");
        const float cx = float(first.attribute("x").as_int() + stage.attribute("x_t").as_int());
        const float cy = float(AssetGen::kMapHeight -
                               (first.attribute("y").as_int() + 16 + stage.attribute("y_t").as_int()));
        // The drawn part of the plate's 128 x 32 cell, from its centre.
        int x0 = 128, x1 = -1, y0 = 32, y1 = -1;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 128; ++x) {
                if (rgba[(size_t(row * 32 + y) * 128 + size_t(x)) * 4 + 3] > 8) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            }
        }
        ASSERT_GE(x1, x0) << stage.attribute("name").value();
        const float left = float(x0) - 64, right = float(x1 + 1) - 64, top = float(y0) - 16,
                    bottom = float(y1 + 1) - 16;
        const std::string name = stage.attribute("name").value();
        EXPECT_GE(cx + left * kSwell, kInsideLeft) << name;
        EXPECT_LE(cx + right * kSwell, kInsideRight)
            << name << " runs into the frame at " << cx + right * kSwell;
        EXPECT_GE(cy + top * kSwell, kInsideTop) << name;
        EXPECT_LE(cy + bottom * kSwell, kInsideBottom) << name;
        plates.push_back({cx + left, cx + right, cy + top, cy + bottom});
        ++row;
    }
    ASSERT_EQ(plates.size(), 7u);
    for (size_t a = 0; a < plates.size(); ++a) {
        for (size_t b = a + 1; b < plates.size(); ++b) {
            const bool apart = plates[a].right <= plates[b].left || plates[b].right <= plates[a].left ||
                               plates[a].bottom <= plates[b].top || plates[b].bottom <= plates[a].top;
            EXPECT_TRUE(apart) << "plates " << a << " and " << b << " overlap";
        }
    }
}
