/*
 * Steps through equally sized frames of a sheet texture and draws the current one. SetFrame maps a
 * requested number into the range and stores the texture coordinates that Draw later passes to the
 * device. Update turns elapsed time into steps of delta_, and the mode bits decide what happens at
 * either end of the range. The sheet and the frame size must be known before SetFrame runs,
 * because the coordinates are computed there and not when drawing.
 */
#include "resources/SheetAnimation.h"

#include "core/DataFile.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

namespace Resources {

namespace {

// A frame time far below the frame's own time step could otherwise keep one update busy
// for ever; whole frames beyond this many are dropped.
constexpr int kMaxStepsPerUpdate = 10000;

bool IsTrue(const pugi::xml_attribute& attribute) {
    return attribute && Core::ParseBool(attribute.value());
}

} // namespace

SheetAnimation SheetAnimation::FromElement(const pugi::xml_node& item, ResourceManager& resources) {
    SheetAnimation animation;
    if (pugi::xml_attribute texture = item.attribute("texture")) {
        const char* name = texture.value();
        animation.texture_ = name[0] == '#' ? resources.GetTexture(name) : resources.KeepSheetFile(name);
    }
    for (pugi::xml_node child : item.children()) {
        if (std::strcmp(child.name(), "frames") == 0) {
            Core::ReadAttr(child, "width", animation.frameWidth_);
            Core::ReadAttr(child, "height", animation.frameHeight_);
            Core::ReadAttr(child, "count", animation.count_);
            // With count 8, a "last" of -1 or 20 gives 7, and a "first" of 9 falls back to 0. A
            // count of 0 makes lastFrame -1, and SetFrame then settles on frame 0.
            const int lastFrame = animation.count_ > 0 ? animation.count_ - 1 : -1;
            if (child.attribute("last")) {
                int last = 0;
                Core::ReadAttr(child, "last", last);
                animation.last_ = last < 0 ? lastFrame : std::min(last, lastFrame);
            }
            if (child.attribute("first")) {
                int first = 0;
                Core::ReadAttr(child, "first", first);
                animation.first_ = first < 0 || first > lastFrame ? 0 : first;
            }
        } else if (std::strcmp(child.name(), "playback") == 0) {
            Core::ReadAttr(child, "play", animation.playing_);
            if (IsTrue(child.attribute("loop"))) {
                animation.mode_ |= kLoop;
            }
            if (pugi::xml_attribute forward = child.attribute("forward");
                forward && !Core::ParseBool(forward.value())) {
                animation.mode_ |= kReverse;
            }
            if (IsTrue(child.attribute("pingpong"))) {
                animation.mode_ |= kPingPong;
            }
            if (child.attribute("fps")) {
                float fps = 0;
                Core::ReadAttr(child, "fps", fps);
                // A rate of 0 gives no frame time, so the animation stands still either way.
                animation.frameTime_ = fps != 0 ? 1.0f / fps : 0.0f;
            }
        }
    }
    // Done after all children are read: the frame size needs the "frames" values, and the start
    // frame depends on the reverse bit from "playback", whichever child comes first.
    animation.ComputeFrameSize();
    animation.StartAtRangeEnd(animation.first_);
    return animation;
}

void SheetAnimation::SetSheet(Render::PaddedTexture* texture, int frameWidth, int frameHeight, int count) {
    texture_ = texture;
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    count_ = count;
    ComputeFrameSize();
    SetFrame(current_);
}

void SheetAnimation::SetRange(int first, int last) {
    first_ = first;
    last_ = last;
    SetFrame(current_);
}

void SheetAnimation::ComputeFrameSize() {
    const int width = texture_ ? texture_->textureWidth : 0;
    const int height = texture_ ? texture_->textureHeight : 0;
    frameU_ = width > 0 ? float(frameWidth_) / float(width) : 0.0f;
    frameV_ = height > 0 ? float(frameHeight_) / float(height) : 0.0f;
}

void SheetAnimation::StartAtRangeEnd(int frameWhenForward) {
    if (mode_ & kReverse) {
        delta_ = -1;
        SetFrame(last_);
    } else {
        delta_ = 1;
        SetFrame(frameWhenForward);
    }
}

void SheetAnimation::SetFrame(int n) {
    // Into the range: the remainder keeps the sign of n, and a remainder below the range
    // moves up by first (or, when that stays negative, wraps past last).
    const long long range = (long long)last_ + 1;
    // In the range 0..7, 8 gives 0 and -1 gives 7. In 2..5, 6 leaves remainder 0, which moves up
    // to 2. An empty range gives 0 instead of dividing by zero.
    const long long r = range > 0 ? n % range : 0;
    long long frame = r;
    if (r < first_) {
        frame = r + first_ >= 0 ? r + first_ : r + last_ + 1;
    }
    // With first above last the rule can leave the int range; such a frame shows nothing
    // useful, but must stay a valid number.
    frame = std::clamp<long long>(frame, INT_MIN, INT_MAX);
    current_ = int(frame);

    // Frames run left to right in rows from the top of the sheet.
    const long long textureWidth = texture_ ? texture_->textureWidth : 0;
    const long long textureHeight = texture_ ? texture_->textureHeight : 0;
    const long long perRow = frameWidth_ > 0 ? textureWidth / frameWidth_ : 0;
    long long x = frame * frameWidth_;
    long long y = 0;
    // On a sheet 256 wide with frames 64 wide, perRow is 4. Frame 3 starts at x 192 and still fits
    // the top row; frame 5 lands in column 1 of row 1. The perRow test keeps a missing sheet from
    // dividing by zero.
    if (x > textureWidth - frameWidth_ && perRow > 0) {
        const long long column = (frame - perRow) % perRow;
        const long long row = (frame - perRow) / perRow + 1;
        x = column * frameWidth_;
        y = row * frameHeight_;
    }
    u0_ = textureWidth > 0 ? float(double(x) / double(textureWidth)) : 0.0f;
    u1_ = u0_ + frameU_;
    // v runs upward from the bottom of the sheet, so the top row has v1 = 1 and lower rows have
    // smaller values.
    v1_ = textureHeight > 0 ? float(1.0 - double(y) / double(textureHeight)) : 1.0f;
    v0_ = v1_ - frameV_;
}

void SheetAnimation::SetPlayMode(int mode) {
    mode_ = mode;
    StartAtRangeEnd(first_);
}

void SheetAnimation::Play(bool play) {
    playing_ = play;
    elapsed_ = -1;
    // SetFrame maps 0 to the start of the range: in 2..5 it becomes 2. Stopping rewinds as well.
    StartAtRangeEnd(0);
}

void SheetAnimation::Update(float dt) {
    if (!playing_) {
        return;
    }
    if (elapsed_ == -1.0f) {
        elapsed_ = 0; // the first update after a start only starts the clock
    } else {
        elapsed_ += dt;
    }
    if (!(frameTime_ > 0)) {
        return;
    }
    for (int steps = 0; elapsed_ >= frameTime_; ++steps) {
        if (steps == kMaxStepsPerUpdate) {
            // Keeps only the part of a frame time left over. The step limit also ends the loop
            // when elapsed_ is so large that subtracting a tiny frame time no longer changes it.
            elapsed_ = std::fmod(elapsed_, frameTime_);
            break;
        }
        elapsed_ -= frameTime_;
        const long long next = (long long)current_ + delta_;
        // next is not wrapped yet, so leaving the range is noticed here. A plain loop changes
        // nothing in the switch and goes on to the SetFrame below, which wraps 8 to 0 in the range
        // 0..7.
        if (next >= (long long)last_ + 1) {
            // Ran off the end.
            switch (mode_) {
            case 0:
            case kReverse | kPingPong:
                // A reverse ping-pong without loop began at last_ and turned at first_, so
                // reaching the end again completes its run. The forward one completes at the start
                // instead.
                SetFrame(first_);
                playing_ = false;
                break;
            case kPingPong:
            case kPingPong | kLoop:
            case kReverse | kPingPong | kLoop:
                // Only the direction flips; the step below then goes from last_ to last_ - 1, so
                // the end frame is not shown twice.
                delta_ = -delta_;
                break;
            default:
                break;
            }
        } else if (next < first_) {
            // Ran off the start.
            switch (mode_) {
            case kReverse:
            case kPingPong:
                SetFrame(first_);
                playing_ = false;
                break;
            case kReverse | kPingPong:
            case kPingPong | kLoop:
            case kReverse | kPingPong | kLoop:
                delta_ = -delta_;
                break;
            default:
                break;
            }
        }
        // Keeps the frame chosen when the run ended; the step below would move it on.
        if (!playing_) {
            break;
        }
        SetFrame(int(std::clamp<long long>((long long)current_ + delta_, INT_MIN, INT_MAX)));
    }
}

void SheetAnimation::Draw(const Core::Point& at) const {
    Draw(float(at.x), float(at.y));
}

void SheetAnimation::Draw(float x, float y) const {
    if (Render::RenderDevice* device = Render::Device()) {
        device->DrawQuadRegion(Render::Rect{x, y, float(frameWidth_), float(frameHeight_)}, u0_, u1_, v0_,
                               v1_, 0);
    }
}

} // namespace Resources
