/*
 * Draws an animated view from a deck: sea, clouds, ropes and rigging inside a window viewport,
 * then a waving sail in screen coordinates in front. Init loads the textures, seeds the splines
 * and clouds and hooks Update to the frame driver. Update moves the clock t_, the rope sways and
 * the clouds, and Draw derives every shape from that state without changing it. The sea splines
 * are built once and read in a loop, while the rope splines are replaced whenever a course ends.
 */
#include "game/screens/ship/ShipDeckView.h"

#include "core/ControllerManager.h"
#include "core/Random.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <cmath>

namespace Screens {

namespace {

constexpr float kClockPace = 2.0f; // scene clock units per second
constexpr float kSwayPace = 0.05f; // a sway course lasts 20 s
constexpr float kStripHeight = 58; // the sea band along the window's bottom
// Eight cells make the sail 452 by 502 units, from (312, 63) to (764, 565).
constexpr float kSailX = 312, kSailY = 63, kSailCellW = 56.5f, kSailCellH = 62.75f;
// Eight steps reach u 0.8828 and v 0.9805, which leaves the texture's right-hand column, from u
// 0.9375, free for the small pieces drawn at the end of DrawSail.
constexpr float kSailU = 0.1103515625f, kSailV = 0.12255859375f;
constexpr float kSailWave = 0.3925f; // pi / 8: one half wave over the sail

float RandUnit() {
    return float(Core::Rand()) / 32767.0f;
}

// A random value of -0.3 .. 0.3 for the sea's splines.
float SeaValue() {
    return float(Core::Rand()) * 1.8280587e-5f - 0.3f;
}

Render::Vertex At(float x, float y, float u, float v, uint32_t colour) {
    Render::Vertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.u = u;
    vertex.v = v;
    vertex.color = colour;
    return vertex;
}

float Fraction(float x) {
    return x - std::floor(x);
}

} // namespace

// The XML element is ignored; position and size come from the class constants.
ShipDeckView::ShipDeckView(std::string name, const pugi::xml_node&) : Widget(std::move(name)) {
    Init(Core::services().controllers);
}

ShipDeckView::ShipDeckView(std::string name, Core::ControllerManager& controllers) : Widget(std::move(name)) {
    Init(&controllers);
}

ShipDeckView::~ShipDeckView() = default;

// Shared by both constructors. Without a controller manager the view is complete but moves only
// when Update is called directly.
void ShipDeckView::Init(Core::ControllerManager* controllers) {
    freeze_ = true;
    sail_.Load("#ParusTex");
    ropes_.Load("#Verevki");
    rigging_.Load("#Machta");
    cloud_.Load("#Cloud");
    sea_.Load("#Water");
    for (Gui::TextureRef* t : {&sail_, &ropes_, &rigging_, &cloud_, &sea_}) {
        if (Render::PaddedTexture* texture = t->Get()) {
            texture->smooth = true;
        }
    }
    // Both opening courses end on 0, the initial lastKey, so the first random course joins them
    // without a jump. Changing the final key of either list means setting lastKey to match.
    for (float v : {0.0f, 0.0f, -1.5f, 0.5f, 0.5f, -1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f}) {
        swayA_.path.AddKey(v);
    }
    for (float v : {0.0f, 0.0f, -0.5f, 1.8f, 1.6f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f}) {
        swayB_.path.AddKey(v);
    }
    swayA_.path.CalculateGradient(false);
    swayB_.path.CalculateGradient(false);
    for (Effects::SplinePath& spline : water_) {
        spline.AddKey(SeaValue());
        // Gives 30 to 49 further keys; the factor just below 20 keeps a RandUnit of 1 from
        // producing 50.
        const int count = 30 + int(RandUnit() * 19.999f);
        for (int i = 0; i < count; ++i) {
            spline.AddKey(SeaValue());
        }
        spline.CalculateGradient(true); // closed: back to the start value
    }
    for (Cloud& cloud : clouds_) {
        StartCloud(cloud, true);
    }
    if (controllers) {
        // The callback holds this. frames_ is the last member declared, so it is destroyed before
        // the state Update uses.
        frames_.Start(controllers, [this](float dt) { Update(dt); });
    }
}

// A fresh cloud starts anywhere from -100 to 599, so the first view is already populated; a
// returning one enters at -100. Since the fastest cloud, at 0.03475, is drawn under 96 units wide,
// -100 hides it fully beyond the left edge.
void ShipDeckView::StartCloud(Cloud& cloud, bool fresh) {
    cloud.x = fresh ? float(Core::Rand() % 700 - 100) : -100.0f;
    cloud.y = float(150 + Core::Rand() % 400);
    cloud.speed = 0.01f + float(Core::Rand() % 100) * 0.00025f;
}

// Moves a rope along its course and builds a new one each time the phase passes 1. The loop copes
// with long steps: from phase 0, a dt of 50 gives 2.5, so two courses are built and 0.5 remains.
void ShipDeckView::AdvanceSway(Sway& sway, float dt, float low) {
    sway.phase += kSwayPace * dt;
    while (sway.phase >= 1) {
        sway.phase -= 1;
        // A new course, starting where the old one ended so the rope does not jump.
        sway.path.Clear();
        sway.path.AddKey(sway.lastKey);
        // Between 2 and 11 new keys follow the joining one, each from low to just under low + 2.
        const int count = Core::Rand() % 10 + 2;
        for (int i = 0; i < count; ++i) {
            sway.lastKey = float(Core::Rand() % 1000) * 0.002f + low;
            sway.path.AddKey(sway.lastKey);
        }
        sway.path.CalculateGradient(false);
    }
}

void ShipDeckView::Update(float dt) {
    t_ += kClockPace * dt;
    AdvanceSway(swayA_, dt, -1.5f);
    AdvanceSway(swayB_, dt, -0.5f);
    // Clouds move once per frame, whatever the frame time.
    for (Cloud& cloud : clouds_) {
        cloud.x += cloud.speed;
        // The window is 510 wide, so a cloud has long left the view when it is sent back.
        if (cloud.x > 650) {
            StartCloud(cloud, false);
        }
    }
}

// One offset d moves the point along both axes, so it slides diagonally. The sines are zero or
// nearly so at indices 0 and 8, which holds the four corners in place; the middle (4, 4) swings up
// to 2 units around (538, 314). The (i + j) / 2 term makes the wave travel across the grid.
void ShipDeckView::SailPoint(int i, int j, float& x, float& y) const {
    const float d =
        (std::sin(kSailWave * float(i)) + std::sin(kSailWave * float(j))) * std::sin(float(i + j) / 2 + t_);
    x = kSailX + kSailCellW * float(i) + d;
    y = kSailY + kSailCellH * float(j) + d;
}

// Runs between 215 and 255, so it fits one colour byte. It lags the displacement wave by 0.1,
// tying the shading to the folds.
int ShipDeckView::SailGrey(int i, int j) const {
    return int(235 + 20 * std::sin(t_ - 0.1f + float(i + j) / 2));
}

// Layers go from far to near. The viewport and transforms must be reset before DrawSail, because
// SailPoint works in screen units rather than window units.
void ShipDeckView::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    device->BeginViewport(kWindowX, kWindowTop, kWindowW, kWindowH);
    DrawSea(*device);
    DrawClouds(*device);
    DrawRopes(*device);
    DrawRigging(*device);
    device->ResetViewport();
    device->RestoreTransforms();
    DrawSail(*device);
    device->SetBlendMode(Render::kBlendNormal);
    device->SetColor(0xFFFFFFFF);
}

