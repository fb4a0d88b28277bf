#pragma once

#include "assetgen/Image.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace AssetGenTest {

// A PNG the generator wrote, as straight RGBA bytes, top row first.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

inline Picture LoadPng(const std::string& path) {
    Picture p;
    EXPECT_TRUE(AssetGen::ReadPng(path, p.w, p.h, p.rgba)) << path;
    return p;
}

} // namespace AssetGenTest
