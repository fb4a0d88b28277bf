// Level flow: the field's commands, the level start and reset, the observer's per-frame duties
// and the decision that a level is won or lost.
#include "core/ControllerManager.h"
#include "core/EventTrace.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Services.h"
#include "game/field/BonusControllers.h"
#include "game/field/EndLevelManager.h"
#include "game/field/FieldAppearance.h"
#include "game/field/FieldModel.h"
#include "game/field/FieldTexts.h"
#include "game/field/FlowControllers.h"
#include "game/field/PlayScreen.h"
#include "game/field/SquareFall.h"
#include "game/field/SquareKind.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"
#include "gui/MessageQueue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Field {

namespace {

// Controllers "Pause" stops, in its order.
const char* const kPausedByPause[] = {
    "GameFieldObserver", "WonderBonus",   "TimeBonus",       "LevelLighting",  "SquareMover",
    "SquareFall",        "BonusMover",    "MusorDestroyer",  "BonusDownMover", "SquareDestroyer",
    "CheckMatchRunner",  "FallingRunner", "FieldAppearance", "RunStart",       "FillTimer",
    "AddLife",           "SquareLight",   "EndLevelManager", "ArtefactMover",  "ChipSunEnergy",
    "SunRing",           "LetterText",    "DecLives",        "KillerSun",      "SimpleFrame",
    "ArtefactCollecting"};

// "Continue" resumes these at once ...
const char* const kResumedAlways[] = {
    "GameFieldObserver", "LevelLighting", "SquareDestroyer", "FieldAppearance", "RunStart", "FillTimer",
    "AddLife",           "SquareLight",   "SunRing",         "LetterText",      "DecLives", "SimpleFrame"};
// ... and these only when no tip box holds the field.
const char* const kResumedUnlessTip[] = {
    "WonderBonus",      "TimeBonus",     "EndLevelManager", "SquareFall",     "SquareMover",
    "ChipSunEnergy",    "KillerSun",     "BonusMover",      "MusorDestroyer", "BonusDownMover",
    "CheckMatchRunner", "FallingRunner", "ArtefactMover"};

// Reset finishes these by type name. GameFieldObserver is not among them: Reset resumes it
// instead, so the per-frame duties carry on over the emptied field.
const char* const kRemovedByReset[] = {
    "ArtefactMover",   "KillerSun",        "WonderBonus",   "TimeBonus",       "LevelLighting",
    "SquareMover",     "SquareFall",       "BonusMover",    "MusorDestroyer",  "BonusDownMover",
    "SquareDestroyer", "CheckMatchRunner", "FallingRunner", "FieldAppearance", "RunStart",
    "FillTimer",       "AddLife",          "SquareLight",   "EndLevelManager", "SunRing",
    "LetterText",      "DecLives",         "SimpleFrame",   "ShowMessage",     "ChipSunEnergy"};

// Only the controllers that act on the running board. Titles, the timer fill-up and the field's
// fade-in are not finished by Restart.
const char* const kRemovedByRestart[] = {"SquareMover",     "BonusMover",       "MusorDestroyer",
                                         "SquareDestroyer", "CheckMatchRunner", "FallingRunner",
                                         "LevelLighting",   "ArtefactMover",    "SquareFall"};

// TakeLevelStartCopies walks the click bonuses and uses each one's number as an index into the
// profile's stock, so a bonus kind added on one side alone must stop the build.
static_assert(kClickBonusCount == Game::kBonusKinds, "the click bonuses are the player's bonus stock");

// Indices into clock_.effectDue. StartDueEffects starts lights for these two slots and merely
// moves the due time of the others.
constexpr int kTimerEffectSlot = 3;
constexpr int kContourEffectSlot = 4;

} // namespace

// ---- Commands ----

