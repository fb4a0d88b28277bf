/*
 * Runs the timed steps around a level's play, from the pause before the start to the hand-over of
 * a finished artefact. Update moves a controller's own clock or progress forward, and IsFinished
 * reports the end. RunStart, FillTimer, DecLives and ArtefactCollecting also do their closing work
 * inside IsFinished, so that call is part of the sequence and not a plain query. The field is
 * reached through Field(), which can be null, and the code then ends or skips the work that needs
 * it.
 */
#include "game/field/FlowControllers.h"

#include "core/Random.h"
#include "game/field/SquareKind.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"

#include <algorithm>
#include <cmath>

namespace Field {

// ---- GameFieldObserver ----

void GameFieldObserver::Update(float dt) {
    if (FieldModel* field = Field()) {
        field->ObserverUpdate(dt);
    }
}

// ---- RunStart ----

bool RunStart::IsFinished() {
    FieldModel* field = Field();
    if (finished_ || !field) {
        return true;
    }
    if (progress_ < 1.0f) {
        return false;
    }
    // These go out on each call that gets this far, so the caller has to drop the controller once
    // it has returned true.
    field->AcceptMessage(Gui::Message("InitLevelView"));
    field->AcceptMessage(Gui::Message("Start"));
    field->AcceptMessage(Gui::Message("SetActive", 1));
    return true;
}

// ---- FillTimer ----

FillTimer::FillTimer(FieldModel& field) : FieldController(field, "FillTimer") {
    // The negative start is the wait: Update clamps progress to 0..1, so the gauge stays at the
    // full level time until progress passes zero.
    progress_ = -1.0f;
    field.StartTimerFill();
}

FillTimer::~FillTimer() {
    if (FieldModel* field = Field()) {
        // Covers a controller removed before its fill is done. After a normal end IsFinished has
        // already made this call, so it can come twice.
        field->EndTimerFill();
    }
}

void FillTimer::Update(float dt) {
    FieldModel* field = Field();
    if (!field) {
        return;
    }
    Advance(dt, 0.4f);
    // With a level time of 100, progress 0.25 shows 75 elapsed and progress 1 shows 0, which is a
    // full gauge.
    field->ShowTimerAt(field->LevelTime() * (1 - std::clamp(progress_, 0.0f, 1.0f)));
}

bool FillTimer::IsFinished() {
    FieldModel* field = Field();
    if (finished_ || !field) {
        return true;
    }
    if (progress_ < 1.0f) {
        return false;
    }
    // The last Update need not have landed on exactly zero, so the end value is set before the
    // gauge returns to the real clock.
    field->ShowTimerAt(0);
    field->EndTimerFill();
    return true;
}

// ---- ArtefactFlash ----

ArtefactFlash::ArtefactFlash(FieldModel& field, int kind)
    : FieldController(field, "ArtefactFlash"), kind_(kind), speed_(Core::RandomFloat(0.5f, 0.8f)) {
    // Random starts and speeds keep the flashes of several pieces out of step.
    progress_ = Core::RandomFloat(-1.7f, -0.8f);
}

ArtefactFlash::~ArtefactFlash() {
    if (FieldModel* field = Field()) {
        // 2 is the value the brightness curve starts and ends with, so a flash cut short leaves
        // the piece at its resting brightness.
        field->SetArtefactFlash(kind_ - SquareKind::Artefact, 2);
    }
}

void ArtefactFlash::Update(float dt) {
    Advance(dt, speed_);
    if (FieldModel* field = Field()) {
        field->SetArtefactFlash(kind_ - SquareKind::Artefact,
                                brightness_.At(std::clamp(progress_, 0.0f, 1.0f)));
    }
}

// ---- LevelLighting ----

LevelLighting::LevelLighting(FieldModel& field, const Params& params)
    : FieldEffect(field, "LevelLighting", 2, params.speed), params_(params),
      points_(field.GetTracePath(params.path)) {
    // Builds running distances: points (0,0), (3,4), (3,10) give lengths_ 5 and 11. PointAt
    // searches this list, so it must stay in path order.
    for (size_t i = 1; i < points_.size(); ++i) {
        // In floats: points read from a file may lie at the ends of the integer range.
        float dx = float(points_[i].x) - float(points_[i - 1].x);
        float dy = float(points_[i].y) - float(points_[i - 1].y);
        total_ += std::sqrt(dx * dx + dy * dy);
        lengths_.push_back(total_);
    }
    // A closed path gets one more segment, from the last point back to the first. lengths_ then
    // has as many entries as points_, which is why PointAt wraps its end index.
    if (params_.closed && points_.size() > 1) {
        float dx = float(points_.front().x) - float(points_.back().x);
        float dy = float(points_.front().y) - float(points_.back().y);
        total_ += std::sqrt(dx * dx + dy * dy);
        lengths_.push_back(total_);
    }
    int n = std::max(1, params_.sparks);
    for (int k = n; k >= 1; --k) {
        // Sparks queue up before the path's start: 4 sparks with a spread of 2 begin at -2, -1.5,
        // -1 and -0.5.
        positions_.push_back(-params_.spread * float(k) / float(n));
    }
}

void LevelLighting::Update(float dt) {
    FieldModel* field = Field();
    for (float& p : positions_) {
        // Only a closed run goes round; an open one runs off the end of its path and is done.
        if (params_.closed) {
            if (p < -2) {
                p += 2;
            } else if (p >= 2) {
                p -= 2;
            }
        }
        p += dt * params_.speed;
    }
    if (params_.timer && field && field->LevelTime() > 0) {
        float ratio = field->GetClock().elapsed / field->LevelTime();
        if (ratio >= 0 && ratio <= 1.5f) {
            // Shifts the sparks left as time passes: 305 at the start, 69 at half time, -167 when
            // the time is up. Outside the checked range the last offset stays.
            offsetX_ = int(305 - 472 * ratio);
        }
    }
}

bool LevelLighting::IsFinished() {
    if (finished_ || !Field()) {
        return true;
    }
    if (params_.closed) {
        return false;
    }
    // Once the run has been drawn, only a MarkDrawn report can end it, so the sparks are not
    // removed before a frame has shown them all past the end.
    if (drawn_) {
        return endSeen_;
    }
    return std::all_of(positions_.begin(), positions_.end(), [](float p) { return p >= 1; });
}

bool LevelLighting::PointAt(float p, float& x, float& y) const {
    if (lengths_.empty() || total_ <= 0) {
        return false;
    }
    float d = p * total_;
    size_t segment = 0;
    // With lengths 5 and 11, p = 0.5 gives d = 5.5, so segment 1 at t = 0.5 / 6. The search stops
    // at the last segment, so p above 1 runs on in a straight line, as p below 0 does before the
    // first.
    while (segment + 1 < lengths_.size() && lengths_[segment] < d) {
        ++segment;
    }
    float segmentStart = segment == 0 ? 0 : lengths_[segment - 1];
    float segmentLength = lengths_[segment] - segmentStart;
    const TracePoint& a = points_[segment];
    const TracePoint& b = points_[(segment + 1) % points_.size()];
    float t = segmentLength > 0 ? (d - segmentStart) / segmentLength : 0;
    x = float(a.x) + (float(b.x) - float(a.x)) * t + float(offsetX_);
    y = float(a.y) + (float(b.y) - float(a.y)) * t + float(params_.offsetY);
    const Params& c = params_;
    return x >= float(c.clipX) && y >= float(c.clipY) && x < float(c.clipX + c.clipW) &&
           y < float(c.clipY + c.clipH);
}

int LevelLighting::SparkAlpha(int j) const {
    float n = float(std::max(1, params_.sparks));
    // A triangle over the spark index: with 80 sparks at brightness 1, j = 0 gives 0, j = 20 gives
    // 30 and j = 40 the peak of 60.
    float a = (0.5f - std::fabs(n / 2 - float(j)) / n) * 240 * params_.brightness * 0.5f;
    return std::max(0, int(a));
}

// ---- SunRing ----

SunRing::SunRing(FieldModel& field, const Core::Color& colour)
    : FieldEffect(field, "SunRing", 2, 0.2f), colour_(colour) {
    turn_.Set({0, Core::RandomFloat(-5, 5), 0});
}

// ---- DecLives ----

DecLives::DecLives(FieldModel& field) : FieldEffect(field, "DecLives", 3, 1.0f) {
    const int lives = field.GetScoring().lives;
    takeAt_ = lives < 4 ? 0.0f : 3.0f;
    endAt_ = takeAt_ + 3.0f;
    // The centre of the last heart GameField draws: hearts start at 24, are 14 wide and 15 apart,
    // so one life gives 31 and three give 61. Above three there is a single heart, at 31.
    heartX_ = lives > 3 ? 31.0f : float(16 + 15 * lives);
    for (int half = 0; half < 2; ++half) {
        halfVx_[half] = Core::RandomFloat(20, 60);
        halfVy_[half] = Core::RandomFloat(120, 220);
        halfSpin_[half] = Core::RandomFloat(90, 270);
    }
}

float DecLives::HalfX(int half) const {
    const float s = std::max(0.0f, clock_ - takeAt_);
    return heartX_ + (half == 0 ? -1.0f : 1.0f) * (3.5f + halfVx_[half & 1] * s);
}

float DecLives::HalfY(int half) const {
    const float s = std::max(0.0f, clock_ - takeAt_);
    // Upward throw with gravity, y pointing up: at a speed of 200 the half is 250 below its start
    // after one second. Before the break s is 0 and it rests.
    return kHeartY + halfVy_[half & 1] * s - 450 * s * s;
}

float DecLives::HalfTurn(int half) const {
    const float s = std::max(0.0f, clock_ - takeAt_);
    return (half == 0 ? 1.0f : -1.0f) * halfSpin_[half & 1] * s;
}

void DecLives::Take() {
    FieldModel* field = Field();
    if (taken_ || !field) {
        return;
    }
    // Update and IsFinished both call this; the flag makes sure one effect costs one life.
    taken_ = true;
    field->TakeLife();
}

void DecLives::Update(float dt) {
    // Tested before the clock moves, so with takeAt_ at 0 the life goes on the first Update.
    if (clock_ >= takeAt_) {
        Take();
    }
    clock_ += dt;
    // Sparks fly off the falling halves between one and three seconds after the break.
    const float since = clock_ - takeAt_;
    FieldModel* field = Field();
    if (!field || !taken_ || since < 1 || since > 3) {
        return;
    }
    sparkClock_ += dt;
    if (sparkClock_ >= 0.085f) {
        sparkClock_ = 0;
        field->StartParticles("HeartSparks", (HalfX(0) + HalfX(1)) / 2, (HalfY(0) + HalfY(1)) / 2);
    }
}

bool DecLives::IsFinished() {
    if (finished_ || !Field()) {
        return true;
    }
    if (clock_ < endAt_) {
        return false;
    }
    // One long frame can carry the clock from before takeAt_ past endAt_, with no Update left to
    // take the life. It is taken here instead.
    Take();
    return true;
}

// ---- ArtefactCollecting ----

ArtefactCollecting::ArtefactCollecting(FieldModel& field, int artefactNumber, float artX, float artY)
    : FieldController(field, "ArtefactCollecting"), artefact_(artefactNumber), artX_(artX), artY_(artY) {
    field.PlaySample("ArtefactCollect");
    field.StartArtefactAssembly(artX, artY);
    // The button's place is noted before it is moved out to x = 1000; IsFinished puts it back only
    // if it was found.
    menuKnown_ = field.Screen().WidgetPosition("", "Menu", menuX_, menuY_);
    field.Screen().PlaceWidget("", "Menu", 1000, menuY_);
}

void ArtefactCollecting::Update(float dt) {
    clock_ += dt;
    switch (phase_) {
    case 1:
        if (clock_ >= 0.01f) {
            phase_ = 2;
            clock_ = 0;
        }
        break;
    case 2:
        // Takes 1 / 0.15, about 6.7 seconds, while the overlay rises to 192. Phase 3 then brings
        // it to 255 in half a second.
        assembly_ = std::min(1.0f, clock_ * 0.15f);
        alpha_ = 192 * assembly_;
        if (assembly_ >= 1) {
            phase_ = 3;
            clock_ = 0;
        }
        break;
    case 3:
        alpha_ = std::min(255.0f, 192 + 63 * clock_ * 2.0f);
        if (alpha_ >= 255) {
            phase_ = 4;
        }
        break;
    default:
        break;
    }
    if (FieldModel* field = Field()) {
        field->SetArtefactAssembly(assembly_, alpha_);
    }
}

bool ArtefactCollecting::IsFinished() {
    FieldModel* field = Field();
    if (finished_ || !field) {
        return true;
    }
    if (phase_ < 4) {
        return false;
    }
    IFieldScreen& screen = field->Screen();
    if (IFieldSound* sound = field->Sound()) {
        sound->PlayTrack("Map", 3.0f);
    }
    screen.SendToWidget("Shield", "Shield", Gui::Message("SetTakedArtefact", field->Context().stage - 1));
    if (menuKnown_) {
        screen.PlaceWidget("", "Menu", menuX_, menuY_);
    }
    // The assembly ends and the menu button returns before the shield layer is pushed. The
    // shield's resources are loaded ahead of the push, and the messages that open it follow.
    field->EndArtefactAssembly();
    screen.LoadResourceGroup("Shield");
    screen.PushLayer("Shield");
    screen.SendToWidget("Shield", "Shield", Gui::Message("FadeIn"));
    Gui::Message accept("AcceptArtefact");
    accept.Variables().SetInt("ArtNumber", artefact_);
    accept.Variables().SetFloat("x", artX_);
    accept.Variables().SetFloat("y", artY_);
    screen.SendToWidget("Shield", "Shield", accept);
    screen.SendToWidget("Shield", "Shield", Gui::Message("LoadBackground"));
    return true;
}

} // namespace Field