void ShipDeckView::DrawSea(Render::RenderDevice& device) {
    Render::PaddedTexture* sea = sea_.Get();
    if (!sea) {
        return;
    }
    // At two clock units per second the sea repeats after 1500 seconds. The splines are closed, so
    // the return from 1 to 0 shows no jump.
    const float f = Fraction(t_ / 3000);
    float s[kWaterSplines];
    for (int i = 0; i < kWaterSplines; ++i) {
        s[i] = water_[size_t(i)].ValueAt(f);
    }
    const float s0End = water_[0].ValueAt(1.0f);
    device.BindTexture(*sea);
    device.SetColor(0xFFFFFFFF);
    device.SetBlendMode(Render::kBlendNormal);
    // The first strip is the opaque base and the other three are added as glints. Their repeat
    // lengths and spline mixes differ, so the copies slide against each other.
    DrawStrip(device, s[0] + 0.25f, s[1] + 0.52f, 256 + 2 * std::sin(0.2f * t_));
    device.SetBlendMode(Render::kBlendAdditive);
    DrawStrip(device, s[2] + 0.5f - s[4] / 3, s[3] + 0.3f - s0End / 3, 247 + std::sin(0.25f * t_));
    DrawStrip(device, s[4] + 0.75f - s[0] / 2, s[5] + 0.1f - s[1] / 2, 250 + 2 * std::sin(t_ / 6));
    DrawStrip(device, s[5], s[4] + 0.24f, 251);
    device.SetBlendMode(Render::kBlendNormal);
}