void FieldModel::AcceptMessage(const Gui::Message& message) {
    // The publisher's name selects the command, and a name that matches no branch is ignored.
    // MessageBoxBtn2 also needs the data "press"; with other data it falls through to the end
    // without effect.
    const std::string& name = message.Publisher();
    if (name == "StartCollectArtefact") {
        Gui::VariableSet vars = message.Variables();
        // Each variable is optional. Without ArtNumber the artefact follows from the stage, which
        // counts from 1: stage 3 gives artefact 2. A missing coordinate becomes 0.
        int artefact = vars.Find("ArtNumber") ? vars.GetInt("ArtNumber") : context_.stage - 1;
        float x = vars.Find("x") ? vars.GetFloat("x") : 0.0f;
        float y = vars.Find("y") ? vars.GetFloat("y") : 0.0f;
        AddController(new ArtefactCollecting(*this, artefact, x, y));
    } else if (name == "FastCompleteLevel") {
        FastCompleteLevel();
    } else if (name == "AddLife") {
        GiveLife();
    } else if (name == "DeleteLife") {
        AddController(new DecLives(*this));
    } else if (name == "WriteDebugInfo") {
        WriteDebugInfo();
    } else if (name == "RunStart") {
        AddController(new RunStart(*this));
    } else if (name == "RunDemo") {
        demo_.Run(message.IntegerParam());
    } else if (name == "StopDemo") {
        demo_.Stop();
    } else if (name == "Reset") {
        Reset();
    } else if (name == "Pause") {
        Pause();
    } else if (name == "Continue") {
        Continue();
    } else if (name == "KeyPress") {
        tips_.KeyPressed(std::atoi(message.Data().c_str()));
    } else if (name == "CloseGoalCard") {
        tips_.CloseGoalCard();
    } else if (name == "MessageBoxBtn2" && message.Data() == "press") {
        tips_.CloseFromButton();
    } else if (name == "SetActive") {
        flags_.isActive = message.IntegerParam() > 0;
    } else if (name == "ClearSun") {
        ClearSun();
    } else if (name == "InitLevelView") {
        InitLevelView();
    } else if (name == "Start") {
        StartLevel();
    } else if (name == "LoadLevel") {
        LoadLevelAndFill();
    } else if (name == "Reshuffle") {
        // A request made while the field is blocked or an artefact is in flight is dropped, not
        // kept for later.
        if (!isBlocked_ && flags_.artInFly == 0) {
            NoMoves("No moves! Reshuffle...");
        }
    }
}

void FieldModel::Pause() {
    for (const char* type : kPausedByPause) {
        PauseControllers(type);
    }
}

// Resumes in two groups. If a tip box is open, falls, moves and match checks stay paused, and this
// call does not come back to them when the box closes, so they need a further resume.
void FieldModel::Continue() {
    for (const char* type : kResumedAlways) {
        ResumeControllers(type);
    }
    if (!tips_.Box().open) {
        for (const char* type : kResumedUnlessTip) {
            ResumeControllers(type);
        }
    }
}

// The flag lines go to both the log and the trace, while the list of active controllers goes to
// the log alone.
void FieldModel::WriteDebugInfo() {
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    const std::vector<std::string> lines = {"------------------- FLAGS --------------------",
                                            "_isBlocked = " + flag(isBlocked_),
                                            "_canAcceptMouse = " + flag(canAcceptMouse_),
                                            "_stopTime = " + flag(flags_.stopTime),
                                            "_isActive = " + flag(flags_.isActive),
                                            "_artInFly = " + std::to_string(flags_.artInFly),
                                            "_isShowMessage = " + flag(tips_.Box().open),
                                            "EndLevelManager = " + flag(flags_.endLevelManager),
                                            "",
                                            "Stage = " + std::to_string(context_.stage),
                                            "Level = " + std::to_string(context_.level),
                                            "_squares.size() = " + std::to_string(squares_.size()),
                                            ""};
    for (const std::string& line : lines) {
        Core::log().WritePlain(line);
        Trace(line);
    }
    WriteTrace();
    Core::log().WritePlain("------------------- CONTROLLERS --------------------");
    for (size_t i = 0; i < controllers_.ActiveCount(); ++i) {
        const Core::IController* controller = controllers_.Active(i);
        Core::log().WritePlain(controller->Name() + (controller->Paused() ? " (paused)" : ""));
    }
}

// ---- Level start ----

void FieldModel::StartObserver() {
    AddController(new GameFieldObserver(*this));
}

