/*
 * Plays the game through its own input: it looks at the active screen, decides on a click or some
 * typing and hands this out as input events spread over frames. Next thinks at most once per frame
 * and gives out the events that are due; FrameDone then moves the bot's clock on, books the frame
 * in the report and watches the field. Notice feeds in trace lines that tell when the field is
 * ready. Nothing new is decided while events are queued or before busyUntil_. A run ends through
 * done_, set on success or by Fail, after which Next sends one close event.
 */
#include "autoplay/Player.h"

#include "core/ControllerManager.h"
#include "core/Path.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "game/field/GameField.h"
#include "game/field/TipMessageBox.h"
#include "game/state/GameInfo.h"
#include "gui/Button.h"
#include "gui/GUIManager.h"
#include "gui/Layer.h"
#include "gui/ScreenStack.h"
#include "gui/Widget.h"
#include "render/RenderDevice.h"

#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>

namespace Autoplay {

namespace {

// How a hand paces itself: frames between the parts of a click, and game seconds to look at
// a screen before acting on it.
constexpr long kClickFrames = 2;
// The delays from here to kReadTip are measured in the bot's game time, the sum of the dt given to
// FrameDone, so they don't depend on how fast the run goes in real time.
constexpr float kLookAtScreen = 0.8f;
constexpr float kReadPage = 1.2f;
constexpr float kWatchScene = 2.5f;
constexpr float kReactToField = 0.25f;
constexpr float kReadTip = 0.8f;
constexpr float kBetweenClicks = 0.15f;
// Waiting counts against kScreenPatience, so this has to stay below it, or the credits would be
// reported as a screen with no way on.
constexpr float kWatchCredits = 25.0f;
constexpr float kAfterInput = 0.2f;

// The bonuses held, not the slots in use: slots holding 2 and 1 give 3.
int SlotCount(const Field::FieldModel& field) {
    int count = 0;
    for (const Field::ClickBonusSlot& slot : field.GetSelection().slots) {
        count += slot.count;
    }
    return count;
}

} // namespace

// The seed is read from options_ because the parameter has been moved from by then; this needs
// options_ to be declared before planner_.
Player::Player(PlayerOptions options) : options_(std::move(options)), planner_(options_.seed) {}

// Next looks only at the front of the queue, so events have to be added in rising order of frame;
// an early one behind a late one would be held back.
void Player::Queue(long frame, Platform::InputEvent::Type type, int code, int x, int y) {
    Platform::InputEvent event;
    event.type = type;
    event.code = code;
    event.x = x;
    event.y = y;
    queue_.push_back({frame, event});
}

// Spreads the parts over frames so that the game sees the pointer arrive before the press, and the
// press before the release: a click at frame 100 moves at 100, presses at 102 and releases at 104.
void Player::Click(long frame, WindowPoint at) {
    Queue(frame, Platform::InputEvent::kMouseMove, 0, at.x, at.y);
    Queue(frame + kClickFrames, Platform::InputEvent::kLeftDown, 0, at.x, at.y);
    Queue(frame + 2 * kClickFrames, Platform::InputEvent::kLeftUp, 0, at.x, at.y);
    lastActed_ = gameTime_;
}

// One character per frame, then code 13 (Enter) to confirm: "Bob" from frame 50 takes 50 to 52 and
// Enter comes at 53. The cast to unsigned char keeps bytes above 127 from turning into negative
// codes.
void Player::Type(long frame, const std::string& text) {
    for (char c : text) {
        Queue(frame++, Platform::InputEvent::kChar, int(static_cast<unsigned char>(c)));
    }
    Queue(frame, Platform::InputEvent::kChar, 13);
    lastActed_ = gameTime_;
}

// A widget can be visible itself and still be hidden by a parent, so the whole chain is checked.
// Null counts as not shown, which lets ClickWidget pass on a failed lookup.
bool Player::Shown(const Gui::Widget* widget) {
    for (const Gui::Widget* w = widget; w; w = w->Parent()) {
        if (!w->Visible()) {
            return false;
        }
    }
    return widget != nullptr;
}

WindowPoint Player::CentreOf(const Gui::Widget& widget) {
    // Widgets count y upwards from the bottom of the picture; the window counts it downwards.
    return WindowPoint{widget.AbsX() + widget.Width() / 2,
                       Core::kScreenHeight - (widget.AbsY() + widget.Height() / 2)};
}

// False means nothing was queued: the widget is missing, hidden or a disabled button. Callers turn
// this into waiting, so a widget that appears or is enabled later is still clicked.
bool Player::ClickWidget(long frame, Gui::Layer& layer, const std::string& name) {
    Gui::Widget* widget = layer.FindWidget(name);
    if (!Shown(widget)) {
        return false;
    }
    if (auto* button = dynamic_cast<Gui::Button*>(widget); button && !button->Enabled()) {
        return false;
    }
    Click(frame, CentreOf(*widget));
    return true;
}

// Null when there is no GUI, no such layer, or the widget is not a GameField.
Field::GameField* Player::FindField() const {
    Gui::GUIManager* gui = Core::services().gui;
    Gui::Layer* game = gui ? gui->FindLayer("Game") : nullptr;
    return game ? dynamic_cast<Field::GameField*>(game->FindWidget("pole1")) : nullptr;
}

// Can be called again within a frame until it returns false: the frame is thought about once, and
// each call hands out at most one due event.
bool Player::Next(long frame, Platform::InputEvent& event) {
    if (frame != thoughtFrame_) {
        thoughtFrame_ = frame;
        frame_ = frame;
        Think(frame);
    }
    // Waits for the queue to run dry, so input already decided on goes out first; Fail empties the
    // queue and so closes without that delay. closeSent_ keeps the event from being sent twice.
    if (done_ && queue_.empty() && !closeSent_) {
        // The bot closes the window, as a player ends the game.
        closeSent_ = true;
        event = Platform::InputEvent();
        event.type = Platform::InputEvent::kClose;
        return true;
    }
    if (queue_.empty() || queue_.front().frame > frame) {
        return false;
    }
    event = queue_.front().event;
    queue_.pop_front();
    if (queue_.empty()) {
        // The game answers the last event before the bot looks again.
        busyUntil_ = std::max(busyUntil_, gameTime_ + kAfterInput);
    }
    return true;
}

// The clock moves first, so the field watch sees the time at the end of the frame. Causes gathered
// by Notice since the last frame are booked with this one and then cleared.
void Player::FrameDone(float dt, float workMs) {
    gameTime_ += dt;
    if (const Render::RenderDevice* device = Core::services().renderDevice) {
        // The device counts from its start, so the difference to the last frame's figures is what
        // this frame created.
        const long textures = device->TexturesCreated() - texturesSeen_;
        const int64_t pixels = device->PixelsCreated() - pixelsSeen_;
        texturesSeen_ = device->TexturesCreated();
        pixelsSeen_ = device->PixelsCreated();
        if (textures > 0) {
            char upload[96];
            std::snprintf(upload, sizeof upload, "%ld textures uploaded (%.1f Mpixels)", textures,
                          double(pixels) / 1e6);
            frameCause_ += (frameCause_.empty() ? "" : ", ") + std::string(upload);
        }
    }
    // layer_ is the screen Think last saw; it does not look while events are queued, so frames
    // during a click still count for the screen that was clicked.
    report_.AddFrame(layer_.empty() ? "(none)" : layer_, workMs, frameCause_, frame_);
    frameCause_.clear();
    if (!done_) {
        WatchField(dt);
    }
}

// Reads the game's trace lines by their beginning. "layer Map" becomes the frame cause "screen
// change to Map", and the two field lines switch fieldReady_, which PlayField needs before it
// makes a move.
void Player::Notice(const std::string& line) {
    if (line.rfind("sound ", 0) == 0) {
        return;
    }
    if (line.rfind("layer ", 0) == 0) {
        frameCause_ += (frameCause_.empty() ? "" : ", ") + std::string("screen change to ") + line.substr(6);
    } else if (line == "field ready") {
        fieldReady_ = true;
        readySince_ = gameTime_;
    } else if (line == "field busy") {
        fieldReady_ = false;
    }
}

void Player::NoticeError(const std::string& title, const std::string& text) {
    Fail("an error record in the log: " + title + ": " + text);
}

// The first failure is kept, since later ones may only follow from it. Clearing the queue drops
// the clicks still planned and lets Next close the window.
void Player::Fail(const std::string& what) {
    if (failure_.empty()) {
        failure_ = what + " (" + Where() + ")";
        report_.SetOutcome("FAILED: " + failure_);
    }
    done_ = true;
    queue_.clear();
}

// The voyage, country and level are added only with an active profile; before that the screen and
// frame have to do.
std::string Player::Where() const {
    std::string where = "screen " + (layer_.empty() ? std::string("(none)") : layer_);
    if (const Game::GameInfo* info = Core::services().gameInfo; info && info->HasActiveProfile()) {
        where += ", voyage " + std::to_string(info->Cycle()) + " country " + std::to_string(info->Stage()) +
                 " level " + std::to_string(info->Level());
    }
    return where + ", frame " + std::to_string(frame_);
}

void Player::Finish(double wallSeconds) {
    report_.SetTotals(frame_, gameTime_, wallSeconds);
}

// Sees a change of screen, which restarts both the time shown and the patience, then lets
// ActOnScreen decide. Only a visit that ends in waiting can run out of patience; while events are
// queued or busyUntil_ lies ahead, the method returns before that test.
void Player::Think(long frame) {
    if (done_ || !queue_.empty()) {
        return;
    }
    Gui::ScreenStack* screen = Core::services().screen;
    Gui::Layer* active = screen ? screen->Active() : nullptr;
    const std::string layer = active ? screen->ActiveName() : "";
    if (layer != layer_) {
        layer_ = layer;
        layerSince_ = gameTime_;
        lastActed_ = gameTime_;
    }
    if (!active || gameTime_ < busyUntil_) {
        return;
    }
    Wait wait = ActOnScreen(layer, *active, frame);
    if (wait == Wait::Acted) {
        lastActed_ = gameTime_;
    } else if (gameTime_ - lastActed_ > kScreenPatience) {
        Fail("the screen has waited " + std::to_string(int(kScreenPatience)) + " s with no way on");
    }
}

// Chooses by the layer's name what a player would do there. Acted restarts the patience in Think;
// Waiting lets it run on, so a screen whose button doesn't come ends the run with a failure.
Player::Wait Player::ActOnScreen(const std::string& layer, Gui::Layer& active, long frame) {
    const float shownFor = gameTime_ - layerSince_;
    auto clickAfter = [&](float delay, const std::string& widget) {
        if (shownFor < delay) {
            return Wait::Waiting;
        }
        return ClickWidget(frame, active, widget) ? Wait::Acted : Wait::Waiting;
    };
    if (layer == "NewPlayer") {
        // The name is typed once only; if the screen stays up after that, the patience runs out
        // instead of the name being entered again.
        if (typedName_ || shownFor < kLookAtScreen) {
            return Wait::Waiting;
        }
        typedName_ = true;
        Type(frame, options_.name);
        return Wait::Acted;
    }
    if (layer == "MainMenu") {
        return clickAfter(kLookAtScreen, "Play");
    }
    if (layer == "ChoosePlayer" || layer == "Options" || layer == "Help") {
        return clickAfter(kLookAtScreen, "Back");
    }
    if (layer == "Gallery") {
        return clickAfter(kLookAtScreen, "Close");
    }
    if (layer == "Map") {
        return clickAfter(2 * kLookAtScreen, "Play");
    }
    if (layer == "SceneScreen") {
        // Watches the scene a little, then clicks it away as a player may.
        return clickAfter(kWatchScene, "Scene");
    }
    if (layer == "Prologue" || layer == "History" || layer == "CompleteScreen") {
        // A click on the page shows the rest of its text, the next one turns it.
        const Wait turned = clickAfter(kReadPage, layer);
        if (turned == Wait::Acted) {
            busyUntil_ = gameTime_ + kReadPage; // the next page is read too
        }
        return turned;
    }
    if (layer == "Statistics") {
        // The screen is seen on many frames, and EndTry clears inLevel_, so the try is closed on
        // the first of them and not once more on the next.
        if (inLevel_) {
            EndTry(true, false);
        }
        const Wait ok = clickAfter(kLookAtScreen, "Ok");
        // Falls back to the screen's own widget when "Ok" is missing, hidden or disabled. Before
        // the delay is over both calls just wait.
        return ok == Wait::Waiting ? clickAfter(kLookAtScreen, "GameStatistics") : ok;
    }
    if (layer == "LoseLife" || layer == "GameOver") {
        if (inLevel_) {
            EndTry(false, layer == "GameOver");
        }
        return clickAfter(kLookAtScreen, "Ok");
    }
    if (layer == "ExitGame" || layer == "ExitGameNoLostLife") {
        return clickAfter(kLookAtScreen, "No");
    }
    if (layer == "Shield") {
        // The button's state tells the two halves of the visit apart: while "Continue" is disabled
        // the artefact still has to be set, and once it is enabled the bot may go on.
        Gui::Button* next = dynamic_cast<Gui::Button*>(active.FindWidget("Continue"));
        if (next && !next->Enabled()) {
            // The artefact comes from the field to the pointer; a click sets it into the
            // shield (one too early does nothing, so the bot tries again a little later).
            shieldTaking_ = true;
            if (shownFor < kWatchScene || !ClickWidget(frame, active, "Shield")) {
                return Wait::Waiting;
            }
            busyUntil_ = gameTime_ + kWatchScene;
            return Wait::Acted;
        }
        // Counts an artefact only if this button was seen disabled before, and clears the mark so
        // that later frames don't count it again. With `countries` at 2 the second artefact ends
        // the run; at 0 the run goes on until PlayField meets the second voyage.
        if (shieldTaking_) {
            shieldTaking_ = false;
            ++artefactsPlaced_;
            if (options_.countries > 0 && artefactsPlaced_ >= options_.countries) {
                report_.SetOutcome("Played " + std::to_string(artefactsPlaced_) +
                                   " countries to their artefacts without a fault.");
                done_ = true;
                return Wait::Acted;
            }
        }
        return clickAfter(kLookAtScreen, "Continue");
    }
    if (layer == "Ship") {
        return clickAfter(kWatchScene, "Continue");
    }
    if (layer == "Credits") {
        return clickAfter(kWatchCredits, "Back");
    }
    if (layer == "Game") {
        Field::GameField* field = dynamic_cast<Field::GameField*>(active.FindWidget("pole1"));
        if (!field) {
            return Wait::Waiting;
        }
        return PlayField(*field, frame);
    }
    // Transitions (the cross fade, the splash) go on by themselves.
    return Wait::Waiting;
}

// The order of the steps matters: a tip box is dealt with first, even on a busy field, then a new
// try is opened on the first ready field, and only then is a move planned.
Player::Wait Player::PlayField(Field::GameField& field, long frame) {
    const Field::FieldModel& model = field.Model();
    if (const Field::TipMessageBox* box = field.ShownTipBox()) {
        // A negative time means no box has been seen yet. It is set back once the box is gone, so
        // the next one gets its own reading time.
        if (tipSeenAt_ < 0) {
            tipSeenAt_ = gameTime_;
        }
        // After the close has been asked for, the box may still be up for a while; a second click
        // is held back.
        if (gameTime_ - tipSeenAt_ < kReadTip || model.Tips().Box().closeRequested) {
            return Wait::Waiting;
        }
        Click(frame, CentreOf(box->CloseButton()));
        return Wait::Acted;
    }
    tipSeenAt_ = -1;
    if (!fieldReady_) {
        return Wait::Waiting; // the field works; the watch tells when it takes too long
    }
    Game::GameInfo* info = Core::services().gameInfo;
    if (!inLevel_ && info) {
        // With no limit on countries, reaching the second voyage is the goal, so the saved file is
        // checked instead of starting another try.
        if (info->Cycle() >= 2 && options_.countries == 0) {
            CheckTheEnd();
            return Wait::Acted;
        }
        tryKey_ = {info->Cycle(), info->Stage(), info->Level()};
        // A missing key starts at 0, so the first try is number 1. With a kTriesPerLevel of 5, the
        // sixth start of the same level without a win between would fail.
        const int attempt = ++attempts_[tryKey_];
        if (attempt > kTriesPerLevel) {
            Fail("the level was not won in " + std::to_string(kTriesPerLevel) + " tries");
            return Wait::Acted;
        }
        report_.StartTry(info->Cycle(), info->Stage(), info->Level(), attempt);
        inLevel_ = true;
        watch_.Reset();
        // Bonuses and points brought into the level are the starting mark, so the try is credited
        // only with what it adds.
        lastSlotCount_ = SlotCount(model);
        tryStartFrame_ = frame;
        tryStartTime_ = gameTime_;
        tryStartScore_ = model.GetScoring().score;
    }
    if (gameTime_ - readySince_ < kReactToField) {
        return Wait::Waiting;
    }
    FieldAction action = planner_.Plan(model);
    // No move to make: looks again in half a second. This counts as waiting, so a field that
    // offers nothing for too long ends the run through the patience in Think.
    if (action.kind == FieldAction::Kind::Wait || action.clicks.empty()) {
        busyUntil_ = gameTime_ + 0.5f;
        return Wait::Waiting;
    }
    LevelTry* current = report_.CurrentTry();
    if (current) {
        current->moves += action.kind == FieldAction::Kind::Swap ? 1 : 0;
        current->bonusesUsed += action.kind == FieldAction::Kind::ClickBonus ? 1 : 0;
        current->sunStrikes += action.kind == FieldAction::Kind::Sun ? 1 : 0;
    }
    // Each click takes its frames, and a pause lies between the clicks of a move.
    const long gap = std::max<long>(3 * kClickFrames, long(kBetweenClicks * 60));
    for (size_t i = 0; i < action.clicks.size(); ++i) {
        Click(frame + long(i) * gap, action.clicks[i]);
    }
    // The trace says "field busy" as the move starts; a click the field refused leaves it
    // ready, and the bot then looks again.
    return Wait::Acted;
}

// Runs from FrameDone on each frame of an open try, also while the field is busy and PlayField is
// only waiting; chains and points are picked up here as they happen.
void Player::WatchField(float dt) {
    if (!inLevel_ || layer_ != "Game") {
        return;
    }
    Field::GameField* field = FindField();
    const Core::ControllerManager* controllers = Core::services().controllers;
    if (!field || !controllers) {
        return;
    }
    const Field::FieldModel& model = field->Model();
    if (LevelTry* current = report_.CurrentTry()) {
        current->longestChain = std::max(current->longestChain, model.GetScoring().chainCounter);
        const int slots = SlotCount(model);
        // Only a rise counts as found, but the mark follows each change: going 2, 3, 2, 3 as one
        // is found, used and found again gives two found.
        if (slots > lastSlotCount_) {
            current->bonusesFound += slots - lastSlotCount_;
        }
        lastSlotCount_ = slots;
        current->score = model.GetScoring().score - tryStartScore_;
        // Until the end of the level is counted: the count winds the clock on as time points.
        if (!model.GetFlags().endLevelManager && !model.GetFlags().levelEnded) {
            current->timeLeft = std::max(0.0f, model.LevelTime() - model.GetClock().elapsed);
        }
    }
    // The watch answers with an empty text while it has no complaint; any other text ends the run.
    const std::string fault = watch_.Frame(model, *controllers, dt);
    if (!fault.empty()) {
        Fail(fault);
    }
}

// The result goes in before report_.EndTry, since CurrentTry gives null once the try is closed.
// Score and time left are not set here; they keep what WatchField last wrote.
void Player::EndTry(bool won, bool gameOver) {
    inLevel_ = false;
    if (won) {
        attempts_[tryKey_] = 0; // a game over may bring the level back; it counts afresh
    }
    if (LevelTry* current = report_.CurrentTry()) {
        current->won = won;
        current->gameOver = gameOver;
        current->frames = frame_ - tryStartFrame_;
        current->gameTime = gameTime_ - tryStartTime_;
    }
    report_.EndTry();
}

// Reads the saved player file back from disk, so success rests on what was stored and not just on
// the state in memory. done_ is set first, which ends the run whichever way the checks go.
void Player::CheckTheEnd() {
    done_ = true;
    Game::GameInfo* info = Core::services().gameInfo;
    std::string file;
    pugi::xml_document doc;
    if (!info || !Core::ReadWholeFile(info->PlayerFilePath(), file) ||
        !doc.load_buffer(file.data(), file.size())) {
        Fail("the player file cannot be read at the start of the second voyage");
        return;
    }
    // pugixml gives an empty node for a missing child, and searching in that gives another empty
    // one, so a file without these parts ends in the failures below and not in a crash.
    const pugi::xml_node root = doc.child("GameInfo");
    const pugi::xml_node player =
        root.child("Profiles").find_child_by_attribute("Player", "name", options_.name.c_str());
    const pugi::xml_node entry =
        root.child("HiScores").find_child_by_attribute("HiScoresElem", "name", options_.name.c_str());
    if (!player) {
        Fail("the player file holds no player " + options_.name);
    } else if (player.attribute("cycle").as_int() < 2) {
        // A missing attribute reads as 0 and fails here too, with nothing after "cycle" in the
        // message.
        Fail("the player file does not hold the second voyage (cycle " +
             std::string(player.attribute("cycle").value()) + ")");
    } else if (artefactsPlaced_ != 7) {
        Fail("the shield took " + std::to_string(artefactsPlaced_) + " artefacts instead of seven");
    } else if (!entry) {
        Fail("the player file holds no high-score entry for " + options_.name);
    }
    if (failure_.empty()) {
        report_.SetOutcome(
            "Played the whole voyage to the first level of the second voyage without a fault.");
    }
}

} // namespace Autoplay
