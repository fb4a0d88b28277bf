#include "render/opengl/GLRenderDevice.h"

#include "core/ScreenSize.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#define GL_GLEXT_PROTOTYPES 1
#include "core/Log.h"
#include "core/Services.h"
#include "render/Texture.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace Render {

namespace {

constexpr int kPendingQuads = 4096;

void ColorToFloats(uint32_t argb, GLfloat out[4]) {
    out[0] = GLfloat((argb >> 16) & 0xFF) / 255.0f;
    out[1] = GLfloat((argb >> 8) & 0xFF) / 255.0f;
    out[2] = GLfloat(argb & 0xFF) / 255.0f;
    out[3] = GLfloat(argb >> 24) / 255.0f;
}

std::string GLString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The first four numbers of a version string, each followed by a dot ("4.5 ... Mesa 22.3.6"
// gives "4.5.22.3.").
std::string VersionFigures(const std::string& version) {
    std::string out;
    int found = 0;
    for (size_t i = 0; i < version.size() && found < 4;) {
        if (std::isdigit(static_cast<unsigned char>(version[i]))) {
            size_t start = i;
            while (i < version.size() && std::isdigit(static_cast<unsigned char>(version[i]))) {
                ++i;
            }
            out += std::to_string(std::stoul(version.substr(start, std::min<size_t>(i - start, 9)))) + ".";
            ++found;
        } else {
            ++i;
        }
    }
    for (; found < 4; ++found) {
        out += "0.";
    }
    return out;
}

} // namespace

GLRenderDevice::GLRenderDevice() {
    pending_.reserve(size_t(kPendingQuads) * 6);
    scratch_.reserve(size_t(kFrameBatchSize));
    world_ = view_ = projection_ = texture_ = toClip_ = Matrix::Identity();
}

GLRenderDevice::~GLRenderDevice() = default;

void GLRenderDevice::DescribeAdapter() {
    Core::log().WritePlain("D3D Driver: " + GLString(GL_VENDOR));
    Core::log().WritePlain("Description: " + GLString(GL_RENDERER));
    Core::log().WritePlain("Version: " + VersionFigures(GLString(GL_VERSION)));
}

void GLRenderDevice::OnCreate() {
    glGenTextures(1, &emptyTexture_);
    glBindTexture(GL_TEXTURE_2D, emptyTexture_);
    const uint8_t transparent[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, transparent);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    anyBound_ = false;
    // The version string, not GL_MAJOR_VERSION, which a 2.1 driver does not know.
    const int major = std::atoi(GLString(GL_VERSION).c_str());
    const GLubyte* extensions = glGetString(GL_EXTENSIONS);
    canKeepScreen_ = major >= 3 || (extensions && std::strstr(reinterpret_cast<const char*>(extensions),
                                                              "GL_ARB_framebuffer_object") != nullptr);
    OnViewport(Viewport{});
}

void GLRenderDevice::OnRelease() {
    pending_.clear();
    OnForgetScreen();
    if (emptyTexture_) {
        glDeleteTextures(1, &emptyTexture_);
        emptyTexture_ = 0;
    }
    anyBound_ = false;
}

void GLRenderDevice::OnFixedStates() {
    Flush();
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    // Depth test less-or-equal without depth writes, and an alpha test that passes every
    // pixel: the depth buffer keeps its cleared 1.0, so neither test can ever reject a
    // fragment, and both stay off in OpenGL, which gives the same pixels for less work.
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_ALPHA_TEST);
    glAlphaFunc(GL_ALWAYS, 0.0f);
    glDisable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 1.0f);
    GLfloat fogColor[4];
    ColorToFloats(kFogColor, fogColor);
    glFogfv(GL_FOG_COLOR, fogColor);
    // Fog follows the projected depth of each vertex, computed on our side.
    glFogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_DITHER);
    glShadeModel(GL_SMOOTH);
    fog_ = false;
    blending_ = false;
    blendMode_ = -1;
}

void GLRenderDevice::OnClear(uint32_t argb) {
    Flush();
    GLfloat c[4];
    ColorToFloats(argb, c);
    glClearColor(c[0], c[1], c[2], c[3]);
    glClearDepth(1.0);
    // Clearing covers the viewport and ignores the depth-write state.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport_.x, Core::kScreenHeight - viewport_.y - viewport_.h, viewport_.w, viewport_.h);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    glDisable(GL_SCISSOR_TEST);
}

void GLRenderDevice::OnPresent() {
    Flush();
    if (presenter_) {
        presenter_();
    }
}

void GLRenderDevice::OnTransform(int mode, const Matrix& m) {
    Flush();
    switch (mode) {
    case 0:
        view_ = m;
        break;
    case kWorld:
        world_ = m;
        break;
    case Render::kProjection:
        projection_ = m;
        break;
    case Render::kTexture:
        texture_ = m;
        break;
    default:
        return;
    }
    matricesDirty_ = true;
}

