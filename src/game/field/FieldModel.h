#pragma once

#include "game/field/DemoPilot.h"
#include "game/field/FieldGrids.h"
#include "game/field/FieldParticles.h"
#include "game/field/FieldProgress.h"
#include "game/field/FieldScreen.h"
#include "game/field/FieldSound.h"
#include "game/field/FieldState.h"
#include "game/field/FieldTrace.h"
#include "game/field/HelpPlayer.h"
#include "game/field/LevelContext.h"
#include "game/field/LevelFile.h"
#include "game/field/MatchFinder.h"
#include "game/field/Square.h"
#include "game/field/TipAdvisor.h"

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Game {
class GameInfo;
struct PlayerProfile;
} // namespace Game

namespace Core {
class ControllerManager;
class IController;
} // namespace Core

namespace Gui {
class Message;
} // namespace Gui

namespace Field {

class FieldEffect;
class GameInfoProgress;

// A point list of "traces.xml".
struct TracePoint {
    int x = 0;
    int y = 0;
};
using TracePath = std::vector<TracePoint>;

// The play field's model and rules: the cells and chips of a level, its parameters and every
// rule that acts on them (selection and swapping, matching and scoring, falling and refill).
// It knows nothing of drawing; whatever takes time runs as a controller it hands to the
// controller manager, and the drawing reads this model and those controllers.
//
// Its state is plain data in one struct per concern (FieldState.h), private to the model and
// read through const accessors; the controllers change it through the operations below. Its
// one-time tips, demo play and help playback are parts of their own (TipAdvisor, DemoPilot,
// HelpPlayer) that hold the model; the demo and the lessons set up whole states of it.
class FieldModel {
public:
    using WallClock = std::function<std::time_t()>;
    // Controllers hold this and find it null once the field is gone.
    using Link = std::shared_ptr<FieldModel*>;

    FieldModel(std::string name, Core::ControllerManager& controllers);
    ~FieldModel();
    FieldModel(const FieldModel&) = delete;
    FieldModel& operator=(const FieldModel&) = delete;

    // ---- Wiring ----
    void SetSound(IFieldSound* sound) { sound_ = sound; }
    // Where the player's progress goes; null: the field's own stand-in profile.
    void SetProgress(IFieldProgress* progress);
    // The screen around the field; null: none (every screen call does nothing).
    void SetScreen(IFieldScreen* screen);
    // Seconds since the epoch, for re-seeding the generator and stamping the trace.
    void SetWallClock(WallClock wallClock);
    LevelContext& Context() { return context_; }
    const LevelContext& Context() const { return context_; }
    const std::string& Name() const { return name_; }
    const Link& GetLink() const { return link_; }
    IFieldProgress& Progress() { return *progress_; }
    IFieldScreen& Screen() { return *screen_; }
    IFieldSound* Sound() { return sound_; }
    // The particle effects: started on the widget that draws the field, or nowhere.
    void SetParticles(IFieldParticles* particles) { particles_ = particles; }
    ParticleLink StartParticles(const std::string& name, float x, float y);
    void MoveParticles(const ParticleLink& effect, float x, float y);
    void PlaySample(const std::string& name);
    void PlaySampleAtSpeed(const std::string& name, float speed);

    // The player data the level flow reads and changes. Without one the field keeps a private
    // store whose default profile stands in, so the rules run without a player file.
    void SetGameInfo(Game::GameInfo* info);
    Game::GameInfo& Info();
    Game::PlayerProfile& Profile();
    // The private store: a help field plays for it so a lesson never touches a real player.
    Game::GameInfo& StandInInfo() { return *ownInfo_; }
    // Copies the active profile's place in the game (level name, stage, level, cycle, taken
    // pick-ups, difficulty, constants) into Context().
    void ReadContextFromProfile();
    // The levels file the level flow loads ("level.xml" unless changed).
    void SetLevelFile(const std::string& path) { levelFile_ = path; }
    const std::vector<TracePoint>& GetTracePath(const std::string& name);
    void SetTracesFile(const std::string& path) { tracesFile_ = path; }

