/*
 * Shows the tip box and holds the field's moving controllers while it is open. The constructor
 * places the box and pauses them, Update fades it in and, once a close is requested, out, and
 * IsFinished closes it and resumes everything held. If the object goes earlier, the destructor
 * does that clearing up instead.
 */
#include "game/field/ShowMessage.h"

#include "game/field/FieldModel.h"

namespace Field {

namespace {

// What an open box holds still, and of those what goes on as soon as it starts closing.
const char* const kHeld[] = {"SquareMover",      "BonusMover",    "MusorDestroyer", "BonusDownMover",
                             "CheckMatchRunner", "FallingRunner", "ArtefactMover",  "SquareFall",
                             "ChipSunEnergy",    "WonderBonus",   "TimeBonus"};
// The held types left out here, such as SquareFall and TimeBonus, wait until the fade-out has
// ended.
const char* const kResumedOnClose[] = {"SquareMover",      "BonusMover",    "MusorDestroyer",
                                       "CheckMatchRunner", "FallingRunner", "ArtefactMover"};

} // namespace

void ShowMessage::Place(int x, int y, bool anchored, int w, int h, int arrowX, int& left, int& bottom) {
    if (!anchored) {
        left = x - w / 2;
        bottom = y - h / 2;
        return;
    }
    // This value stands when the left edge falls exactly on 0, which none of the branches below
    // takes unless the right edge passes 799.
    left = x - w / 2;
    if (x + w / 2 <= 799 && x - w / 2 >= 1) {
        left = x - w / 2;
    } else if (x + w / 2 > 799) {
        // For x = 750 and w = 200 the right edge would be 850, so the box moves to 510..710, 40
        // short of the anchor.
        left = x - w - 40;
    } else if (x - w / 2 < 0) {
        left = x + 40;
    }
    if (y + h < 540) {
        bottom = y + 60;
    } else if (y - h >= 40) {
        bottom = y - h - 90;
    } else {
        // Only a box taller than 250 gets here, since y + h >= 540 and y - h < 40 together need 2h
        // > 500.
        bottom = y - h / 2;
        if (left + w / 2 == arrowX) {
            if (left + w / 2 >= 800) {
                left = left - w - 40;
            } else if (left - w / 2 < 0) {
                left = left + 40;
            }
        }
    }
}

ShowMessage::ShowMessage(FieldModel& field, int x, int y, bool anchored, int width, int height)
    : FieldController(field, "ShowMessage") {
    // The arrow position is read from the tip state, so it must be set before this object is made.
    Place(x, y, anchored, width, height, field.Tips().Box().arrowX, left_, bottom_);
    IFieldScreen& screen = field.Screen();
    screen.PlaceTipBox(left_, bottom_);
    screen.SetTipBoxLook(0, 0, true);
    field.Tips().BoxOpened(left_, bottom_, width, height);
    for (const char* type : kHeld) {
        field.PauseControllers(type);
    }
}

ShowMessage::~ShowMessage() {
    if (!ended_) {
        if (FieldModel* field = Field()) {
            // Taken away before its fade ended (a reset): the field must not stay held, nor
            // the next level refuse every press for a box that is gone.
            field->Screen().CloseTipBox();
            field->Tips().BoxClosing();
            field->Tips().BoxClosed();
            for (const char* type : kHeld) {
                field->ResumeControllers(type);
            }
        }
    }
}

void ShowMessage::Update(float dt) {
    FieldModel* field = Field();
    if (!field || ended_) {
        return;
    }
    float alpha;
    TipAdvisor& tips = field->Tips();
    if (!tips.Box().closeRequested) {
        // Opacity rises by 510 a second: 51 after 0.1 seconds, full after half a second.
        alpha = age_ <= kFadeIn ? 510 * age_ : 255;
        field->Screen().SetTipBoxLook(int(alpha), age_, true);
    } else {
        if (!closing_) {
            closing_ = true;
            // From here the age counts the closing, which both the fade-out and IsFinished measure
            // from zero.
            age_ = 0;
            for (const char* type : kResumedOnClose) {
                field->ResumeControllers(type);
            }
            tips.BoxClosing();
        }
        // Falls twice as fast as it rose, reaching 0 after a quarter of a second; the clamp below
        // catches any overshoot.
        alpha = age_ <= kFadeOut ? 255 - 1020 * age_ : 0;
        field->Screen().SetTipBoxLook(int(alpha < 0 ? 0 : alpha), age_, false);
    }
    age_ += dt;
    tips.SetBoxAge(age_);
}

bool ShowMessage::IsFinished() {
    FieldModel* field = Field();
    if (!field) {
        return true;
    }
    if (ended_) {
        return true;
    }
    if (closing_ && age_ > kFadeOut) {
        ended_ = true;
        field->Screen().CloseTipBox();
        field->Tips().BoxClosed();
        for (const char* type : kHeld) {
            field->ResumeControllers(type);
        }
        return true;
    }
    // Ending this way leaves ended_ false, so the destructor closes the box and resumes the
    // controllers.
    return finished_;
}

} // namespace Field