// Sends the squares now on the field down from above, one SquareFall each, in a wave across the
// columns. It visits existing squares only, so a new deal has to be made before this call. The
// flags cleared first keep follow-ups of earlier falls or swaps from carrying over into the drop.
void FieldModel::DropIn(float baseDelay) {
    falls_.checkAfter = false;
    falls_.refillAfter = false;
    selection_.pendingSwap = false;
    int r = Core::Rand();
    // An even choice between two wave shapes. The factor 1.999 instead of 2 keeps the largest
    // draw, 32767, at 1 after truncation. A draw of 16000 gives 0.976, so 0 and edges first; 17000
    // gives 1.037, so 1 and the middle first.
    bool edgesFirst = int(float(r) / 32767.0f * 1.999f) == 0;
    for (int x = 0; x < layout_.columns; ++x) {
        // The highest existing cell of the column, found by scanning down from the last row. It
        // stays -1 when the column is all holes, and then the loop below normally finds no square
        // to drop.
        int top = -1;
        for (int y = layout_.rows - 1; y >= 0; --y) {
            if (layout_.cells.Exists(x, y)) {
                top = y;
                break;
            }
        }
        // Counts the squares met so far, not the rows, so holes and empty cells leave no gaps in
        // the stack waiting above the column.
        int k = 0;
        // The squared sine is 0 at the outer columns and 1 in the middle. With 9 columns, x = 0
        // gives 0, x = 2 gives 0.5 and x = 4 gives 1. A single column takes angle 0, which avoids
        // dividing by zero.
        float a = layout_.columns > 1 ? 3.14159f * float(x) / float(layout_.columns - 1) : 0.0f;
        float wave = std::sin(a) * std::sin(a);
        for (int y = 0; y < layout_.rows; ++y) {
            Square* square = SquareAt(x, y);
            if (!square) {
                continue;
            }
            // The square already stands at its final position, so without this it would show there
            // while its fall is still waiting out the delay.
            square->alpha = 0;
            float delay =
                edgesFirst ? baseDelay + wave + 0.02f * float(y) : baseDelay + 1 + 0.02f * float(y) - wave;
            // With baseDelay 1.8 and edges first, the bottom square of an outer column starts at
            // 1.8 and that of the middle column at 2.8; otherwise the two are swapped. Each row up
            // adds 0.02, so lower squares lead.
            Core::Vector3 end = square->position;
            // Squares start stacked just above the highest cell, in their column order. With top =
            // 7 the first starts at 40 * 8 = 320 and the second at 360.
            Core::Vector3 start(end.x, float(kCellSize * (top + 1 + k)), 0);
            AddController(
                new SquareFall(*this, SharedSquare(square), x, y, start, end, 0, 255, 40, delay, true));
            ++k;
        }
    }
}

// Sets up the view of the profile's level before play starts. An earlier FieldAppearance is
// finished first because a new one is added at the end. The level-start copies must come before
// the title, which is built from levelStart_.
void FieldModel::InitLevelView() {
    FinishControllers("FieldAppearance");
    scoring_.generousRefills = 0;
    FinishControllers("SquareLight");
    FinishControllers("SimpleFrame");
    display_.timerVisible = false;
    TakeLevelStartCopies();
    display_.levelTitle = screen_->Text("Country" + std::to_string(levelStart_.stage)) + " - " +
                          screen_->Text("Stage") + " " + std::to_string(levelStart_.level);
    ReadContextFromProfile();
    // Only the cells: the level start deals the chips, so they drop in once.
    LoadLevel(levelFile_);
    DropIn(1.8f);
    AddController(new FieldAppearance(*this, 0.5f, 4));
}

// Records how the level began and settles the bonus stock for this try. The record is edited in a
// local variable, so the changes count only once SetLevelRecord stores it at the end. Stage and
// level count from 1 but records from 0: stage 2, level 5 is record (1, 4).
void FieldModel::TakeLevelStartCopies() {
    Game::GameInfo& info = *info_;
    Game::PlayerProfile& p = info.ActiveProfile();
    levelStart_.level = p.level;
    levelStart_.stage = p.stage;
    levelStart_.maxLevel = p.maxLevel;
    levelStart_.maxStage = p.maxStage;
    sun_.pulseScale = 1.0f;
    info.RememberLevelStart();

    Game::BonusRecord record = info.GetLevelRecord(p.stage - 1, p.level - 1);
    // Must stay ahead of the loops below, which zero the pick-ups in the record.
    levelStart_.record = record.counts;
    for (ClickBonus bonus : kClickBonuses) {
        levelStart_.bonuses[bonus] = p.bonuses[size_t(BonusNumber(bonus))];
        selection_.slots[bonus].count = p.bonuses[size_t(BonusNumber(bonus))];
    }
    // Pick-ups taken in an earlier try of this level go back into the slots.
    for (ClickBonus bonus : kClickBonuses) {
        // With 3 in the profile and 2 taken earlier, the slot and the stock become 5, while
        // levelStart_.bonuses keeps 3. Zeroing the taken count prevents the same 2 from being
        // added again at the next start.
        selection_.slots[bonus].count += record.taken(BonusNumber(bonus));
        progress_->SetBonusStock(BonusNumber(bonus), selection_.slots[bonus].count);
        record.taken(BonusNumber(bonus)) = 0;
    }
    // On the furthest level the used counts are cleared too, so the try begins with an empty
    // record. On other levels the used counts stay as they were.
    if (IsFurthestLevel()) {
        for (ClickBonus bonus : kClickBonuses) {
            record.taken(BonusNumber(bonus)) = 0;
            record.used(BonusNumber(bonus)) = 0;
        }
    }
    info.SetLevelRecord(p.stage - 1, p.level - 1, record);
}

