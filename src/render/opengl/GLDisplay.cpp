#include "render/opengl/GLDisplay.h"

#include "core/Error.h"
#include "core/ScreenSize.h"
#include "platform/Window.h"

#include <cstdio>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace Render {

namespace {

constexpr int kWidth = Core::kScreenWidth;
constexpr int kHeight = Core::kScreenHeight;

} // namespace

GLDisplay::GLDisplay(Platform::Window& window) : window_(window) {
    device_.SetPresenter([this] { Present(); });
    window_.SetResizeHandler([this] { UpdateTarget(); });
    if (window_.IsOpen()) {
        UpdateTarget();
    }
}

GLDisplay::~GLDisplay() {
    window_.SetResizeHandler(nullptr);
}

void GLDisplay::Close() {
    if (!window_.IsOpen()) {
        return;
    }
    device_.ReleaseDevice();
    DeleteTarget();
}

bool GLDisplay::CurrentContextIsUsable(std::string* error) {
    int major = 0, minor = 0;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    bool ok = false;
    if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2) {
        ok = major > 2 || (major == 2 && minor >= 1);
    }
    return ok || Core::Fail(error, std::string("OpenGL version ") + (version ? version : "unknown"));
}

// A drawable of another size draws into an 800 x 600 target that is scaled on present.
void GLDisplay::UpdateTarget() {
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    bool needed = w != kWidth || h != kHeight;
    if (needed && !framebuffer_) {
        device_.Flush();
        // The kept screen copy was taken from the other target, in its row order.
        device_.ForgetScreen();
        // Like the device's screen copy, so that copies between the two move plain rows.
        colorBuffer_ = GLRenderDevice::CreateScreenTexture();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorBuffer_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    } else if (!needed && framebuffer_) {
        device_.Flush();
        device_.ForgetScreen();
        DeleteTarget();
    }
}

void GLDisplay::DeleteTarget() {
    if (!framebuffer_) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
}

void GLDisplay::Present() {
    // Hand the frame's work to the driver: without a visible surface nothing else makes a
    // software driver run it, and its queued draw data would pile up frame after frame.
    glFlush();
    if (keepFrames_) {
        lastFrame_.resize(size_t(kWidth) * kHeight * 4);
        device_.ReadPixels(0, 0, kWidth, kHeight, lastFrame_.data());
    }
    if (!framebuffer_) {
        window_.SwapBuffers();
        return;
    }
    int x, y;
    float scale;
    window_.Placement(x, y, scale);
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    GLint saved[4];
    glGetIntegerv(GL_VIEWPORT, saved);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, kWidth, kHeight, x, y, x + int(kWidth * scale), y + int(kHeight * scale),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    window_.SwapBuffers();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(saved[0], saved[1], saved[2], saved[3]);
}

} // namespace Render
