/*
 * Compares each frame of a running level with what earlier frames left behind and returns the
 * first fault as text, or an empty string. Frame runs the blocked-field timer, then the destroy,
 * fall and gauge checks, and stops at the first fault, so the checks after it miss that frame and
 * keep their old state. CheckDestroyed has to come before CheckFalls, because it sets the flag
 * that the squares changed since the last landing.
 */
#include "autoplay/FieldWatch.h"

#include "core/ControllerManager.h"
#include "game/field/BonusControllers.h"
#include "game/field/FieldModel.h"
#include "game/field/SquareDestroyer.h"

#include <algorithm>
#include <cmath>

namespace Autoplay {

// Assigning a fresh object restores the defaults given in the class, so a member added there is
// reset as well.
void FieldWatch::Reset() {
    *this = FieldWatch();
}

std::string FieldWatch::Frame(const Field::FieldModel& field, const Core::ControllerManager& controllers,
                              float dt) {
    if (!started_) {
        started_ = true;
        lastCount_ = field.Squares().size();
    }
    blockedFor_ = field.IsBlocked() ? blockedFor_ + dt : 0;
    if (blockedFor_ > kLongestBlock) {
        return "the field has been blocked for " + std::to_string(int(kLongestBlock)) + " s";
    }
    std::string fault = CheckDestroyed(field, controllers);
    if (fault.empty()) {
        fault = CheckFalls(field);
    }
    if (fault.empty()) {
        fault = CheckGauge(field, dt);
    }
    return fault;
}

std::string FieldWatch::CheckDestroyed(const Field::FieldModel& field,
                                       const Core::ControllerManager& controllers) {
    const size_t count = field.Squares().size();
    // A loss of three or more squares within one frame counts as a line: 64 to 61 starts the wait,
    // 64 to 62 does not.
    if (count + kLineSize <= lastCount_) {
        destroyWait_ = kDestroyWaitFrames;
    }
    if (count != lastCount_) {
        changedSinceLanding_ = true;
    }
    lastCount_ = count;
    if (destroyWait_ < 0) {
        return "";
    }
    for (size_t i = 0; i < controllers.ActiveCount(); ++i) {
        // Lines of three fly apart; the chips of larger groups fly into the sun.
        const Core::IController* c = controllers.Active(i);
        if (dynamic_cast<const Field::SquareDestroyer*>(c) || dynamic_cast<const Field::ChipSunEnergy*>(c)) {
            destroyWait_ = -1;
            return "";
        }
    }
    // From 40 the wait reaches -1 on the 41st frame without a flight, the starting frame included.
    // That value also means no wait, so the fault is reported once.
    if (--destroyWait_ < 0) {
        return "a line left the field without its destroy animation";
    }
    return "";
}

void FieldWatch::TakeSquares(const Field::FieldModel& field, std::vector<const Field::Square*>& into) {
    into.clear();
    for (const Field::SquarePtr& square : field.Squares()) {
        into.push_back(square.get());
    }
    // Sorted by address, two snapshots are equal when they hold the same squares, whatever their
    // order in the field.
    std::sort(into.begin(), into.end());
}

std::string FieldWatch::CheckFalls(const Field::FieldModel& field) {
    const int running = field.GetFalls().running;
    if (field.GetHints().reshuffleRunning) {
        reshuffled_ = true;
    }
    std::string fault;
    if (lastRunning_ == 0 && running > 0) {
        TakeSquares(field, scratch_);
        if (!changedSinceLanding_ && !reshuffled_ && scratch_ == landed_) {
            fault = "chips that had landed fell again with nothing taken from below them";
        }
    } else if (lastRunning_ > 0 && running == 0) {
        TakeSquares(field, landed_);
        changedSinceLanding_ = false;
        reshuffled_ = false;
    }
    lastRunning_ = running;
    return fault;
}

std::string FieldWatch::CheckGauge(const Field::FieldModel& field, float dt) {
    // The gauge eases toward the energy, so it trails while groups keep feeding the sun; it
    // must catch up once the energy stands still. The count of the level's end stops it.
    const Field::Sun& sun = field.GetSun();
    const bool inPlay = !field.GetFlags().endLevelManager && !field.GetFlags().levelEnded;
    // A steady energy of 0.50 with the gauge at 0.47 is outside the tolerance and adds up; a
    // change of energy starts the count again.
    if (sun.energy != lastEnergy_ || !inPlay ||
        std::fabs(sun.displayedEnergy - sun.energy) <= kGaugeTolerance) {
        gaugeOffFor_ = 0;
    } else {
        gaugeOffFor_ += dt;
    }
    lastEnergy_ = sun.energy;
    if (gaugeOffFor_ > kGaugeLag) {
        return "the sun's gauge shows " + std::to_string(int(sun.displayedEnergy * 100)) +
               " % while its energy is " + std::to_string(int(sun.energy * 100)) + " %";
    }
    return "";
}

} // namespace Autoplay