    // Controllers are named by the field's name, "_" and their type.
    std::string ControllerName(const std::string& type) const { return name_ + "_" + type; }
    void AddController(Core::IController* controller);
    void FinishControllers(const std::string& type);
    void PauseControllers(const std::string& type);
    void ResumeControllers(const std::string& type);

    // ---- The parts with a job of their own ----
    TipAdvisor& Tips() { return tips_; }
    const TipAdvisor& Tips() const { return tips_; }
    DemoPilot& Demo() { return demo_; }
    HelpPlayer& Help() { return help_; }

    // ---- State, one struct per concern ----
    const Flags& GetFlags() const { return flags_; }
    const Selection& GetSelection() const { return selection_; }
    const Pointer& GetPointer() const { return pointer_; }
    const Scoring& GetScoring() const { return scoring_; }
    const Falls& GetFalls() const { return falls_; }
    const Hints& GetHints() const { return hints_; }
    const Sun& GetSun() const { return sun_; }
    const LevelClock& GetClock() const { return clock_; }
    const LevelStart& GetLevelStart() const { return levelStart_; }
    const Display& GetDisplay() const { return display_; }

    // ---- Level ----
    // Reads the current level (Context().levelName) from the level file; false when nothing
    // was built.
    bool LoadLevel(const std::string& path = "level.xml");
    bool LoadLevelDocument(const pugi::xml_document& doc);
    // Gives every cell its chip: no ready-made line, at least one possible move.
    void FillField();

    int Columns() const { return layout_.columns; }
    int Rows() const { return layout_.rows; }
    const CellLayout& Layout() const { return layout_.cells; }
    CellLayout& MutableLayout() { return layout_.cells; }
    const LevelParameters& Parameters() const { return params_; }
    LevelParameters& MutableParameters() { return params_; }
    int OriginX() const { return originX_; }
    int OriginY() const { return originY_; }
    int DecorationX() const { return decorationX_; }
    int DecorationY() const { return decorationY_; }
    const std::string& BackgroundTexture() const { return backgroundTexture_; }
    // The help screen gives its fields their backgrounds by name ("#" and the texture name).
    void SetBackgroundTexture(const std::string& name) { backgroundTexture_ = name; }
    const std::string& ScopeTexture() const { return scopeTexture_; }
    // Piece numbers collected before and during this level, ascending.
    const std::vector<int>& ArtefactPieces() const { return artefactPieces_; }

    // ---- Squares ----
    const std::vector<SquarePtr>& Squares() const { return squares_; }
    // The first square standing on the cell, or null.
    Square* SquareAt(int x, int y) const;
    SquarePtr SharedSquare(const Square* square) const;
    // Unlinks and destroys the first square on the cell.
    void RemoveSquareAt(int x, int y);
    // Unlinks the square and hands it over (to a controller that owns it from now on).
    SquarePtr TakeSquare(const Square* square);
    Square& AddSquare(int x, int y, int kind);
    void ClearSquares();

    const KindGrid& Kinds() const { return kinds_; }
    const KindGrid& NextKinds() const { return nextKinds_; }
    void RebuildKindGrid();
    // Screen point to cell; false when the point is on no cell.
    bool PointToCell(int px, int py, int& x, int& y) const;
    float CellCentreX(int x) const { return float(originX_ + kCellSize * x + kCellSize / 2); }
    float CellCentreY(int y) const { return float(originY_ + kCellSize * y + kCellSize / 2); }

    // ---- Flags ----
    bool IsBlocked() const { return isBlocked_; }
    // Every change is traced with the place that made it.
    void SetBlocked(bool blocked, std::string_view place, std::string_view source = ".\\GameField");
    bool CanAcceptMouse() const { return canAcceptMouse_; }
    void SetCanAcceptMouse(bool accept, std::string_view place);

    // ---- Selection and swapping ----
    bool MouseDown(int px, int py, bool rightButton = false);
    void MouseUp(int px, int py);
    void MouseMove(int px, int py, bool buttonHeld = false);
    void RunSwap(Square& first, Square& second);
    void CancelClickBonus();
    void DeselectSelected(bool keepFrame);
    // The swap under way is not the player's: a check that finds no line does not send it back.
    void ClearPendingSwap() { selection_.pendingSwap = false; }
    // The player's swap and the swap bonus move their squares through these counts.
    void OnSquareMoverStarted() { ++selection_.squareMoversRunning; }
    void OnSquareMoverStopped() { --selection_.squareMoversRunning; }
    void OnSwapBonusMoverStarted() { ++selection_.swapBonusMoversRunning; }
    // True when it was the last of the pair.
    bool OnSwapBonusMoverEnded() { return --selection_.swapBonusMoversRunning == 0; }