// Starts or resumes the level, depending on the profile's levelNotComp. Both ways deal chips where
// needed before DropIn, then share the set-up of score, lives, sun and tips. The flags set first
// undo what Reset or a finished level left behind, such as the disabled level check.
void FieldModel::StartLevel() {
    Game::PlayerProfile& p = Profile();
    ReadContextFromProfile();
    flags_.endLevelManager = false;
    flags_.levelEnded = false;
    flags_.levelCheckEnabled = true;
    flags_.levelFrozen = false;
    flags_.exitCostsLife = false;
    flags_.fieldActive = true;
    if (p.levelNotComp) {
        // The saved time is capped at the level's limit: 130 saved for a level of 120 resumes at
        // 120.
        clock_.elapsed = std::min(p.levelTime, LevelTime());
        display_.timerVisible = true; // no gauge fill-up when resuming, so show the clock at once
        // The chips of a level left unfinished are not kept: it goes on with a new deal.
        if (squares_.empty()) {
            // Chips still on the field are kept and only dropped in again; a new deal is made just
            // for an empty field.
            FillField();
        }
        DropIn(1.8f);
        AddController(new FieldAppearance(*this, 0.5f, 4));
    } else {
        clock_.elapsed = 0;
        FillField();
        // A base delay of 3.1 instead of 1.8 holds the chips back 1.3 longer than on a resume,
        // while the intro titles play.
        DropIn(3.1f);
        AddController(new FieldAppearance(*this, 0.5f, 4, false, 1.8f));
        AddController(new FillTimer(*this));
        PlaySample("LevelStart");

        // The intro titles: the country, the stage line, then "go".
        std::string country;
        const Game::LevelMap& map = info_->GetLevelMap();
        if (context_.stage >= 1 && size_t(context_.stage) <= map.size()) {
            // The stage counts from 1, so stage 3 reads map[2]. A stage outside the map leaves the
            // country name empty instead of reading past the end.
            country = map[size_t(context_.stage) - 1].name;
        }
        const float centre = PlayScreen::kPlayAreaCentreX;
        AddController(new LetterText(*this, centre, PlayScreen::kCountryTitleY, country, 0.5f, 0.2f, "Letter",
                                     "#Country"));
        AddController(new LetterText(*this, centre, PlayScreen::kStageTitleY,
                                     screen_->Text("LevelStartStage"), 0.5f, 0.8f));
        StartParticles("TitleLight", centre, PlayScreen::kStageTitleY);
        AddController(
            new LetterText(*this, centre, PlayScreen::kGoTitleY, "", 0.5f, 1.6f, "Letter", "#GoText"));
    }

    // Both scores start equal, so the display does not count up from an old value.
    scoring_.score = scoring_.displayedScore = p.score;
    scoring_.lives = p.lives;
    CancelClickBonus();
    DeselectSelected(false);
    sun_.clickable = false;

    // UpdateTips offers the first tip once this timer passes 3. From -10 that takes 13 seconds of
    // running time; from 1000 the limit is already passed at the first check.
    hints_.tipTimer = Info().IsHintShow("msg_1") ? -10.0f : 1000.0f;
    display_.cellGlow = 2.0f;
    sun_.charged = false;
    sun_.energy = p.sunEnergy;
    // Set equal to the energy, so the shown sun does not drift from the previous level's value.
    sun_.displayedEnergy = sun_.energy;
    sun_.pulseTarget = -100;
    EvaluateSun(0);

    // From now on another StartLevel takes the resuming branch, as long as the profile's flag
    // stands. Reset clears it in both places.
    p.levelNotComp = true;
    context_.levelNotComp = true;
}

