#pragma once

#include "core/Color.h"
#include "core/Vector3.h"

#include <string>
#include <vector>

namespace Render {
class RenderDevice;
struct PaddedTexture;
} // namespace Render

namespace Screens {

// The frames of one fish kind ("fish0".."fish4"): a frame sequence of the resource manager, or
// failing that a sheet animation. Frames come back as a texture and its coordinates.
class FishKind {
public:
    struct Frame {
        Render::PaddedTexture* texture = nullptr;
        float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    };

    // Looks the kind up by name; a kind without frames draws nothing.
    void Resolve(const std::string& name);
    int FrameCount() const { return int(frames_.size()); }
    const Frame* At(int index) const;

private:
    std::vector<Frame> frames_;
};

// The kinds "fish0".."fish4", looked up once per menu.
class FishKinds {
public:
    static constexpr int kCount = 5;
    void Resolve();
    const FishKind& Kind(int digit) const;

private:
    FishKind kinds_[kCount];
};

// A point of a fish's way with its velocity: the way is the cubic Hermite curve through the
// points with the velocities as tangents.
struct FishKey {
    Core::Vector3 point;
    Core::Vector3 velocity;
};

// The velocities of a smooth curve through the points: half the difference of the neighbours,
// the end points towards their one neighbour.
void SmoothVelocities(std::vector<FishKey>& keys);

// One swimming fish: a way across the sea, a size, a pace and a tail beat, drawn as one quad
// showing the frame of its kind that its tail phase picks. The main menu's sea and the credits
// both swim these.
class MenuFish {
public:
    // The share of the screen a fish of size 1 covers: 256 x 128 units times this.
    static constexpr float kSizeFactor = 0.5f;
    static constexpr int kSmallKinds = 4; // small fishes are kinds 0..3
    static constexpr int kAllKinds = 5;   // the large fish and the credits' fishes 0..4

    // A small fish starting again: a side (1/2 each), a depth of 350..560, seven points 200
    // apart from x = -200 to 1000 (or back) each at the depth +- 20, a size of 0.4..0.8 (times
    // 0.8 below 0.7), a pace of 0.1..0.3, a kind 0..3 and a tint from grey 220 to white.
    void StartSmall();
    // The large fish starting again: a depth of 150..400, points +- 10, a size of 1..1.3, a speed
    // of 0.5..0.7 and a kind 0..4 other than `previousKind` (which it then holds).
    void StartLarge(int& previousKind);
    // Puts the fish on a random segment at a random progress (the menu spreads its fishes so).
    void Spread();
    // A fish on a way of its own (the credits', the schools').
    void Start(std::vector<FishKey> keys, float size, float speed, float tailRate, int kind,
               const Core::Color& tint);

    // Swims on; answers true when the way is over (the owner then starts it again).
    bool Update(float dt);

    // Where it is and where it heads (unit vector) on the current segment.
    Core::Vector3 Position() const;
    Core::Vector3 Direction() const;
    // The quad's corners P, P + A, P + N, P + A + N (see Draw), each x, y.
    void Corners(float out[4][2]) const;
    float Depth() const { return 100.0f - 200.0f * size_; }
    int FrameIndex(int frameCount) const { return FrameAt(tailPhase_, frameCount); }
    // The frame a tail phase (0..1) shows: trunc(phase x frames), the last one at most.
    static int FrameAt(float tailPhase, int frameCount);

    // One quad with the fish's frame, tinted; the caller has set the blending.
    void Draw(Render::RenderDevice& device, const FishKinds& kinds) const;

    // The same for any fish at P heading along the unit vector D: with g = kSizeFactor x size,
    // A = D x 256g and N = A turned a quarter anticlockwise at 128g (reversed when A points left,
    // so the picture stays upright), the corners are P, P + A, P + N and P + A + N.
    static void CornersAt(const Core::Vector3& p, const Core::Vector3& d, float size, float out[4][2]);
    static void DrawAt(Render::RenderDevice& device, const FishKind& kind, float tailPhase,
                       const Core::Vector3& p, const Core::Vector3& d, float size, const Core::Color& tint);

    const std::vector<FishKey>& Keys() const { return keys_; }
    int Segment() const { return segment_; }
    float Progress() const { return progress_; }
    float Size() const { return size_; }
    float Speed() const { return speed_; }
    float TailRate() const { return tailRate_; }
    float TailPhase() const { return tailPhase_; }
    int Kind() const { return kind_; }
    const Core::Color& Tint() const { return tint_; }
    bool LeftToRight() const { return leftToRight_; }

private:
    // A side, a depth in the range, seven points across the screen at the depth +- the jitter
    // joined smoothly.
    void MakeCrossing(float depthLow, float depthHigh, float jitter);

    std::vector<FishKey> keys_;
    int segment_ = 0;
    float progress_ = 0;
    float size_ = 0.5f;
    float speed_ = 0.1f;
    float tailRate_ = 1;
    float tailPhase_ = 0;
    int kind_ = 0;
    Core::Color tint_;
    bool leftToRight_ = true;
};

} // namespace Screens