void GLRenderDevice::OnViewport(const Viewport& vp) {
    Flush();
    viewport_ = vp;
    // Our viewport counts y from the top edge; OpenGL counts from the bottom.
    glViewport(vp.x, Core::kScreenHeight - vp.y - vp.h, vp.w, vp.h);
    glDepthRange(0.0, 1.0);
    matricesDirty_ = true;
}

void GLRenderDevice::ApplyMatrices() {
    if (!matricesDirty_) {
        return;
    }
    matricesDirty_ = false;
    Matrix modelView = world_ * view_;
    toClip_ = modelView * projection_;

    // The half-unit shift of the screen transforms puts texel centres on pixel centres
    // where pixel centres sit on whole coordinates; in OpenGL they sit half-way, so the
    // shift is taken back before the projection. Depth runs 0..1 here and -1..1 there.
    Matrix fix = Matrix::Identity();
    fix.m[2][2] = 2.0f;
    fix.m[3][2] = -1.0f;
    Matrix projection = Matrix::Translation(0.5f, 0.5f, 0.0f) * projection_ * fix;

    // Two-component texture coordinates are moved by the third row here and by the
    // fourth in OpenGL.
    Matrix texture = Matrix::Identity();
    texture.m[0][0] = texture_.m[0][0];
    texture.m[0][1] = texture_.m[0][1];
    texture.m[1][0] = texture_.m[1][0];
    texture.m[1][1] = texture_.m[1][1];
    texture.m[3][0] = texture_.m[2][0];
    texture.m[3][1] = texture_.m[2][1];

    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&projection.m[0][0]);
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(&texture.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&modelView.m[0][0]);
}

void GLRenderDevice::OnBlendEnabled(bool enabled) {
    if (enabled == blending_) {
        return;
    }
    Flush();
    blending_ = enabled;
    if (enabled) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
}