    // ---- Matching and scoring ----
    // Whether a line stands, and what the check does with the lines it finds.
    bool CheckMatch3(MatchCheck mode);
    void HitSquare(int x, int y, float spread, int style, float a, float b);
    void AddScore(int points);
    // One step of the shown score toward the score (the owner calls it every 0.05 s).
    void StepDisplayedScore();
    void ShowScoreAtOnce() { scoring_.displayedScore = scoring_.score; }

    // ---- Falling and refill ----
    void GenerateNextChips(bool generous);
    void RunFalling(float speed, float stepExisting, float stepNew);
    void CheckBonusOrArtefactDown(bool refill);
    // Hands a square standing at the bottom of its column to its collector and unlinks it.
    void CollectAtBottom(Square& square, const std::string& place, bool landing);
    // True when no existing cell lies below row y in column x.
    bool IsBottomCell(int x, int y) const;
    // Called by the falls themselves.
    void OnFallCreated();
    void OnFallEnded();
    // A landing may knock when the last knock is `spacing` seconds past; true when it does.
    bool TakeKnock(float spacing);

    // ---- Flights to the panel ----
    void OnPickupFlightStarted() { ++flags_.artInFly; }
    // The pick-up adds one to its slot.
    void OnPickupArrived(ClickBonus bonus);
    // A piece leaves the field from the screen point (x, y).
    void OnPieceFlightStarted(float x, float y);
    void OnPieceArrived(int piece);

    // ---- Moves ----
    std::vector<Move> FindMoves();
    // The observer's hint: the chosen move lit for ten seconds (or the reshuffle when none).
    void ShowHint();
    // The move the hint shows out of the list; false when the list is empty.
    bool ChooseHintMove(const std::vector<Move>& moves, Move& choice);
    void ShowMoveHint(const Move& move, float duration);
    // Starts a reshuffle when a running level has no move left; waits while the field is busy.
    void CheckNoMoves();
    void NoMoves(const std::string& text);
    void SetReshuffleRunning(bool running) { hints_.reshuffleRunning = running; }

    // ---- Bonuses, the sun and the lives ----
    void ApplyBomb(int x, int y);
    void ApplyTimeBonus();
    // The end of a time bonus spends it.
    void SpendClickBonus(ClickBonus bonus);
    void SetTimeBonusRunning(bool running) { clock_.timeBonusRunning = running; }
    // The first chip of a group's energy flight reached the sun.
    void AddSunEnergy(int groupSize);
    // The fired sun's rays strike the field; each takes its share of the shown energy.
    void SetSunRunning(bool running) { sun_.running = running; }
    void DrainShownSunEnergy(float step);
    void GiveLife();
    // One life more, or one less, now.
    void GainLife();
    void TakeLife();
    // The field's lives as the profile keeps them.
    void SetLives(int lives) { scoring_.lives = lives; }

    // ---- Level flow ----
    // The scripts' and screens' commands by publisher; unknown ones are ignored.
    void AcceptMessage(const Gui::Message& message);
    // The observer lives as long as the field; the owner starts it once.
    void StartObserver();
    // The observer's duties for one frame.
    void ObserverUpdate(float dt);
    // The level-start copies of the profile: its place, the snapshot, the bonus counts and the
    // level's record, with the pick-ups of an earlier try given back to the slots.
    void TakeLevelStartCopies();
    void Reset();
    void CheckCompleteLevel();
    void StartArtefactFlash();
    void StartEndLevel(bool lost);
    void FastCompleteLevel();
    // The level's clock: seconds played and seconds allowed.
    float LevelTime() const { return params_.levelTime; }
    void SetElapsed(float seconds) { clock_.elapsed = seconds; }
    // Whether the level just played is the furthest one the player has reached.
    bool IsFurthestLevel() const {
        return levelStart_.stage == levelStart_.maxStage && levelStart_.level == levelStart_.maxLevel;
    }
    // The end of the level: tips wait for the next level's first rest, and, when the last life
    // is lost, collection stops.
    void MarkLevelEnded();
    void FreezeCollection() { flags_.levelFrozen = true; }
    // Whether a press came during the end-of-level count, forgetting it.
    bool TakeEndLevelPress();

