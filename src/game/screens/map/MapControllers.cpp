/*
 * Plays the travel map's timed sequences by writing straight into the MapScreen's state: the flag,
 * the burst path, the title and the marker fades. Each controller reaches the map through a shared
 * pointer to a pointer, so it tests the inner pointer first and ends once the map has nulled it.
 * Constructors set the starting picture; Update advances the clocks and leaves the final state
 * behind. VoyageEndTitle hands over to CycleFinishing, which in turn asks the map to move its
 * flag.
 */
#include "game/screens/map/MapControllers.h"

#include "core/ControllerManager.h"
#include "core/Log.h"
#include "core/Services.h"
#include "game/screens/map/MapScreen.h"
#include "game/state/GameInfo.h"

#include <algorithm>
#include <string>

namespace Screens {

// ---------------------------------------------------------------------------------------------
// FlagMover

FlagMover::FlagMover(std::shared_ptr<MapScreen*> map, float fromX, float fromY, float toX, float toY,
                     float speed)
    : map_(std::move(map)), fromX_(fromX), fromY_(fromY), toX_(toX), toY_(toY), speed_(speed) {
    name_ = "FlagMover";
    MapScreen* m = *map_;
    if (!m) {
        finished_ = true;
        return;
    }
    // MoveFlag raises the map's counter before it builds this object, so the number read here
    // belongs to this trip. A later raise by MoveFlag, InitFlagPos or DestroyCountryProgress makes
    // it stale.
    journey_ = m->flagJourney_;
    m->flag_.x = fromX_;
    m->flag_.y = fromY_;
    m->flagMoverEnabled_ = true;
    m->flag_.alpha = 0.0f;
    m->AddEffectAt("FlagMovingEnd", toX_, toY_, nullptr);
    m->PlaySample("MapWaypoint");
}

void FlagMover::Update(float dt) {
    MapScreen* m = *map_;
    if (finished_ || !m) {
        finished_ = true;
        return;
    }
    // This test has to come before the one on flagMoverEnabled_: InitFlagPos both raises the
    // counter and clears the switch, and a stale mover that went on to Land would clear the switch
    // under a newer one.
    if (m->flagJourney_ != journey_) {
        finished_ = true; // a newer journey or a placement took over the flag
        return;
    }
    if (!m->flagMoverEnabled_) {
        Land();
        return;
    }
    t_ += dt * speed_;
    if (t_ >= 1.0f) {
        Land();
        return;
    }
    progress_ = t_;
    // At speed 1 the trip takes one second whatever its length. A quarter of the way from x 100 to
    // x 300 the flag is at 150 with alpha 63.75.
    m->flag_.x = fromX_ + t_ * (toX_ - fromX_);
    m->flag_.y = fromY_ + t_ * (toY_ - fromY_);
    m->flag_.alpha = t_ * 255.0f;
}

void FlagMover::Land() {
    MapScreen* m = *map_;
    finished_ = true;
    m->flagMoverEnabled_ = false;
    m->PutFlagOnCurrent();
    m->flag_.z = 0.0f;
    m->flag_.alpha = 255.0f;
}

bool FlagMover::IsFinished() {
    return finished_ || !*map_;
}

// ---------------------------------------------------------------------------------------------
// DestroyCountryProgress

DestroyCountryProgress::DestroyCountryProgress(std::shared_ptr<MapScreen*> map) : map_(std::move(map)) {
    name_ = "DestroyCountryProgress";
    MapScreen* m = *map_;
    Game::GameInfo* info = m ? m->Info() : nullptr;
    if (!info) {
        finished_ = true;
        return;
    }
    const Game::PlayerProfile& p = info->ActiveProfile();
    // The profile counts stages and levels from 1, marker lookups from 0. The index is taken now,
    // while the profile still holds the lost country.
    country_ = p.maxStage - 1;
    const int levels = info->LevelCount(country_ + 1);
    if (levels <= 0) {
        // Past the map's last country there is no country's progress to take back.
        Core::log().WriteError("Map", "no country " + std::to_string(p.maxStage) +
                                          " on the map: its progress is left as it is");
        finished_ = true;
        return;
    }
    // At least one point is kept, so the path has a front and the speed below has no zero divisor;
    // the upper bound keeps each level inside the country.
    const int n = std::clamp(p.maxLevel, 1, levels);
    m->destroyPath_.clear();
    m->destroyAlpha_.clear();
    for (int level = n - 1; level >= 0; --level) {
        const Core::Point at = m->MarkerPosition(m->MarkerIndex(country_, level));
        m->destroyPath_.push_back(at);
        m->destroyAlpha_.push_back(255.0f);
        xs_.AddKey(float(at.x));
        ys_.AddKey(float(at.y));
    }
    xs_.CalculateGradient(false);
    ys_.CalculateGradient(false);
    // Three markers give 1 / (0.6 * 3), so the run lasts 1.8 seconds.
    speed_ = 1.0f / (kSecondsPerMarker * float(n));
    // The profile changes before the animation shows it.
    info->DestroyCountryProgress();
    m->destroying_ = true;
    // A FlagMover still under way sees the raised counter and ends without landing, which leaves
    // the flag to this run.
    ++m->flagJourney_;
    m->flagMoverEnabled_ = false;
    m->flag_.x = float(m->destroyPath_.front().x);
    m->flag_.y = float(m->destroyPath_.front().y);
    m->flag_.alpha = 255.0f;
}

void DestroyCountryProgress::Update(float dt) {
    MapScreen* m = *map_;
    if (finished_ || !m) {
        finished_ = true;
        return;
    }
    t_ += dt * speed_;
    progress_ = std::min(t_, 1.0f);
    const size_t points = m->destroyPath_.size();
    if (t_ < 1.0f) {
        m->flag_.x = xs_.ValueAt(t_);
        m->flag_.y = ys_.ValueAt(t_);
    }
    if (points >= 2) {
        // With three points e is 0.5. At t_ = 0.6 reached is 1, so points 0 and 1 have burst and
        // are hidden while point 2 still shows. The loop catches up on points that a long frame
        // has jumped over.
        const float e = 1.0f / float(points - 1);
        // Every point whose stretch the flag has entered bursts once (the last one never does).
        const int reached = std::min(int(t_ / e), int(points) - 1);
        for (; burst_ <= reached && burst_ < int(points) - 1; ++burst_) {
            const Core::Point& at = m->destroyPath_[size_t(burst_)];
            m->AddEffectAt("DestroyPoint", float(at.x), float(at.y), &MapScreen::CountryColour(country_));
        }
        for (size_t i = 0; i < points; ++i) {
            m->destroyAlpha_[i] = float(i) * e < t_ ? 0.0f : 255.0f;
        }
    }
    if (t_ >= 1.0f) {
        finished_ = true;
        m->destroying_ = false;
        m->destroyPath_.clear();
        m->destroyAlpha_.clear();
        m->PutFlagOnCurrent();
        // The side panel turns to the story of the level the flag now stands on.
        m->PushLevelText(m->CurrentMarker());
    }
}

bool DestroyCountryProgress::IsFinished() {
    return finished_ || !*map_;
}

// ---------------------------------------------------------------------------------------------
// VoyageEndTitle

VoyageEndTitle::VoyageEndTitle(std::shared_ptr<MapScreen*> map) : map_(std::move(map)) {
    name_ = "Zephyra";
    MapScreen* m = *map_;
    if (!m) {
        finished_ = true;
        return;
    }
    m->PlaySample("Zephyra");
    m->titleScale_ = scale_.ValueAt(0.0f);
    m->titleAlpha_ = alpha_.ValueAt(0.0f);
    // The title rises out of the sea with ripples running out from it.
    m->waves_.clear();
    for (int i = 1; i <= kRipples; ++i) {
        // The delays run from 0.1 to 0.5 seconds. These ripples go in without the cap that
        // AdvanceWaves puts on its own.
        m->waves_.push_back(MapWave::Make(MapScreen::kTitleX, MapScreen::kTitleY, 0.1f * float(i)));
    }
}

void VoyageEndTitle::Update(float dt) {
    MapScreen* m = *map_;
    if (finished_ || !m) {
        finished_ = true;
        return;
    }
    t_ += dt * kSpeed;
    progress_ = std::min(t_, 1.0f);
    if (t_ < 1.0f) {
        m->titleScale_ = scale_.ValueAt(t_);
        m->titleAlpha_ = std::clamp(alpha_.ValueAt(t_), 0.0f, 255.0f);
        return;
    }
    m->titleScale_ = 1.0f;
    m->titleAlpha_ = 255.0f;
    finished_ = true;
    if (m->controllers_) {
        m->controllers_->AddController(std::make_unique<CycleFinishing>(map_));
    }
}

bool VoyageEndTitle::IsFinished() {
    return finished_ || !*map_;
}

// ---------------------------------------------------------------------------------------------
// CycleFinishing

CycleFinishing::CycleFinishing(std::shared_ptr<MapScreen*> map) : map_(std::move(map)) {
    name_ = "CycleFinishing";
    MapScreen* m = *map_;
    if (!m) {
        finished_ = true;
        return;
    }
    clocks_.resize(m->markers_.size());
    for (size_t k = 0; k < clocks_.size(); ++k) {
        // A negative clock is a wait: marker 10 starts at -1.8 and bursts 1.8 seconds later.
        clocks_[k].clock = -1.0f - kStagger * float(k);
    }
    if (!clocks_.empty()) {
        // The next cycle sets out from the first marker: it keeps its glow.
        clocks_[0].clock = 2.0f;
        // A clock of 2 counts as finished, done holds back the burst, and the k > 0 test in Update
        // leaves the full glow in place.
        clocks_[0].done = true;
    }
    if (Game::GameInfo* info = m->Info()) {
        info->WriteResultToHiScores();
    }
    m->lightPath_.Pause();
    m->StopLight();
    std::fill(m->markerFade_.begin(), m->markerFade_.end(), 255.0f);
    m->cycleFinishing_ = true;
}

void CycleFinishing::Update(float dt) {
    MapScreen* m = *map_;
    if (finished_ || !m) {
        finished_ = true;
        return;
    }
    // With no clocks left the loop below is skipped, running stays false and the closing steps
    // happen in this same call.
    if (clocks_.size() != m->markers_.size()) {
        // The level map changed under the animation: let it go.
        clocks_.clear();
    }
    bool running = false;
    for (size_t k = 0; k < clocks_.size(); ++k) {
        MarkerClock& c = clocks_[k];
        c.clock += c.clock < 0.0f ? dt : dt * speed_;
        if (!c.done && c.clock >= 0.0f) {
            c.done = true;
            if (m->markers_[k].onScreen) {
                const Core::Point at = m->MarkerPosition(int(k));
                m->AddEffectAt("DestroyCycleProgress", float(at.x), float(at.y),
                               &MapScreen::CountryColour(m->markers_[k].stage));
            }
        }
        if (c.clock >= 0.0f && c.clock <= 1.0f) {
            m->markerFade_[k] = 255.0f - c.clock * 255.0f;
        } else if (c.clock > 1.0f && k > 0) {
            m->markerFade_[k] = 0.0f;
        }
        // The animation lasts until the last clock passes 1: with 50 markers that is 1 + 49 * 0.08
        // + 1, or 5.92 seconds.
        running = running || c.clock <= 1.0f;
    }
    if (running) {
        return;
    }
    finished_ = true;
    m->cycleFinishing_ = false;
    // The journey begins again: the light comes back and the flag sails home.
    m->lightPath_.StartOver();
    m->MoveFlag();
}

bool CycleFinishing::IsFinished() {
    return finished_ || !*map_;
}

} // namespace Screens