// Restart has already emptied and unblocked the field when the level is loaded, so a failed load
// leaves an empty field rather than the old one.
void FieldModel::LoadLevelAndFill() {
    Restart();
    ReadContextFromProfile();
    if (!LoadLevel(levelFile_)) {
        return;
    }
    FillField();
    DropIn(1.8f);
    AddController(new FieldAppearance(*this, 0.5f, 4));
}

// Controllers that work on squares are finished before the squares are cleared, so none is left
// acting on a square that has gone. Unblocking matters because the no-moves check, the hints and
// the end-of-level decision all wait while the field is blocked.
void FieldModel::Restart() {
    for (const char* type : kRemovedByRestart) {
        FinishControllers(type);
    }
    hints_.tipTimer = 0;
    clock_.elapsed = 0;
    ClearSquares();
    SetBlocked(false, "GameField::Restart");
}

// Takes the field out of play. The order matters: the level check goes off first, since a field
// without artefact squares counts as won; controllers finish before squares are removed; artefact
// pieces are saved before ClearSquares. The level check stays off until StartLevel turns it on
// again.
void FieldModel::Reset() {
    flags_.fieldActive = false;
    context_.levelNotComp = false;
    Profile().levelNotComp = false;
    flags_.levelCheckEnabled = false;
    flags_.fallsEnabled = false;

    for (const char* type : kRemovedByReset) {
        FinishControllers(type);
    }
    StopSunGlow();
    AddController(new FieldAppearance(*this, 1.0f, 1));

    flags_.endLevelManager = true;
    // Artefact squares go back to the stock of pieces instead of being lost with the chips.
    // Inserting at upper_bound keeps the stock sorted and allows duplicates: 2 put into {1, 4}
    // gives {1, 2, 4}. erase returns the next element, so only the other branch advances.
    for (auto it = squares_.begin(); it != squares_.end();) {
        int kind = (*it)->kind;
        if (SquareKind::IsArtefact(kind)) {
            int piece = kind - SquareKind::Artefact;
            artefactPieces_.insert(std::upper_bound(artefactPieces_.begin(), artefactPieces_.end(), piece),
                                   piece);
            it = squares_.erase(it);
        } else {
            ++it;
        }
    }

    flags_.levelFrozen = false;
    // Pause stops the observer as well, so a reset that follows a pause would otherwise leave the
    // field without its per-frame work.
    ResumeControllers("GameFieldObserver");
    CancelClickBonus();
    sun_.clickable = false;

    ClearSquares();
    flags_.isActive = false;
    falls_.checkAfter = false;
    falls_.refillAfter = false;
    SetCanAcceptMouse(true, "GameField::Reset");
    flags_.fallsEnabled = true;
}

// ---- The observer ----

void FieldModel::ObserverUpdate(float dt) {
    if (dt <= 0) {
        return;
    }
    clock_.observerTime += dt;
    if (falls_.knockTimer < 1) {
        falls_.knockTimer += dt;
    }
    AnimateSlotsAndSquares(dt);
    // Demo and help playback leave early, so the level clock, score steps, tips and end-of-level
    // checks do not run in them. Help still animates the sun.
    if (context_.demoPlay) {
        demo_.Frame(dt);
        return;
    }
    if (context_.helpPlayback) {
        help_.RunClock(dt);
        UpdateSunCharge(dt);
        PulseSun(dt);
        help_.Frame(dt);
        return;
    }
    UpdateSunCharge(dt);
    PulseSun(dt);
    HoverSun(dt);
    TraceReadiness();
    if (hints_.noMovesCheckPending && !isBlocked_) {
        // Cleared before the call, so a request raised during the check is kept for a later frame.
        // While the field is blocked the request simply waits.
        hints_.noMovesCheckPending = false;
        CheckNoMoves();
    }
    // The level time as the frame began; what the frame starts does not change it.
    const float levelTime = LevelTime();
    AnnounceHurryUp(levelTime);
    CountDownArtefactFlash(dt);
    Info().AddTotalTime(dt);
    // The clock moves before CheckLevelEnd, so a time-out reached in this frame is acted on in the
    // same frame.
    AdvanceLevelClock(dt, levelTime);
    PrepareExitCost(levelTime);
    CheckLevelEnd(dt);
    StepScore(dt);
    UpdateTips(dt);
    StartDueEffects(levelTime);
}

