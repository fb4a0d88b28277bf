#include "core/FramePacer.h"

#include <utility>

namespace Core {

FramePacer::FramePacer(Clock& clock, Sleeper sleeper) : clock_(clock), sleeper_(std::move(sleeper)) {
    frequency_ = clock_.Frequency() > 0 ? clock_.Frequency() : 1;
}

void FramePacer::Cap(int fps) {
    fps_ = fps > 0 ? fps : 0;
    started_ = false;
    watchRefresh_ = 0;
}

void FramePacer::WatchVsync(int refreshHz, int fallbackFps) {
    fps_ = 0;
    started_ = false;
    watchRefresh_ = refreshHz > 0 ? refreshHz : kDefaultRate;
    watchFallback_ = fallbackFps;
    watchFrames_ = -1; // the first frame only starts the measurement
}

void FramePacer::CheckVsync(int64_t now) {
    if (watchFrames_ < 0) {
        watchFrames_ = 0;
        watchStart_ = now;
        return;
    }
    if (++watchFrames_ < kWatchFrames) {
        return;
    }
    // Frames at more than one and a half times the refresh rate: the wait is not there.
    int64_t took = now - watchStart_;
    bool tooFast = took * watchRefresh_ * 3 < int64_t(watchFrames_) * frequency_ * 2;
    watchFrames_ = 0;
    watchStart_ = now;
    if (tooFast) {
        int fallback = watchFallback_;
        Cap(fallback);
    }
}

void FramePacer::FrameDone() {
    int64_t now = clock_.Now();
    if (watchRefresh_ > 0) {
        CheckVsync(now);
    }
    if (fps_ <= 0) {
        return;
    }
    if (!started_) {
        started_ = true;
        base_ = now;
        slot_ = 1;
        return;
    }
    // Slot n lies at base + n / fps seconds, computed whole so no rounding piles up.
    int64_t due = base_ + slot_ * frequency_ / fps_;
    if (now - due > frequency_ / fps_) {
        base_ = now; // more than a frame late: count afresh from here
        slot_ = 1;
        return;
    }
    if (now < due) {
        sleeper_(due - now);
    }
    ++slot_;
    if (slot_ >= int64_t(fps_) * 3600) {
        base_ += slot_ * frequency_ / fps_; // keep the product small over long runs
        slot_ = 0;
    }
}

} // namespace Core
