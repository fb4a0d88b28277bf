#pragma once

#include "core/Services.h"
#include "platform/Window.h"
#include "render/DecodeBuffers.h"
#include "render/Texture.h"
#include "render/opengl/GLDisplay.h"
#include "support/ScopedServices.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// One offscreen window for the whole test program; every test draws a frame into it and
// reads the pixels back.
class GLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    Render::RenderDevice& Device() { return display_->Device(); }

    // Pixel (x, y) of the back buffer, y counted from the bottom like drawing space, as
    // 0xRRGGBB.
    uint32_t Pixel(int x, int y);
    void ReadAll();

    // A texture of w x h texels; texel (x, y) (y from the bottom) from `argb`.
    std::unique_ptr<Render::Texture> MakeTexture(int w, int h, const std::function<uint32_t(int, int)>& argb);

    // Never destroyed: the context must outlive every static of the GL driver.
    static Platform::Window* window_;
    static Render::GLDisplay* display_;
    std::vector<uint8_t> pixels_;
    bool haveAll_ = false;
    std::unique_ptr<TestSupport::ScopedServices> services_;
};