void FieldModel::AnimateSlotsAndSquares(float dt) {
    for (ClickBonusSlot& slot : selection_.slots) {
        slot.flash = std::max(0.0f, slot.flash - dt);
    }
    for (const SquarePtr& square : squares_) {
        square->phase += square->phaseSpeed * dt;
        // Keeps the phase in the range from 0 up to 1: 1.25 becomes 0.25, and -0.2 becomes 0.8.
        square->phase -= std::floor(square->phase);
        if (square->kind >= 0 && square->kind < 48) {
            square->animation.Advance(dt);
        }
    }
}

void FieldModel::UpdateSunCharge(float dt) {
    // The shown energy follows the energy; a charged sun sends out sparkles and rings.
    if (!flags_.isActive) {
        return;
    }
    // Closes a share dt of the gap each frame, fast at first and then slower. With 50 shown,
    // energy 100 and dt 0.02 the shown value rises by 1.
    sun_.displayedEnergy += dt * (sun_.energy - sun_.displayedEnergy);
    if (!sun_.charged) {
        return;
    }
    sun_.sparkleTimer -= dt;
    if (sun_.sparkleTimer <= 0) {
        // The next sparkle comes 1.5 to 2.5 seconds later. Its ring is given the same random
        // colour.
        sun_.sparkleTimer = 1.5f + float(Core::Rand()) / 32767.0f;
        Core::Color colour(uint8_t(Core::Rand() % 256), uint8_t(Core::Rand() % 256),
                           uint8_t(Core::Rand() % 256));
        StartSunSparkle(colour);
        AddController(new SunRing(*this, colour));
    }
}

void FieldModel::PulseSun(float dt) {
    // A charged sun beats; an empty one gives a short shiver once its pulse target is passed.
    sun_.pulsePhase += 0.7957754f * dt;
    if (!sun_.charged && sun_.pulsePhase >= sun_.pulseTarget) {
        // The shiver lasts half a phase unit, about 0.63 seconds, and shrinks the sun to 0.96 at
        // most. After that an uncharged sun rests at 1.
        sun_.scale = sun_.pulsePhase < sun_.pulseTarget + 0.5f
                         ? 1 - 0.04f * std::fabs(std::sin(6.2831853f * sun_.pulsePhase))
                         : 1.0f;
    } else {
        // An uncharged sun that has not yet reached its target beats here too. The scale runs
        // between 1 and 1.1, one beat taking about 1.26 seconds.
        sun_.scale = 1 + 0.1f * std::fabs(std::sin(3.14159265f * sun_.pulsePhase));
    }
}

void FieldModel::HoverSun(float dt) {
    // The glow comes up after the pointer has rested on the sun for a moment.
    if (sun_.Contains(pointer_.x, pointer_.y) && canAcceptMouse_) {
        sun_.hoverTime += dt;
        // The wait of 0.3 seconds applies only from a dark start. If the pointer returns while the
        // glow is still fading, it rises again at once. A full rise or fade takes about a quarter
        // of a second.
        if (sun_.hoverTime > 0.3f || sun_.hoverGlow > 0) {
            sun_.hoverGlow = std::min(255.0f, sun_.hoverGlow + 1024 * dt);
        }
    } else {
        sun_.hoverTime = 0;
        sun_.hoverGlow = std::max(0.0f, sun_.hoverGlow - 1024 * dt);
    }
}

void FieldModel::AnnounceHurryUp(float levelTime) {
    if (levelTime - clock_.elapsed < 0.1f * levelTime && !clock_.hurryUp && !flags_.stopTime &&
        !clock_.timeBonusRunning) {
        // Latched so the warning comes once, not in every frame of the last tenth. For a level of
        // 120 that part begins below 12 seconds left.
        clock_.hurryUp = true;
        AddController(new LetterText(*this, PlayScreen::kPlayAreaCentreX, PlayScreen::kHurryUpY,
                                     screen_->Text("HarryUpTimeIsOut"), 0.2f));
        PlaySample("TimeUp");
        if (sound_) {
            sound_->FadeInTrack("TimeOut", 2.0f);
        }
    }
}