void GLRenderDevice::OnBlendMode(int mode) {
    if (mode == blendMode_) {
        return;
    }
    Flush();
    blendMode_ = mode;
    glBlendFunc(GL_SRC_ALPHA, mode == Render::kBlendAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void GLRenderDevice::OnFog(bool enabled) {
    if (enabled == fog_) {
        return;
    }
    Flush();
    fog_ = enabled;
    if (enabled) {
        glEnable(GL_FOG);
        glEnableClientState(GL_FOG_COORD_ARRAY);
    } else {
        glDisable(GL_FOG);
        glDisableClientState(GL_FOG_COORD_ARRAY);
    }
}

void GLRenderDevice::OnDepthTest() {
    // Less-or-equal against a depth buffer nobody writes passes everything (see the fixed
    // states), so there is nothing to switch on.
}

uint32_t GLRenderDevice::OnCreateTexture(const Texture& texture, const uint8_t* pixels) {
    Flush();
    const Render::ImageInfo& image = texture.image;
    GLenum format = image.bytesPerPixel == 4 ? GL_BGRA : image.bytesPerPixel == 3 ? GL_BGR : GL_LUMINANCE;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Unsized RGBA lets the driver store the pixels in the order they come (blue first), so a
    // software driver copies them instead of reordering every pixel.
    glTexImage2D(GL_TEXTURE_2D, 0, image.hasAlpha ? GL_RGBA : GL_RGB8, image.width, image.height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    // Creating must not change what the next draw uses.
    glBindTexture(GL_TEXTURE_2D, anyBound_ && bound_.handle ? bound_.handle : emptyTexture_);
    return name;
}

void GLRenderDevice::OnReleaseTexture(uint32_t handle) {
    Flush();
    GLuint name = handle;
    glDeleteTextures(1, &name);
    if (bound_.handle == handle) {
        anyBound_ = false;
        bound_.handle = 0;
    }
}

void GLRenderDevice::OnBindTexture(const TextureState& state) {
    if (anyBound_ && state == bound_) {
        return;
    }
    Flush();
    bound_ = state;
    anyBound_ = true;
    glBindTexture(GL_TEXTURE_2D, state.handle ? state.handle : emptyTexture_);
    GLint wrap = state.clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint filter = state.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    if (state.mask) {
        // Colour from the vertex alone, alpha from vertex times texture.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PRIMARY_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    } else {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
}

void GLRenderDevice::Stage(const Vertex& in, GLVertex& out) const {
    out.x = in.x;
    out.y = in.y;
    out.z = in.z;
    out.rgba[0] = uint8_t(in.color >> 16);
    out.rgba[1] = uint8_t(in.color >> 8);
    out.rgba[2] = uint8_t(in.color);
    out.rgba[3] = uint8_t(in.color >> 24);
    out.u = in.u;
    out.v = in.v;
    out.fog = 0;
}

void GLRenderDevice::OnDrawStrip(const Vertex* vertices, int count) {
    if (count != 4) {
        DrawNow(vertices, count, GL_TRIANGLE_STRIP);
        return;
    }
    if (pending_.size() + 6 > pending_.capacity()) {
        Flush();
    }
    // The strip's two triangles, in the order a strip produces them.
    static const int kOrder[6] = {0, 1, 2, 2, 1, 3};
    for (int index : kOrder) {
        pending_.emplace_back();
        Stage(vertices[index], pending_.back());
    }
}

void GLRenderDevice::OnDrawList(const Vertex* vertices, int count) {
    DrawNow(vertices, count, GL_TRIANGLES);
}

void GLRenderDevice::DrawNow(const Vertex* vertices, int count, unsigned primitive) {
    Flush();
    scratch_.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        Stage(vertices[i], scratch_[size_t(i)]);
    }
    Submit(scratch_.data(), count, primitive);
}

void GLRenderDevice::Flush() {
    if (pending_.empty()) {
        return;
    }
    Submit(pending_.data(), int(pending_.size()), GL_TRIANGLES);
    pending_.clear();
}

void GLRenderDevice::Submit(const GLVertex* vertices, int count, unsigned primitive) {
    if (!IsReady() || count <= 0) {
        return;
    }
    ApplyMatrices();
    if (!anyBound_) {
        glBindTexture(GL_TEXTURE_2D, emptyTexture_);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        bound_ = TextureState{};
        anyBound_ = true;
    }
    if (fog_) {
        // Linear fog from 0 to 1 over the projected depth, as the depth buffer sees it.
        GLVertex* v = const_cast<GLVertex*>(vertices);
        for (int i = 0; i < count; ++i) {
            float clip[4];
            toClip_.TransformPoint(v[i].x, v[i].y, v[i].z, clip);
            v[i].fog = clip[3] != 0 ? clip[2] / clip[3] : clip[2];
        }
        glFogCoordPointer(GL_FLOAT, sizeof(GLVertex), &vertices[0].fog);
    }
    glVertexPointer(3, GL_FLOAT, sizeof(GLVertex), &vertices[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(GLVertex), vertices[0].rgba);
    glTexCoordPointer(2, GL_FLOAT, sizeof(GLVertex), &vertices[0].u);
    glDrawArrays(GLenum(primitive), 0, count);
    CountDrawCall();
}

unsigned GLRenderDevice::CreateScreenTexture() {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Unsized RGBA from BGRA bytes: the driver keeps the bytes in that order.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Core::kScreenWidth, Core::kScreenHeight, 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    return texture;
}

bool GLRenderDevice::OnKeepScreen() {
    if (!canKeepScreen_) {
        return false;
    }
    Flush();
    if (!keptFramebuffer_) {
        keptColor_ = CreateScreenTexture();
        glGenFramebuffers(1, &keptFramebuffer_);
        GLint draw = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keptFramebuffer_);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, keptColor_, 0);
        const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
        if (!complete) {
            OnForgetScreen();
            canKeepScreen_ = false;
            return false;
        }
    }
    CopyScreen(true);
    return true;
}

void GLRenderDevice::OnRestoreScreen() {
    if (keptFramebuffer_) {
        Flush();
        CopyScreen(false);
    }
}

void GLRenderDevice::OnForgetScreen() {
    if (keptFramebuffer_) {
        glDeleteFramebuffers(1, &keptFramebuffer_);
        glDeleteTextures(1, &keptColor_);
        keptFramebuffer_ = keptColor_ = 0;
    }
}

void GLRenderDevice::CopyScreen(bool toKept) {
    GLint draw = 0, read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, toKept ? GLuint(draw) : keptFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, toKept ? keptFramebuffer_ : GLuint(draw));
    // A copy of the window is kept upside down: a window's rows run top to bottom, so the flip
    // each way makes both copies straight row-for-row copies for the driver. A framebuffer
    // object's rows run as the copy's do.
    const int flippedY = draw == 0 ? Core::kScreenHeight : 0;
    glBlitFramebuffer(0, 0, Core::kScreenWidth, Core::kScreenHeight, 0, flippedY, Core::kScreenWidth,
                      Core::kScreenHeight - flippedY, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
}

void GLRenderDevice::ReadPixels(int x, int y, int w, int h, uint8_t* rgba) {
    Flush();
    if (w <= 0 || h <= 0) {
        return;
    }
    glReadPixels(x, Core::kScreenHeight - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // OpenGL returns the bottom row first.
    size_t rowBytes = size_t(w) * 4;
    std::vector<uint8_t> row(rowBytes);
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba + size_t(top) * rowBytes;
        uint8_t* b = rgba + size_t(bottom) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
}

} // namespace Render
