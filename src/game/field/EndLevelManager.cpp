/*
 * Plays out the end of a level, won or lost, from the final announcement to the screen that
 * follows. Construction does the one-time work: it stops play, announces the outcome and fixes the
 * final score with its time bonus. Update then moves through steps guarded by flags: hand over the
 * score, drain the clock while the shown score counts up, show the results of a win or wait after
 * a loss. IsFinished holds once those steps are through. The destructor clears the squares, gives
 * the mouse back and, for a loss, restores the level's starting stock and opens the next layer.
 */
#include "game/field/EndLevelManager.h"

#include "core/Log.h"
#include "core/Services.h"
#include "game/field/FieldAppearance.h"
#include "game/field/FieldTexts.h"
#include "game/field/Flights.h"
#include "game/field/FlowControllers.h"
#include "game/field/PlayScreen.h"
#include "game/state/GameInfo.h"
#include "gui/TextResources.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace Field {

namespace {

// A title typed letter by letter around a centre, each letter as wide as its glyph in the
// font (a fixed width where the font is not loaded).
void LetterTitle(FieldModel& field, const std::string& text, float x, float y) {
    constexpr float kFallbackWidth = 24;
    // Widths are gathered first because the left edge depends on their total. Widths 20 and 30
    // around x = 100 start at 75 and give centres 85 and 110.
    std::vector<float> widths;
    float total = 0;
    for (char c : text) {
        const int glyph = Gui::GuiFonts::TextWidth("Letter", std::string(1, c));
        widths.push_back(glyph > 0 ? float(glyph) : kFallbackWidth);
        total += widths.back();
    }
    float left = x - total / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        const float centre = left + widths[i] / 2;
        left += widths[i];
        // A space gets no controller, but its width and its index still count, so both the gap and
        // the 0.08 step per letter are kept.
        if (text[i] == ' ') {
            continue;
        }
        field.AddController(
            new LetterText(field, centre, y, std::string(1, text[i]), 0.5f, 0.08f * float(i)));
    }
}

} // namespace

// Both limits are inclusive and match those AnnounceWin uses to count fast and slow wins; change
// them together, or the log will disagree with the counters.
const char* EndLevelManager::DifficultyLabel(float shareLeft) {
    if (shareLeft >= 0.6f) {
        return " [EASY]";
    }
    if (shareLeft <= 0.2f) {
        return " [HARD]";
    }
    return " [NORMAL]";
}

EndLevelManager::EndLevelManager(FieldModel& field, bool lost)
    : FieldController(field, "EndLevelManager"), lost_(lost) {
    Start(field);
}

void EndLevelManager::Start(FieldModel& field) {
    IFieldScreen& screen = field.Screen();
    Game::PlayerProfile& profile = field.Profile();

    screen.SetTextVariable("MaxCountry", screen.Text("CountryUpper" + std::to_string(profile.maxStage)));
    // Lives are read before AnnounceLoss adds DecLives, so a player with 2 lives at this point
    // already gets the one-life text.
    screen.SendToWidget("LoseLife", "LivesLeft",
                        Gui::Message("SetText", profile.lives < 3 ? "OneLifeLeft" : "LivesLeft"));
    screen.PlaceWidget("LoseLife", "LoseLife", 330, 450);
    screen.PlaceWidget("GameOver", "GameOver", 330, 450);

    field.Progress().PrepareExitWithoutLoss();
    if (IFieldSound* sound = field.Sound()) {
        sound->FadeOutTrack("TimeOut", 2.0f);
    }
    field.Info().WriteResultToHiScores();

    if (field.Tips().Box().open) {
        field.Tips().RequestClose();
    }
    field.MarkLevelEnded();
    field.DeselectSelected(false);
    field.SetCanAcceptMouse(false, "EndLevelManager::EndLevelManager");
    if (!lost_) {
        AnnounceWin(field);
    } else {
        AnnounceLoss(field);
    }
    field.FinishControllers("LevelLighting");
    field.FinishControllers("SimpleFrame");
    field.CancelClickBonus();

    const float levelTime = field.LevelTime();
    const float elapsed = field.GetClock().elapsed;
    // Kept because Drain pushes the field's clock to its end; ShowLayers puts this value back for
    // the results.
    timeUsed_ = elapsed;
    startScore_ = finalScore_ = field.GetScoring().score;
    if (elapsed < levelTime) {
        // Five points for each whole second left: with a level time of 100 and 62.5 elapsed, 37.5
        // remain and the bonus is 37 * 5 = 185. With no time left both scores stay equal and the
        // bonus is 0.
        finalScore_ = startScore_ + 5 * int(std::floor(levelTime - elapsed));
        timeLeft_ = levelTime - elapsed;
    }
    profile.timeBonus = finalScore_ - startScore_;
}