void FieldModel::AdvanceLevelClock(float dt, float levelTime) {
    // An open tip box halts the level time and also the saving of it to the profile.
    if (tips_.Box().open) {
        return;
    }
    // The clock stops once it has passed the level time, so a time-out is always seen.
    if (clock_.elapsed <= levelTime && !flags_.stopTime) {
        clock_.elapsed += dt;
    }
    // Only a level in play owns the profile's clock: before one starts (the menus) the time
    // saved with a level left unfinished must survive until it is resumed.
    if (flags_.fieldActive) {
        Profile().levelTime = clock_.elapsed;
    }
}

void FieldModel::PrepareExitCost(float levelTime) {
    // Past half the time, leaving the level costs a life.
    if (!flags_.exitCostsLife && clock_.elapsed > 0.5f * levelTime && !flags_.stopTime && !isBlocked_ &&
        canAcceptMouse_) {
        // Latched so the cost is prepared once; StartLevel clears it. With a limit of 120 it falls
        // due after 60, and if the field is blocked then, it is tried again each frame.
        flags_.exitCostsLife = true;
        progress_->PrepareExitWithLifeLoss();
    }
}

// After a time-out the check runs every frame, so a decision held up by a flying artefact or an
// open box falls as soon as the field is quiet. If both calls happen in one frame, the second
// finds endLevelManager set and starts nothing more.
void FieldModel::CheckLevelEnd(float dt) {
    // At once when the time is out, and once a second besides.
    if (LevelTimedOut()) {
        CheckCompleteLevel();
    }
    clock_.sinceCheck += dt;
    if (clock_.sinceCheck >= 1) {
        clock_.sinceCheck = 0;
        CheckCompleteLevel();
    }
}

void FieldModel::StepScore(float dt) {
    clock_.sinceScoreStep += dt;
    if (clock_.sinceScoreStep >= 0.05f) {
        // A long frame still gives just one step, so the shown score moves at most 20 times a
        // second.
        clock_.sinceScoreStep = 0;
        StepDisplayedScore();
    }
}

void FieldModel::UpdateTips(float dt) {
    // Runs before the early return, so the tips are still updated after the level has ended.
    tips_.Update(dt);
    // A level that was left (or has not started) has no chips to hint at: the observer keeps
    // running on the empty field until the next start.
    if (!flags_.fieldActive || flags_.endLevelManager) {
        return;
    }
    if (!flags_.stopTime && !tips_.Box().open) {
        hints_.tipTimer += dt;
    }
    if (hints_.tipTimer > 3 && !isBlocked_) {
        tips_.Offer(TipCase::ArtefactSwap);
    }
    if (hints_.tipTimer > params_.tipTime && !isBlocked_ && !tips_.Box().open &&
        selection_.squareMoversRunning == 0) {
        ShowHint();
    }
}

void FieldModel::StartDueEffects(float levelTime) {
    // The timer's and the contour's lights come every ten to twenty seconds; the other slots
    // are only rescheduled.
    for (size_t slot = 0; slot < clock_.effectDue.size(); ++slot) {
        if (clock_.observerTime < clock_.effectDue[slot]) {
            continue;
        }
        if (slot == size_t(kTimerEffectSlot) || slot == size_t(kContourEffectSlot)) {
            if (slot == size_t(kTimerEffectSlot) && clock_.elapsed < levelTime) {
                StartTimerLighting();
            } else if (slot == size_t(kContourEffectSlot)) {
                AddController(new LevelContourLighting(*this, 0.1f));
            }
            // The next run is 10 to 19 seconds away in whole seconds. The timer slot is
            // rescheduled even when the time is out and no light was started. Due times use
            // observerTime, which stands still while the observer is paused.
            clock_.effectDue[slot] = clock_.observerTime + float(10 + Core::Rand() % 10);
        } else {
            clock_.effectDue[slot] = clock_.observerTime + 1;
        }
    }
}

void FieldModel::StartTimerLighting() {
    LevelLighting::Params run;
    run.timer = true;
    run.path = "timeLine1";
    run.offsetY = 3;
    AddController(new LevelLighting(*this, run));
    // The second run reuses the same parameters, so only the path and the offset differ.
    run.path = "timeLine2";
    run.offsetY = 4;
    AddController(new LevelLighting(*this, run));
}