// The band along the window's bottom with the texture repeating every c units, cut at every
// seam so each piece maps onto one copy of the texture (it need not wrap).
void ShipDeckView::DrawStrip(Render::RenderDevice& device, float a, float b, float c) {
    // Also turns away NaN. A zero or negative c would break the divisions and keep the loop below
    // from advancing.
    if (!(c > 0)) {
        return;
    }
    const float u0 = Fraction(a / 4);
    // One added turn is enough only while b stays above -1, and the rows below need it under 1.
    const float v0 = b < 0 ? b + 1 : b;
    struct Row {
        float y0, y1, va, vb;
    };
    Row rows[2];
    int rowCount = 0;
    // One row suffices if the texture's top is not reached within the band. With v0 0.94 and c 251
    // it is reached at 15.06, so the band splits there and the second row runs from v 0 to 0.171.
    if ((1 - v0) * c >= kStripHeight) {
        rows[rowCount++] = {0, kStripHeight, v0, v0 + kStripHeight / c};
    } else {
        const float split = (1 - v0) * c;
        rows[rowCount++] = {0, split, v0, 1};
        rows[rowCount++] = {split, kStripHeight, 0, (kStripHeight - split) / c};
    }
    float x = 0, u = u0;
    // Only the first piece can start inside the texture. With u0 0.5 and c 256 the widths are 128,
    // 256 and 126, the last one cut at the window's edge.
    while (x < float(kWindowW)) {
        float width = c * (1 - u);
        if (x + width > float(kWindowW)) {
            width = float(kWindowW) - x;
        }
        const float uEnd = u + width / c;
        for (int r = 0; r < rowCount; ++r) {
            const Row& row = rows[r];
            device.DrawQuadRegion(Render::Rect{x, row.y0, width, row.y1 - row.y0}, u, uEnd, row.va, row.vb,
                                  0);
        }
        x += width;
        u = 0;
    }
}

void ShipDeckView::DrawClouds(Render::RenderDevice& device) {
    Render::PaddedTexture* cloud = cloud_.Get();
    if (!cloud) {
        return;
    }
    device.BindTexture(*cloud);
    device.SetColor(0xFFFFFFFF);
    for (const Cloud& c : clouds_) {
        // Faster clouds are larger, 64 units wide at speed 0.01 and 95.7 at the top speed, so they
        // seem nearer.
        const float w = 64 * (0.8f + 20 * c.speed);
        device.DrawQuadRegion(Render::Rect{c.x, c.y, w, 0.75f * w}, 0, 1, 0, 0.75f, 0);
    }
}