void EndLevelManager::AnnounceWin(FieldModel& field) {
    // The share of the time left moves the dynamic difficulty, past the first country and on
    // the furthest level only.
    Game::GameInfo& info = field.Info();
    const float levelTime = field.LevelTime();
    const LevelStart& start = field.GetLevelStart();
    // Share of the level time left, 0 for a level without time. With a level time of 100, 30
    // elapsed gives 0.7, a fast win, and 85 gives 0.15, a slow one; between the limits neither
    // counter moves.
    float r = levelTime > 0 ? (levelTime - field.GetClock().elapsed) / levelTime : 0;
    if (start.stage > 1 && field.IsFurthestLevel()) {
        if (r >= 0.6f) {
            info.CountFastWin();
        } else if (r <= 0.2f) {
            info.CountSlowWin();
        }
    }
    std::ostringstream text;
    text << "Stage: " << start.stage << ", Level: " << start.level << ", Time last: " << r * 100 << "%"
         << DifficultyLabel(r);
    Core::log().WriteLabelled("Level complete", "DarkGreen", text.str());
    if (IFieldSound* sound = field.Sound()) {
        // A track, so that it repeats until the count ends.
        sound->FadeInTrack("ScoreTick", 0.0f);
    }
    LetterTitle(field, field.Screen().Text("LevelComplete"), PlayScreen::kPlayAreaCentreX,
                PlayScreen::kPlayAreaCentreY);
}

void EndLevelManager::AnnounceLoss(FieldModel& field) {
    field.AddController(new DecLives(field));
    if (field.Profile().lives < 2) {
        field.FreezeCollection();
    }
    // The whole message is one LetterText here, unlike the win title, which has one for each
    // letter.
    field.AddController(new LetterText(field, PlayScreen::kPlayAreaCentreX, PlayScreen::kPlayAreaCentreY,
                                       field.Screen().Text("YouLoseLife")));
}

void EndLevelManager::Update(float dt) {
    FieldModel* field = Field();
    if (!field) {
        return;
    }
    // Checked every frame, so a field unblocked by something else during the sequence is blocked
    // again.
    if (!field->IsBlocked()) {
        field->SetBlocked(true, "EndLevelManager::Update");
    }
    clock_ += dt;
    field->SetCellGlow(std::max(0.0f, field->GetDisplay().cellGlow - 3 * dt));
    field->ShowScoreAtOnce();

    // Runs once, on the first frame that moves the clock. The full final score is handed over
    // here, before Drain starts counting the shown score up to it.
    if (!started_ && clock_ > 0) {
        started_ = true;
        field->Progress().SetScore(finalScore_);
        field->AddController(new FieldAppearance(*field, 0.38f, 4, true));
    }
    if (!drained_ && clock_ > 0.1f) {
        Drain(*field, dt);
    }
    // Follows Drain in the same frame that ends it. The moment is noted because the wait after a
    // loss is measured from it.
    if (drained_ && !layersShown_) {
        layersShown_ = true;
        drainEnd_ = clock_;
        if (!lost_) {
            ShowLayers(*field);
        }
    }
    // A win passes at once; a loss stays for kLossWait seconds after the drain.
    if (layersShown_ && (!lost_ || clock_ - drainEnd_ >= kLossWait)) {
        lossWaitOver_ = true;
    }
}

void EndLevelManager::Drain(FieldModel& field, float dt) {
    float levelTime = field.LevelTime();
    // The step scales with the level time, so a full clock drains equally fast for long and short
    // levels.
    field.SetElapsed(field.GetClock().elapsed + dt * levelTime * kDrainRate);
    int points = finalScore_ - startScore_;
    if (points > 0 && timeLeft_ > 0) {
        // Seconds drained so far, turned into a share of the bonus. With 37.5 s left, 185 points
        // and a start score of 1000, a clock moved from 62.5 to 77.5 of 100 has counted 15 s and
        // shows 1074. The clamp below matters once the clock passes the level time.
        float counted = timeLeft_ - (levelTime - field.GetClock().elapsed);
        int shown = startScore_ + int(counted * float(points) / timeLeft_);
        shown = std::min(std::max(shown, startScore_), finalScore_);
        if (shown > field.GetScoring().score) {
            field.AddScore(shown - field.GetScoring().score);
        }
    }
    // Taken on every call, outside the condition. A press ends the drain at once, even before
    // kMinDrainTime.
    const bool pressed = field.TakeEndLevelPress();
    if ((field.GetClock().elapsed > levelTime && clock_ > kMinDrainTime) || pressed) {
        drained_ = true;
        field.SetElapsed(levelTime);
        // Pays whatever is still uncounted, so neither a press nor rounding costs the player
        // points.
        if (field.GetScoring().score < finalScore_) {
            field.AddScore(finalScore_ - field.GetScoring().score);
        }
    }
    field.Profile().levelTime = field.GetClock().elapsed;
}