    // ---- What the drawing shows ----
    void SetCellLight(int x, int y, int light);
    // Every cell at full light: the field shown at once.
    void LightAllCells();
    void SetCellGlow(float glow) { display_.cellGlow = glow; }
    void SetArtefactFlash(int piece, float brightness);
    // The level gauge filling up: shown from the full level time down to `shownElapsed`.
    void StartTimerFill();
    void ShowTimerAt(float shownElapsed) { display_.timerShownElapsed = shownElapsed; }
    void EndTimerFill() { display_.timerFilling = false; }
    // The artefact panel's top-left corner: the play screen's, or where a help window shows it.
    void SetArtefactPanelCorner(float left, float top);
    // A whole artefact gathered from the panel around the point (x, y).
    void StartArtefactAssembly(float x, float y);
    void SetArtefactAssembly(float assembly, float alpha);
    void EndArtefactAssembly() { display_.artefactPanelDrawn = true; }

    // ---- Effects and the trace ----
    const std::vector<FieldEffect*>& Effects() const { return effects_; }
    void RegisterEffect(FieldEffect* effect);
    void UnregisterEffect(FieldEffect* effect);

    void Trace(std::string_view note) { trace_.Add(note); }
    const FieldTrace& GetTrace() const { return trace_; }
    bool WriteTrace(const std::string& path = "log2.txt") const { return trace_.WriteTo(path); }

private:
    // The demo and the lessons set up whole states of the field, as its own rules do.
    friend class DemoPilot;
    friend class HelpPlayer;
    // Tests set states up through it.
    friend struct FieldStateAccess;

    void SetLayoutSize(int columns, int rows);
    // Centres the cells of the layout's size in the play area.
    void CentreOrigin();
    void MoveSquareToEnd(const Square* square);
    void StopParticles(const std::string& name);
    void ApplyLightning(int x, int y);
    bool ApplySwapBonus(Square& clicked, Square& chosen);
    void StartSunEnergy(const std::vector<Cell>& group);
    // Adds an increment; an energy of 1 charges the sun.
    void EvaluateSun(float increment);
    void FireSun();
    void ClearSun();
    void CollectLifeBonus(float x, float y);
    // The cells the sun's rays strike: below every pick-up or piece, one trash chip, ten more.
    std::vector<Cell> ChooseSunTargets();
    void StartLevel();
    void InitLevelView();
    void LoadLevelAndFill();
    void DropIn(float baseDelay);
    void Restart();
    void Pause();
    void Continue();
    void WriteDebugInfo();
    bool LevelTimedOut() const { return clock_.elapsed > params_.levelTime; }
    // The artefact flashes come again when their interval has run out.
    void CountDownArtefactFlash(float dt);

    bool FillOnce();
    void ResetLevelCounters();
    // The sun's glow while it is charged, and the sparkles around it.
    void StopSunGlow();
    void StartSunSparkle(const Core::Color& colour);
    // The bomb gives the field's decorations a random spin.
    void SpinDecorations();
    // Screen point of an artefact piece's place in the artefact panel.
    void ArtefactPanelPoint(int piece, float& x, float& y);
    // Reports on the event trace when the field starts or stops waiting for the player.
    void TraceReadiness();
    int DrawColourIndex();
    // The refill's new chips: the kinds after the fall with the cells to fill marked (the trash
    // on the field counted), then drawn, generously (to make lines) or not.
    int PredictFall(KindGrid& predicted) const;
    void DrawGenerousRefill(const KindGrid& predicted);
    void DrawRefill(const KindGrid& predicted, int trashOnField);
    // The steps of a refill, in order: the new chips predicted, each column's squares dropped
    // and refilled from above, the landings of coming lines brought together.
    struct FallPlan;
    void PredictRefill();
    void FallColumn(int x, FallPlan& plan);
    int DropColumn(int x, int top, FallPlan& plan, float& delay);
    void RefillColumn(int x, int top, int from, FallPlan& plan, float delay);
    void LandComingLinesTogether(const FallPlan& plan);