// Each rope is two quads meeting at a bend that slides up and down and sways sideways. Both quads
// use the same bend points and the same v there, so no gap or texture break shows.
void ShipDeckView::DrawRopes(Render::RenderDevice& device) {
    Render::PaddedTexture* ropes = ropes_.Get();
    if (!ropes) {
        return;
    }
    device.BindTexture(*ropes);
    const uint32_t white = 0xFFFFFFFF;
    auto quad = [&](const float p[4][2], float u0, float u1, float vLow, float vHigh) {
        // Corners: lower left, lower right, upper left, upper right.
        const Render::Vertex v[4] = {
            At(p[0][0], p[0][1], u0, vLow, white), At(p[1][0], p[1][1], u1, vLow, white),
            At(p[2][0], p[2][1], u0, vHigh, white), At(p[3][0], p[3][1], u1, vHigh, white)};
        device.DrawStripDepth(v, 4);
    };
    const float t = t_;
    for (int rope = 0; rope < 2; ++rope) {
        const float ax = rope == 0 ? 35.0f : 477.0f, ay = 541.0f;
        const float m = rope == 0 ? 200 + 50 * std::sin(0.1f * t) : 200 + 50 * std::sin(t / 9 + 1);
        const Sway& sway = rope == 0 ? swayA_ : swayB_;
        const float h = 5 * sway.path.ValueAt(2 * sway.phase);
        // The texture runs at 1024 units per turn, which keeps it unstretched as the bend moves: m
        // 200 gives 0.390625, and the full 600 gives the 0.5859375 used at the top.
        const float vBend = (600 - m) / 1024;
        float top[2][2], bend[2][2], bottom[2][2];
        float u0, u1;
        if (rope == 0) {
            u0 = 0;
            u1 = 0.28125f;
            top[0][0] = -70, top[0][1] = std::cos(1.11f * t - 1);
            top[1][0] = 2, top[1][1] = 0;
            bend[0][0] = -70 + h + 3 * std::sin(1.1f * t), bend[0][1] = -m;
            bend[1][0] = 2 + h + std::sin(1.13f * t + 1), bend[1][1] = -m;
            // Bottom ends lie at -59, below the window's edge, so they are never seen.
            bottom[0][0] = -70 + 3 * std::sin(1.1f * t), bottom[0][1] = -600;
            bottom[1][0] = 2 + std::sin(1.13f * t + 1), bottom[1][1] = -600;
        } else {
            u0 = 0.28125f;
            u1 = 0.5625f;
            top[0][0] = -24, top[0][1] = 0;
            top[1][0] = 48, top[1][1] = 0;
            bend[0][0] = -24 + h + 2 * std::sin(1.1f * t), bend[0][1] = -m;
            bend[1][0] = 48 + h + std::sin(1.1f * t), bend[1][1] = -m;
            bottom[0][0] = -24, bottom[0][1] = -600;
            bottom[1][0] = 48, bottom[1][1] = -600;
        }
        const float upper[4][2] = {{ax + bend[0][0], ay + bend[0][1]},
                                   {ax + bend[1][0], ay + bend[1][1]},
                                   {ax + top[0][0], ay + top[0][1]},
                                   {ax + top[1][0], ay + top[1][1]}};
        const float lower[4][2] = {{ax + bottom[0][0], ay + bottom[0][1]},
                                   {ax + bottom[1][0], ay + bottom[1][1]},
                                   {ax + bend[0][0], ay + bend[0][1]},
                                   {ax + bend[1][0], ay + bend[1][1]}};
        quad(upper, u0, u1, vBend, 0.5859375f);
        quad(lower, u0, u1, 0, vBend);
    }
}

void ShipDeckView::DrawRigging(Render::RenderDevice& device) {
    Render::PaddedTexture* rigging = rigging_.Get();
    if (!rigging) {
        return;
    }
    device.BindTexture(*rigging);
    device.SetColor(0xFFFFFFFF);
    // Drawn after the ropes, this upper piece spans y 478 to 574 and covers their ends at 541.
    device.DrawQuadRegion(Render::Rect{-2, 478, 512, 96}, 0, 1, 0.421875f, 0.796875f, 0);
    device.DrawQuadRegion(Render::Rect{-2, -6, 512, 108}, 0, 1, 0, 0.421875f, 0);
}

// Neighbouring rows compute their shared edge from the same (i, j), so the strips join without
// cracks.
void ShipDeckView::DrawSail(Render::RenderDevice& device) {
    Render::PaddedTexture* sail = sail_.Get();
    if (!sail) {
        return;
    }
    device.BindTexture(*sail);
    device.SetBlendMode(Render::kBlendNormal);
    // One strip per row of cells: the points of row j and j + 1 alternate.
    Render::Vertex strip[2 * (kSailCells + 1)];
    for (int j = 0; j < kSailCells; ++j) {
        for (int i = 0; i <= kSailCells; ++i) {
            for (int k = 0; k < 2; ++k) {
                float x = 0, y = 0;
                SailPoint(i, j + k, x, y);
                const uint32_t g = uint32_t(SailGrey(i, j + k));
                strip[2 * i + k] =
                    At(x, y, kSailU * float(i), kSailV * float(j + k), 0xFF000000u | g << 16 | g << 8 | g);
            }
        }
        device.DrawStripDepth(strip, 2 * (kSailCells + 1));
    }
    device.SetColor(0xFFFFFFFF);
    // These three pieces stay fixed while the sail waves beside them.
    device.DrawQuadRegion(Render::Rect{312, 47, 32, 32}, 0.9375f, 1, 0.875f, 0.9375f, 0);
    device.DrawQuadRegion(Render::Rect{307, 137, 32, 32}, 0.9375f, 1, 0.9375f, 1, 0);
    device.DrawQuadRegion(Render::Rect{759, 45, 32, 32}, 0.9375f, 1, 0.8125f, 0.875f, 0);
}

} // namespace Screens
