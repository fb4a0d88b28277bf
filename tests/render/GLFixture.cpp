/*
 * Gives render tests a real window and device to draw with and reads the result back. The window
 * and display are static and made once, so later suites find them and return early. Before each
 * test the device goes back to known states and a frame is begun; afterwards the transforms are
 * restored before the services go.
 */
#include "GLFixture.h"

#include <cstring>
#include <string>

Platform::Window* GLTest::window_ = nullptr;
Render::GLDisplay* GLTest::display_ = nullptr;

void GLTest::SetUpTestSuite() {
    if (window_) {
        return;
    }
    std::string error;
    ASSERT_TRUE(Platform::Window::StartVideo(true, &error)) << error;
    window_ = new Platform::Window();
    Platform::WindowOptions options;
    options.title = "render test";
    ASSERT_TRUE(window_->Open(options, &error)) << error;
    display_ = new Render::GLDisplay(*window_);
    display_->Device().CreateDevice(true);
}

void GLTest::TearDownTestSuite() {}

void GLTest::SetUp() {
    // If opening failed, window_ is set but display_ is still null, so this check must precede the
    // lines that use display_.
    ASSERT_TRUE(window_ && window_->IsOpen());
    services_ = std::make_unique<TestSupport::ScopedServices>();
    Core::services().renderDevice = &display_->Device();
    Device().SetDisplayMode(true); // fixed states and identity transforms, as after a reset
    Device().ResetViewport();
    Device().MatrixMode(Render::kWorld);
    Device().SetColor(0xFFFFFFFF);
    Device().BeginFrame();
    Device().SetScreenTransforms();
}

void GLTest::TearDown() {
    Device().RestoreTransforms();
    services_.reset();
}

void GLTest::ReadAll() {
    pixels_.resize(800 * 600 * 4);
    display_->Device().ReadPixels(0, 0, 800, 600, pixels_.data());
    haveAll_ = true;
}

// Tests count y upwards while rows are read from the top: y 0 is row 599. ReadAll keeps that
// top-first order in pixels_.
uint32_t GLTest::Pixel(int x, int y) {
    uint8_t rgba[4];
    display_->Device().ReadPixels(x, 599 - y, 1, 1, rgba);
    return (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
}

std::unique_ptr<Render::Texture> GLTest::MakeTexture(int w, int h,
                                                     const std::function<uint32_t(int, int)>& argb) {
    auto texture = std::make_unique<Render::Texture>();
    uint8_t* out = Render::Buffers().First();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t c = argb(x, y);
            uint8_t* p = out + (size_t(y) * size_t(w) + size_t(x)) * 4;
            // Bytes go in as blue, green, red, alpha: 0xFFFF0000 is stored as 00 00 FF FF.
            p[0] = uint8_t(c);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c >> 16);
            p[3] = uint8_t(c >> 24);
        }
    }
    texture->image.width = w;
    texture->image.height = h;
    texture->image.bytesPerPixel = 4;
    texture->image.hasAlpha = true;
    Render::Upload(*texture, true);
    return texture;
}