void FieldModel::TraceReadiness() {
    const bool ready = canAcceptMouse_ && !isBlocked_ && flags_.fieldActive && !flags_.endLevelManager &&
                       falls_.running == 0 && selection_.squareMoversRunning == 0 && !squares_.empty();
    // Traced on a change only; otherwise every frame would add an event.
    if (ready != tracedReady_) {
        tracedReady_ = ready;
        Core::TraceEvent(ready ? "field ready" : "field busy");
    }
}

void FieldModel::CountDownArtefactFlash(float dt) {
    clock_.artefactFlashInterval -= dt;
    if (clock_.artefactFlashInterval < 0) {
        StartArtefactFlash();
    }
}

void FieldModel::StartArtefactFlash() {
    // Ends the flashes of the previous round before one is added for each artefact square.
    FinishControllers("ArtefactFlash");
    for (const SquarePtr& square : squares_) {
        if (SquareKind::IsArtefact(square->kind)) {
            AddController(new ArtefactFlash(*this, square->kind));
        }
    }
    // The gap shrinks with the time left but never below 30: with 400 left the next flash comes
    // after 80, with 100 left after 30 rather than 20.
    clock_.artefactFlashInterval = std::max(30.0f, 0.2f * (LevelTime() - clock_.elapsed));
}

// ---- Winning and losing ----

void FieldModel::CheckCompleteLevel() {
    // Decides in two steps. Once no artefact is on the field or the time is out, the clock and the
    // mouse are stopped at once; the end itself starts only when nothing flies, blocks or waits in
    // a tip box. Until then later checks repeat the first step, which does no harm.
    if (context_.helpPlayback || context_.demoPlay || !flags_.levelCheckEnabled) {
        return;
    }
    bool piecesLeft = std::any_of(squares_.begin(), squares_.end(), [](const SquarePtr& square) {
        return SquareKind::IsArtefact(square->kind);
    });
    // Tested before the time-out, so a level whose last artefact has left the field counts as won
    // even if the time is also out.
    if (!piecesLeft) {
        if (flags_.endLevelManager) {
            return;
        }
        flags_.stopTime = true;
        SetCanAcceptMouse(false, "GameField::CheckCompleteLevel");
        hints_.tipTimer = 0;
        FinishControllers("SquareLight");
        if (flags_.artInFly > 0 || isBlocked_ || tips_.Box().open) {
            return; // decided by a later check
        }
        Info().CompleteLevel();
        StartEndLevel(false);
        return;
    }
    if (flags_.endLevelManager || !LevelTimedOut()) {
        return;
    }
    // If the last artefact leaves the field during the wait, the next check takes the winning
    // branch above instead.
    flags_.stopTime = true;
    SetCanAcceptMouse(false, "GameField::CheckCompleteLevel");
    hints_.tipTimer = 0;
    FinishControllers("SquareLight");
    if (flags_.artInFly == 0 && !isBlocked_ && !tips_.Box().open) {
        StartEndLevel(true);
    }
}

// Wins the level whatever is left on it. Unlike the regular check it freezes nothing when the
// field is busy: the command is ignored and must be sent again.
void FieldModel::FastCompleteLevel() {
    if (flags_.artInFly > 0 || isBlocked_ || tips_.Box().open) {
        return;
    }
    flags_.stopTime = true;
    SetCanAcceptMouse(false, "GameField::AcceptMessage");
    hints_.tipTimer = 0;
    FinishControllers("SquareLight");
    Info().CompleteLevel();
    StartEndLevel(false);
}

void FieldModel::MarkLevelEnded() {
    falls_.settled = false;
    flags_.levelEnded = true;
}

// Reading the press also clears it, so one press is answered once.
bool FieldModel::TakeEndLevelPress() {
    const bool pressed = flags_.endLevelPress;
    flags_.endLevelPress = false;
    return pressed;
}

// The flag goes up before the manager is added, and it is what stops CheckCompleteLevel from
// starting a second one. StartLevel lowers it again. Only the context's levelNotComp is cleared
// here, not the profile's.
void FieldModel::StartEndLevel(bool lost) {
    flags_.endLevelManager = true;
    context_.levelNotComp = false;
    AddController(new EndLevelManager(*this, lost));
}

} // namespace Field