void EndLevelManager::ShowLayers(FieldModel& field) {
    IFieldScreen& screen = field.Screen();
    Game::GameInfo& info = field.Info();
    field.FinishControllers("LetterText");
    const Game::PlayerProfile& profile = field.Profile();
    // True when the profile stands on level 1 and its furthest stage has grown since the level
    // began, for example from 2 to 3.
    info.SetNeedCollectArtefact(profile.level == 1 && profile.maxStage > field.GetLevelStart().maxStage);
    screen.FadeWidget("Fade", "Fade", Core::Color(255, 255, 255, 0), 128, 2.0f);
    // The draining ran the clock out; the results show the time the player took.
    field.Profile().levelTime = timeUsed_;
    screen.PlaceWidget("Statistics", "GameStatistics", 320, 540);
    screen.SendToWidget("Statistics", "GameStatistics", Gui::Message("Start"));
    screen.PushLayer("Fade");
    screen.PushLayer("Statistics");
}

// Without a field there is nothing left to play out, so the controller counts as finished.
bool EndLevelManager::IsFinished() {
    return finished_ || !Field() || (started_ && drained_ && layersShown_ && lossWaitOver_);
}

EndLevelManager::~EndLevelManager() {
    FieldModel* field = Field();
    if (!field) {
        return;
    }
    if (IFieldSound* sound = field->Sound()) {
        sound->StopTrack("ScoreTick");
    }
    // Reached however the controller ended, as long as the field still exists; the mouse, refused
    // since Start, is accepted again here.
    field->ClearSquares();
    field->SetCanAcceptMouse(true, "EndLevelManager::~EndLevelManager");
    if (lost_) {
        EndLoss(*field);
    }
}

void EndLevelManager::EndLoss(FieldModel& field) {
    IFieldScreen& screen = field.Screen();
    Game::GameInfo& info = field.Info();
    Game::PlayerProfile& profile = field.Profile();

    // The lost level is replayed as if it had never been started.
    const LevelStart& start = field.GetLevelStart();
    // Click bonuses return to their counts at the level's start, undoing both those spent and
    // those gained during it.
    for (ClickBonus bonus : kClickBonuses) {
        info.SetBonusCount(BonusNumber(bonus), start.bonuses[bonus]);
    }
    Game::BonusRecord record;
    record.counts = start.record;
    // Stage and level count from 1, the level records from 0.
    info.SetLevelRecord(start.stage - 1, start.level - 1, record);

    const Core::Color clear(255, 255, 255, 0);
    if (profile.lives <= 0) {
        Core::log().WriteLabelled("Game over", "DarkRed", "Lose last life");
        if (field.IsFurthestLevel()) {
            info.SetGameOver(true);
        }
        // The game-over screen names the furthest country (set when the sequence began).
        screen.RefreshTexts();
        screen.FadeWidget("GameOver", "GameOver", clear, 255, 1.0f);
        screen.FadeWidget("Fade_2", "Fade_2", clear, 150, 1.0f);
        screen.PushLayer("Fade_2");
        screen.PushLayer("GameOver");
    } else {
        Core::log().WriteLabelled("Life lose", "DarkRed", std::to_string(profile.lives));
        // A life lost where the player stands now counts as the slowest of finishes: it moves
        // the dynamic difficulty toward easier (nothing in the first country, as for wins).
        if (field.IsFurthestLevel()) {
            info.CountSlowWin();
        }
        field.SetLives(profile.lives);
        screen.SetTextVariable("LivesLeftCount", std::to_string(profile.lives));
        screen.RefreshTexts();
        screen.FadeWidget("LoseLife", "LoseLife", clear, 255, 1.0f);
        screen.FadeWidget("Fade_2", "Fade_2", clear, 150, 1.0f);
        screen.PushLayer("Fade_2");
        screen.PushLayer("LoseLife");
    }
}

} // namespace Field
