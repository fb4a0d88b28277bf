/*
 * Brings an artefact to its slot in two controllers run one after the other: the first flies it
 * home, the second lights its gem. Both write straight into the shield's slot and keep pointing
 * switched off until the end. They hold a shared link to the shield, and count as finished once it
 * reads null.
 */
#include "game/screens/shield/ShieldControllers.h"

#include "core/ControllerManager.h"
#include "core/Random.h"
#include "game/screens/shield/Shield.h"

#include <algorithm>
#include <cmath>

namespace Screens {

// ---- ArtefactFromField ----

ArtefactFromField::ArtefactFromField(std::shared_ptr<Shield*> shield, int slot,
                                     Core::ControllerManager* controllers)
    : shield_(std::move(shield)), slot_(slot), controllers_(controllers) {
    name_ = "ArtefactFromField";
}

void ArtefactFromField::Update(float dt) {
    Shield* shield = *shield_;
    if (!shield) {
        return;
    }
    Shield::Slot& slot = shield->SlotAt(slot_);
    // The path is built on the first update, from the slot's position at that moment, and the
    // random middle point is drawn once per flight.
    if (!started_) {
        started_ = true;
        const float midX = Core::RandomFloat(200, 500);
        const float midY = Core::RandomFloat(200, 300);
        for (float v : {slot.x, midX, slot.home.x}) {
            pathX_.AddKey(v);
        }
        for (float v : {slot.y, midY, slot.home.y}) {
            pathY_.AddKey(v);
        }
        pathX_.CalculateGradient(false);
        pathY_.CalculateGradient(false);
    }
    // Repeated each frame because MouseDown can switch pointing on again during the flight.
    shield->SetPointingEnabled(false);
    clock_ += dt;
    if (clock_ < kFlashTime) {
        shield->SetFlashAlpha(255 * (1 - clock_ / kFlashTime));
        return;
    }
    shield->SetFlashAlpha(0);
    // At 2.5 s on the clock t is 0.5 and the scale 0.625; at t = 1 the scale is the resting 0.25.
    const float t = std::min(1.0f, (clock_ - kFlashTime) / kFlightTime);
    slot.x = pathX_.ValueAt(t);
    slot.y = pathY_.ValueAt(t);
    slot.scale = 1 - 0.75f * t;
    slot.alpha = 255;
}

// More than a query: the call that returns true also adds the next controller, so it must not be
// repeated after that.
bool ArtefactFromField::IsFinished() {
    Shield* shield = *shield_;
    if (!shield) {
        return true;
    }
    if (clock_ < kFlashTime + kFlightTime) {
        return false;
    }
    Shield::Slot& slot = shield->SlotAt(slot_);
    slot.x = slot.home.x;
    slot.y = slot.home.y;
    slot.scale = 0.25f;
    if (controllers_) {
        controllers_->AddController(std::make_unique<TurnOnGem>(shield_, slot_));
    } else {
        // No TurnOnGem follows here to switch pointing back on.
        shield->SetPointingEnabled(true);
    }
    return true;
}

// ---- TurnOnGem ----

TurnOnGem::TurnOnGem(std::shared_ptr<Shield*> shield, int slot) : shield_(std::move(shield)), slot_(slot) {
    name_ = "TurnOnGem";
}

// At clock 0.5 the flash peaks at 255 with the gem at 127.5; at 1 the artefact rests at alpha 128.
// Callers check the link first.
void TurnOnGem::Apply(float clock) {
    Shield::Slot& slot = (*shield_)->SlotAt(slot_);
    slot.gemAlpha = clock * 255;
    slot.gemFlash = std::sin(clock * 3.14159265f) * 255;
    slot.alpha = 255 - clock * 127;
}

void TurnOnGem::Update(float dt) {
    if (!*shield_) {
        return;
    }
    (*shield_)->SetPointingEnabled(false);
    clock_ = std::min(1.0f, clock_ + dt);
    Apply(clock_);
}

bool TurnOnGem::IsFinished() {
    if (!*shield_) {
        return true;
    }
    if (clock_ < 1) {
        return false;
    }
    // Sets the exact end values; the flash is then zeroed by hand, since the sine of a rounded pi
    // is not quite zero.
    Apply(1);
    (*shield_)->SlotAt(slot_).gemFlash = 0;
    (*shield_)->SetPointingEnabled(true);
    return true;
}

} // namespace Screens
