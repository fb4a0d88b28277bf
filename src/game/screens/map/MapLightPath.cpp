/*
 * Works out, frame by frame, how bright each marker is as a light sweeps along the voyage, and
 * draws nothing itself. StartOver sets an idle wait, Update turns it into a run and back again,
 * and Light fills in the brightness and the Step that the caller acts on. The waits and the runs
 * are timed by the same t_ and speed_.
 */
#include "game/screens/map/MapLightPath.h"

#include "core/Random.h"

#include <algorithm>

namespace Screens {

namespace {

// How fast a marker's drawn glow falls back when a new run darkens it (per second).
constexpr float kGlowFall = 1.5f;

} // namespace

void MapLightPath::Resize(size_t markers) {
    brightness_.assign(markers, 0.0f);
    glow_.assign(markers, 0.0f);
    starDone_.assign(markers, false);
}

void MapLightPath::StartOver() {
    std::fill(brightness_.begin(), brightness_.end(), 0.0f);
    std::fill(glow_.begin(), glow_.end(), 0.0f);
    std::fill(starDone_.begin(), starDone_.end(), false);
    state_ = State::kIdle;
    t_ = 0.0f;
    // paused_ picks the short wait here, so it is cleared after this line and not before.
    speed_ = paused_ ? kResumeSpeed : 0.1f + float(Core::Rand() % 100) * 0.002f;
    paused_ = false;
}

void MapLightPath::StartRun(Kind kind) {
    state_ = State::kRunning;
    kind_ = kind;
    t_ = 0.0f;
    speed_ = kRunSpeed;
    std::fill(starDone_.begin(), starDone_.end(), false);
}

void MapLightPath::Update(float dt, int current, const std::vector<bool>& starred, Step& step) {
    step.stars.clear();
    step.lightMarker = -1;
    step.runEnded = false;
    for (size_t i = 0; i < glow_.size(); ++i) {
        glow_[i] = std::max(brightness_[i], glow_[i] - dt * kGlowFall);
    }
    if (paused_) {
        return;
    }
    t_ += dt * speed_;
    if (state_ == State::kIdle) {
        if (t_ >= 1.0f) {
            StartRun(Core::Rand() % 4 != 0 ? Kind::kAhead : Kind::kAll);
        }
        return;
    }
    if (t_ >= 1.0f) {
        t_ = 1.0f;
        // Lighting once more at exactly t_ = 1 still reports stars whose markers a long frame
        // jumped over.
        Light(current, starred, step);
        step.lightMarker = -1;
        step.runEnded = true;
        state_ = State::kIdle;
        t_ = 0.0f;
        speed_ = kPauseSpeed;
        return;
    }
    Light(current, starred, step);
}

void MapLightPath::Light(int current, const std::vector<bool>& starred, Step& step) {
    for (size_t i = 0; i < brightness_.size(); ++i) {
        // At t_ = 0.25 marker 16 gets 2 - 1 = 1 and marker 24 gets 0.5. At the end of a run marker
        // 128 gets 8 - 8 = 0, so from there on markers stay dark.
        float b = std::clamp(8.0f * t_ - float(i) / 16.0f, 0.0f, 1.0f);
        if (kind_ == Kind::kAhead && int(i) < current) {
            b = 0.0f;
        }
        brightness_[i] = b;
        glow_[i] = std::max(glow_[i], b);
        if (b > kLightLow && !starDone_[i]) {
            starDone_[i] = true;
            if (i < starred.size() && starred[i]) {
                step.stars.push_back(int(i));
            }
        }
        if (b > kLightLow && b < kLightHigh) {
            step.lightMarker = int(i);
        }
    }
}

} // namespace Screens