    // The observer's duties of a frame, in order.
    void AnimateSlotsAndSquares(float dt);
    void UpdateSunCharge(float dt);
    void PulseSun(float dt);
    void HoverSun(float dt);
    void AnnounceHurryUp(float levelTime);
    void AdvanceLevelClock(float dt, float levelTime);
    void PrepareExitCost(float levelTime);
    void CheckLevelEnd(float dt);
    void StepScore(float dt);
    void UpdateTips(float dt);
    void StartDueEffects(float levelTime);
    void StartTimerLighting();

    // The steps of a press, in order: the end-of-level count, the right button, the level
    // clock, the click-bonus slots, the sun, an armed click bonus, the picked square.
    void NotePressDuringEndCount(int px, int py);
    void PressRight(int px, int py);
    bool StartClockOnPress();
    bool PressSlot(int px, int py);
    bool PressSun(int px, int py);
    bool ApplyArmedBonus(int cx, int cy);
    void UseArmedBonus(ClickBonus bonus);
    void PressWithSelection(bool onCell, int cx, int cy);
    void PickSquare(int cx, int cy);
    // The steps of a move: the pointer and its cell, the slots' and the sun's hover, the drag of
    // a pressed square onto its neighbour.
    void FollowPointer(int px, int py);
    void HoverSlotsAndSun(int px, int py, bool buttonHeld);
    void DragPressedSquare(int px, int py);

    // The steps of a match check, in order. No line: the cascade ends, and a swap that made
    // none goes back. Lines: they are scored and the squares above them fall.
    struct ScoreTally;
    void EndCascade();
    void AnnounceCascadePieces();
    void EndChain();
    void SwapBack();
    void EndSequence();
    void EmptyMatchedCells();
    void BeginCascadeStep();
    void ScoreGroups(ScoreTally& tally);
    void ScoreGroup(const std::vector<Cell>& group, ScoreTally& tally);
    void ScoreLinesOfThree(ScoreTally& tally);
    void ScoreColumnLine(int x, int y, ScoreTally& tally);
    void ScoreRowLine(int x, int y, ScoreTally& tally);
    void MoveTextAnchor(const ScoreTally& tally);
    void ChainTexts(float highestY);
    void EndCascadeStep();
    void ScoreText(float x, float y, int points);
    void PraiseGroup(int size, float x, float y);

    std::string name_;
    Core::ControllerManager& controllers_;
    Link link_;
    IFieldSound* sound_ = nullptr;
    IFieldParticles* particles_ = nullptr;
    LevelContext context_;
    std::unique_ptr<Game::GameInfo> ownInfo_;
    Game::GameInfo* info_ = nullptr;
    IFieldScreen noScreen_;
    IFieldScreen* screen_ = &noScreen_;
    std::unique_ptr<GameInfoProgress> ownProgress_;
    IFieldProgress* progress_ = nullptr;
    std::string levelFile_ = "level.xml";
    std::string tracesFile_ = "traces.xml";
    std::map<std::string, TracePath> tracePaths_;
    WallClock wallClock_;
    FieldTrace trace_;

    LevelParameters params_;
    LevelLayout layout_;
    std::vector<int> artefactPieces_;
    int originX_ = 0;
    int originY_ = 0;
    int decorationX_ = 0;
    int decorationY_ = 0;
    std::string backgroundTexture_;
    std::string scopeTexture_;
    bool babylonFireShown_ = false;
    bool tracedReady_ = false;

    std::vector<SquarePtr> squares_;
    KindGrid kinds_;
    KindGrid nextKinds_;
    RunMarks marks_;
    std::vector<FieldEffect*> effects_;

    bool isBlocked_ = false;
    bool canAcceptMouse_ = true;
    Flags flags_;
    Selection selection_;
    Pointer pointer_;
    Scoring scoring_;
    Falls falls_;
    Hints hints_;
    Sun sun_;
    LevelClock clock_;
    LevelStart levelStart_;
    Display display_;
    TipAdvisor tips_{*this};
    DemoPilot demo_{*this};
    HelpPlayer help_{*this};
};

} // namespace Field
