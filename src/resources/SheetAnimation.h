#pragma once

#include "core/Point.h"

namespace pugi {
class xml_node;
}

namespace Render {
struct PaddedTexture;
}

namespace Resources {

class ResourceManager;

// Equally sized frames cut from one sheet texture, stepped through a range at a fixed rate.
// A plain value: users copy the descriptor of the resource manager to keep their own
// position. The sheet texture is not owned (the manager keeps it).
class SheetAnimation {
public:
    // Mode bits.
    static constexpr int kReverse = 1;
    static constexpr int kPingPong = 2;
    static constexpr int kLoop = 4;

    SheetAnimation() = default;

    // Reads an "animation" item: attribute "texture" ("#ID" from the textures 2D, otherwise
    // a file the manager loads and keeps), children "frames" and "playback".
    static SheetAnimation FromElement(const pugi::xml_node& item, ResourceManager& resources);

    // A sheet made in code: frames of the given size, the range first..last.
    void SetSheet(Render::PaddedTexture* texture, int frameWidth, int frameHeight, int count);
    void SetRange(int first, int last);
    void SetFrameTime(float seconds) { frameTime_ = seconds; }

    // Makes frame n current (mapped into the range) and computes its texture coordinates.
    void SetFrame(int n);
    // Stores the mode; reverse starts at the last frame, otherwise at the first.
    void SetPlayMode(int mode);
    // Starts (or stops) playing from the start of the range; the next Update only starts the
    // clock.
    void Play(bool play);
    void Update(float dt);
    // The current frame at the point with the frame's pixel size; the caller binds the sheet.
    void Draw(const Core::Point& at) const;
    void Draw(float x, float y) const;

    Render::PaddedTexture* Texture() const { return texture_; }
    int FrameWidth() const { return frameWidth_; }
    int FrameHeight() const { return frameHeight_; }
    int Count() const { return count_; }
    int CurrentFrame() const { return current_; }
    int First() const { return first_; }
    int Last() const { return last_; }
    bool IsPlaying() const { return playing_; }
    float FrameTime() const { return frameTime_; }
    int Mode() const { return mode_; }
    int Delta() const { return delta_; }
    float U0() const { return u0_; }
    float U1() const { return u1_; }
    float V0() const { return v0_; }
    float V1() const { return v1_; }

private:
    void ComputeFrameSize();
    void StartAtRangeEnd(int frameWhenForward);

    Render::PaddedTexture* texture_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0;
    int count_ = 0;
    int current_ = 0;
    int first_ = 0, last_ = 0;
    bool playing_ = true;
    float frameTime_ = 0;
    float elapsed_ = -1; // -1: just started, the next update only starts the clock
    float u0_ = 0, u1_ = 0, v0_ = 0, v1_ = 0;
    float frameU_ = 0, frameV_ = 0;
    int delta_ = 1;
    int mode_ = 0;
};

} // namespace Resources
