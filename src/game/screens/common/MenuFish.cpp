/*
 * Moves fishes along smooth curves and draws each as one textured quad. A start method lays out
 * the points and goes back to the first, Update moves segment, progress and tail phase on, and
 * Draw turns these into a position, a heading and a frame. The segment must stay at least two
 * below the number of points, as Position and Direction also read the point after it. Kinds have
 * to be resolved before drawing.
 */
#include "game/screens/common/MenuFish.h"

#include "core/Random.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/FrameSequence.h"
#include "resources/ResourceManager.h"
#include "resources/SheetAnimation.h"

#include <algorithm>
#include <cmath>

namespace Screens {

namespace {

// A uniform draw in [a, b].
float Uniform(float a, float b) {
    return a + float(Core::Rand()) * (b - a) / 32767.0f;
}

constexpr int kCrossingPoints = 7;
constexpr float kCrossingStep = 200;
constexpr float kCrossingStart = -200;
constexpr float kSegmentPace = 1.14f;

} // namespace

// ---- FishKind ----

void FishKind::Resolve(const std::string& name) {
    frames_.clear();
    Resources::ResourceManager* resources = Resources::Manager();
    if (!resources) {
        return;
    }
    if (Resources::FrameSequence* sequence = resources->FindFrameSequence(name)) {
        for (int i = 0; i < sequence->Count(); ++i) {
            if (Render::PaddedTexture* texture = sequence->Frame(i)) {
                frames_.push_back(Frame{texture, 0, texture->MaxU(), 0, texture->MaxV()});
            }
        }
        // A sequence that exists wins even when none of its frames could be had; the sheet is
        // tried only when no sequence has the name.
        return;
    }
    if (const Resources::SheetAnimation* sheet = resources->FindAnimation(name)) {
        Resources::SheetAnimation cursor = *sheet;
        for (int n = sheet->First(); n <= sheet->Last(); ++n) {
            cursor.SetFrame(n);
            frames_.push_back(Frame{cursor.Texture(), cursor.U0(), cursor.U1(), cursor.V0(), cursor.V1()});
        }
    }
}

// The pointer lasts until the next Resolve, which refills the vector.
const FishKind::Frame* FishKind::At(int index) const {
    if (frames_.empty()) {
        return nullptr;
    }
    return &frames_[size_t(std::clamp(index, 0, int(frames_.size()) - 1))];
}

void FishKinds::Resolve() {
    for (int i = 0; i < kCount; ++i) {
        kinds_[i].Resolve("fish" + std::to_string(i));
    }
}

const FishKind& FishKinds::Kind(int digit) const {
    return kinds_[std::clamp(digit, 0, kCount - 1)];
}

// ---- MenuFish ----

void SmoothVelocities(std::vector<FishKey>& keys) {
    const size_t n = keys.size();
    if (n < 2) {
        return;
    }
    // Evenly spaced points give an even pace: for x = -200, 0, 200 the ends get 200 and the middle
    // (200 + 200) / 2 = 200.
    keys[0].velocity = keys[1].point - keys[0].point;
    keys[n - 1].velocity = keys[n - 1].point - keys[n - 2].point;
    for (size_t i = 1; i + 1 < n; ++i) {
        keys[i].velocity = (keys[i + 1].point - keys[i - 1].point) * 0.5f;
    }
}

void MenuFish::MakeCrossing(float depthLow, float depthHigh, float jitter) {
    leftToRight_ = Core::Rand() < 16384;
    const float depth = Uniform(depthLow, depthHigh);
    keys_.assign(kCrossingPoints, FishKey());
    for (int i = 0; i < kCrossingPoints; ++i) {
        // Rightwards x runs from -200 to 1000; leftwards the index is mirrored, so point 0 lies at
        // 1000 and point 6 at -200.
        const float x = kCrossingStart + kCrossingStep * float(leftToRight_ ? i : kCrossingPoints - 1 - i);
        keys_[size_t(i)].point = Core::Vector3(x, Core::RandomFloat(depth - jitter, depth + jitter), 0);
    }
    SmoothVelocities(keys_);
    segment_ = 0;
    progress_ = 0;
}

void MenuFish::StartSmall() {
    MakeCrossing(350, 560, 20);
    size_ = Uniform(0.4f, 0.8f);
    // This leaves a gap in the sizes: a draw of 0.6 becomes 0.48 while 0.75 stays, so they end in
    // 0.32..0.56 or 0.7..0.8.
    if (size_ < 0.7f) {
        size_ *= 0.8f;
    }
    const float pace = Uniform(0.1f, 0.3f);
    speed_ = pace * size_;
    tailRate_ = pace * 18;
    kind_ = int(float(Core::Rand()) / 32767.0f * 3.999f);
    const uint8_t grey = uint8_t(220 + int(Uniform(0, 35)));
    tint_ = Core::Color(grey, grey, grey);
}

void MenuFish::StartLarge(int& previousKind) {
    MakeCrossing(150, 400, 10);
    size_ = Uniform(1.0f, 1.3f);
    // Drawn before the tail rate, which divides by it. Update multiplies the two again, so the
    // tail phase gains 2.4 per unit of dt at any speed.
    speed_ = Uniform(0.5f, 0.7f);
    // A big fish beats its tail slowly for its speed.
    tailRate_ = 2.4f / speed_;
    int kind = int(float(Core::Rand()) / 32767.0f * 4.999f);
    if (kind == previousKind) {
        // Steps on by 1 to 4 kinds modulo 5, which cannot land on the same one: from 3 with a
        // remainder of 2 it gives 6 % 5 = 1.
        kind = (kind + 1 + Core::Rand() % (kAllKinds - 1)) % kAllKinds;
    }
    kind_ = previousKind = kind;
    tint_ = Core::Color(255, 255, 255);
}

void MenuFish::Spread() {
    // Has to come after a start, which sets segment and progress back to 0. With seven points it
    // picks segments 0..4, and the progress ends at about 0.989 at most.
    segment_ = int(float(Core::Rand()) / 32767.0f * 4.999f);
    segment_ = std::min(segment_, std::max(0, int(keys_.size()) - 2));
    progress_ = float(Core::Rand()) * 0.000030182806f;
}

void MenuFish::Start(std::vector<FishKey> keys, float size, float speed, float tailRate, int kind,
                     const Core::Color& tint) {
    // The velocities are taken as given, so the caller fills them in first. The tail phase is left
    // alone, and the beat runs on without a jump.
    keys_ = std::move(keys);
    size_ = size;
    speed_ = speed;
    tailRate_ = tailRate;
    kind_ = kind;
    tint_ = tint;
    segment_ = 0;
    progress_ = 0;
    leftToRight_ = keys_.size() < 2 || keys_.back().point.x >= keys_.front().point.x;
}

bool MenuFish::Update(float dt) {
    progress_ += dt * speed_ * kSegmentPace;
    tailPhase_ += dt * speed_ * tailRate_;
    tailPhase_ -= std::floor(tailPhase_);
    // A long dt may cross several segments. With seven points, passing segment 5 ends the way: the
    // fish is held there at progress 1, on the last point, until it is started again.
    while (progress_ >= 1) {
        progress_ -= 1;
        ++segment_;
        if (segment_ + 1 >= int(keys_.size())) {
            segment_ = std::max(0, int(keys_.size()) - 2);
            progress_ = 1;
            return true;
        }
    }
    return keys_.size() < 2;
}

Core::Vector3 MenuFish::Position() const {
    if (keys_.empty()) {
        return Core::Vector3();
    }
    if (keys_.size() < 2) {
        return keys_[0].point;
    }
    const FishKey& a = keys_[size_t(segment_)];
    const FishKey& b = keys_[size_t(segment_ + 1)];
    return Core::Hermite(a.point, b.point, a.velocity, b.velocity, progress_);
}

Core::Vector3 MenuFish::Direction() const {
    if (keys_.size() < 2) {
        return Core::Vector3(leftToRight_ ? 1.0f : -1.0f, 0, 0);
    }
    const FishKey& a = keys_[size_t(segment_)];
    const FishKey& b = keys_[size_t(segment_ + 1)];
    Core::Vector3 d =
        Core::Normalize(Core::HermiteSlope(a.point, b.point, a.velocity, b.velocity, progress_));
    // Where the curve's slope gives no direction, the fish faces the way it crosses.
    if (d.Length() == 0) {
        d = Core::Vector3(leftToRight_ ? 1.0f : -1.0f, 0, 0);
    }
    return d;
}

void MenuFish::Corners(float out[4][2]) const {
    CornersAt(Position(), Direction(), size_, out);
}

void MenuFish::CornersAt(const Core::Vector3& p, const Core::Vector3& d, float size, float out[4][2]) {
    const float g = kSizeFactor * size;
    const float ax = d.x * 256 * g;
    const float ay = d.y * 256 * g;
    float nx = -ay;
    float ny = ax;
    const float length = std::sqrt(nx * nx + ny * ny);
    // A zero direction would divide by zero here; without it all four corners fall on P.
    if (length > 0) {
        nx *= 128 * g / length;
        ny *= 128 * g / length;
    }
    // At size 1, heading straight left gives A = (-128, 0) and N = (0, -64); the flip makes N (0,
    // 64), the same as when heading right.
    if (ax < 0) {
        nx = -nx;
        ny = -ny;
    }
    out[0][0] = p.x, out[0][1] = p.y;
    out[1][0] = p.x + ax, out[1][1] = p.y + ay;
    out[2][0] = p.x + nx, out[2][1] = p.y + ny;
    out[3][0] = p.x + ax + nx, out[3][1] = p.y + ay + ny;
}

int MenuFish::FrameAt(float tailPhase, int frameCount) {
    if (frameCount <= 0) {
        return 0;
    }
    return std::clamp(int(tailPhase * float(frameCount)), 0, frameCount - 1);
}

void MenuFish::Draw(Render::RenderDevice& device, const FishKinds& kinds) const {
    DrawAt(device, kinds.Kind(kind_), tailPhase_, Position(), Direction(), size_, tint_);
}

void MenuFish::DrawAt(Render::RenderDevice& device, const FishKind& kind, float tailPhase,
                      const Core::Vector3& p, const Core::Vector3& d, float size, const Core::Color& tint) {
    const FishKind::Frame* frame = kind.At(FrameAt(tailPhase, kind.FrameCount()));
    if (!frame || !frame->texture) {
        return;
    }
    float corners[4][2];
    CornersAt(p, d, size, corners);
    const float uv[4][2] = {
        {frame->u0, frame->v0}, {frame->u1, frame->v0}, {frame->u0, frame->v1}, {frame->u1, frame->v1}};
    Render::Vertex vertices[4];
    const uint32_t colour = tint.Argb();
    // Kept inside the drawing space's depth range (a large fish would fall in front of it).
    const float z = std::clamp(100.0f - 200.0f * size, -99.0f, 99.0f);
    // All corners share one depth: size 0.5 gives 0, while size 1.3 gives -160 and is held at -99.
    for (int i = 0; i < 4; ++i) {
        vertices[i].x = corners[i][0];
        vertices[i].y = corners[i][1];
        vertices[i].z = z;
        vertices[i].color = colour;
        vertices[i].u = uv[i][0];
        vertices[i].v = uv[i][1];
    }
    device.BindTexture(*frame->texture);
    device.DrawStripDepth(vertices, 4);
}

} // namespace Screens
