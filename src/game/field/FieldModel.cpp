/*
 * Holds a level's state and the basic operations on it: it copies the player's place into a
 * context, loads a level from XML, fills its cells with chips and keeps the list of squares
 * standing on them. Data flows from ReadContextFromProfile through LoadLevel to FillField, each of
 * which relies on what the step before left behind. The square list is the source for the kind
 * grid, so after squares change the grid is stale until RebuildKindGrid runs. Sound, particles,
 * screen, progress and player data come from outside and can be absent; calls then do nothing or
 * fall back on the field's own objects.
 */
#include "game/field/FieldModel.h"

#include "core/ControllerManager.h"
#include "core/DataFile.h"
#include "core/Log.h"
#include "core/MessageBox.h"
#include "core/Random.h"
#include "core/Services.h"
#include "effects/ParticleEffect.h"
#include "game/field/FieldController.h"
#include "game/field/GameInfoProgress.h"
#include "game/field/PlayScreen.h"
#include "game/field/SquareKind.h"
#include "game/state/GameInfo.h"

#include <algorithm>

namespace Field {

namespace {

// A fill that cannot avoid lines or find a move gives up after this many tries, so a level
// that allows no move at all cannot hang the game.
constexpr int kMaxFillAttempts = 200;
// Limit of draws per cell. When it runs out the last draw stays, even if it stands in a line; this
// also ends the loop when a single colour or a fixed kind leaves nothing else to draw.
constexpr int kMaxRedraws = 100;

struct Anchor {
    int x, y;
};
// One entry for each stage from 1 to 7, indexed by stage - 1.
constexpr Anchor kDecorationAnchors[7] = {{27, 271}, {16, 289}, {10, 280}, {25, 295},
                                          {13, 276}, {25, 293}, {12, 283}};

} // namespace

FieldModel::FieldModel(std::string name, Core::ControllerManager& controllers)
    : name_(std::move(name)), controllers_(controllers), link_(std::make_shared<FieldModel*>(this)),
      ownInfo_(std::make_unique<Game::GameInfo>()), info_(ownInfo_.get()),
      ownProgress_(std::make_unique<GameInfoProgress>(context_, *ownInfo_, noScreen_)),
      progress_(ownProgress_.get()) {
    for (ClickBonus bonus : kClickBonuses) {
        const PlayScreen::SlotPlace& place = PlayScreen::kSlotPlaces[bonus];
        selection_.slots[bonus] = {place.x, place.y, place.frame};
    }
    FillTable(kinds_, int(SquareKind::Empty));
    FillTable(nextKinds_, int(SquareKind::Empty));
    FillTable(display_.lights, 0);
    // Installs the system clock, so wallClock_ can be called even if the owner never sets one.
    SetWallClock(nullptr);
}

// Clears the pointer inside the shared link and not just this share of it, so that each holder of
// a copy sees the null.
FieldModel::~FieldModel() {
    *link_ = nullptr;
}

// The object is not owned and must outlive its use here. The fallback keeps progress_ from ever
// being null, which is why callers use it unchecked.
void FieldModel::SetProgress(IFieldProgress* progress) {
    progress_ = progress ? progress : ownProgress_.get();
}

void FieldModel::SetScreen(IFieldScreen* screen) {
    screen_ = screen ? screen : &noScreen_;
}

// Switches only the player data that Info() and Profile() return. Progress is a separate
// connection: progress_ is left as it was, and the field's own progress object stays on the
// private store.
void FieldModel::SetGameInfo(Game::GameInfo* info) {
    info_ = info ? info : ownInfo_.get();
}

Game::GameInfo& FieldModel::Info() {
    return *info_;
}

Game::PlayerProfile& FieldModel::Profile() {
    return info_->ActiveProfile();
}

// The context is a snapshot: later changes to the profile or the constants do not show in it until
// this runs again.
void FieldModel::ReadContextFromProfile() {
    Game::GameInfo& info = *info_;
    const Game::PlayerProfile& p = info.ActiveProfile();
    context_.levelName = info.LevelFileName();
    context_.stage = p.stage;
    context_.level = p.level;
    context_.maxStage = p.maxStage;
    context_.cycle = p.cycle;
    context_.difficultyLevel = p.difficultyLevel;
    context_.levelNotComp = p.levelNotComp;
    // Stage and level count from 1 in the profile, but the records count from 0: stage 2, level 3
    // reads record (1, 2).
    Game::BonusRecord record = info.GetLevelRecord(p.stage - 1, p.level - 1);
    for (int slot = 0; slot < Game::kBonusSlots; ++slot) {
        context_.takenCounts[size_t(slot)] = record.taken(slot);
    }
    const Game::GameplayConstants& c = info.Constants();
    context_.constants.maxTrashOnField = c.maxTrashOnField;
    context_.constants.addMaxTrashOnCycle = c.addMaxTrashOnCycle;
    context_.constants.absoluteMaxTrashOnField = c.absoluteMaxTrashOnField;
    context_.constants.chain5 = c.chain5;
    context_.constants.chain9 = c.chain9;
    context_.constants.chain12 = c.chain12;
    context_.constants.lifeBonusScores = c.lifeBonusScores;
}

// The reference stays valid while the field lives, because inserting into a std::map does not move
// its entries. Names already looked up keep their cached path even after SetTracesFile.
const std::vector<TracePoint>& FieldModel::GetTracePath(const std::string& name) {
    auto found = tracePaths_.find(name);
    if (found != tracePaths_.end()) {
        return found->second;
    }
    // Read once per name; a name the file lacks is remembered as an empty path.
    TracePath& path = tracePaths_[name];
    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(tracesFile_, doc, &error)) {
        Core::log().WriteError("Traces file load error",
                               error + "; the sparks that follow the path \"" + name + "\" are not drawn");
        // The empty path is already in the map, so a failed load is logged once per name and not
        // tried again.
        return path;
    }
    for (pugi::xml_node trace : doc.document_element().children("Trace")) {
        if (name != trace.attribute("name").as_string()) {
            continue;
        }
        for (pugi::xml_node point : trace.children()) {
            // Comments and text between the points are nodes too and must not become points at (0,
            // 0).
            if (point.type() == pugi::node_element) {
                path.push_back({point.attribute("x").as_int(), point.attribute("y").as_int()});
            }
        }
        // The first trace of that name wins; later ones are not read.
        break;
    }
    return path;
}

void FieldModel::SetWallClock(WallClock wallClock) {
    wallClock_ = wallClock ? std::move(wallClock) : WallClock([] { return std::time(nullptr); });
    // The trace shares the clock, so its stamps and the generator's seeds follow the same time.
    trace_.SetClock(wallClock_);
}

void FieldModel::PlaySample(const std::string& name) {
    if (sound_) {
        sound_->PlaySample(name);
    }
}

void FieldModel::PlaySampleAtSpeed(const std::string& name, float speed) {
    if (sound_) {
        sound_->PlaySampleAtSpeed(name, speed);
    }
}

ParticleLink FieldModel::StartParticles(const std::string& name, float x, float y) {
    return particles_ ? particles_->Start(name, x, y) : ParticleLink();
}

void FieldModel::MoveParticles(const ParticleLink& effect, float x, float y) {
    // Both the link and the pointer it holds can be null, so both are tested before the effect is
    // moved.
    if (particles_ && effect && *effect) {
        particles_->Move(effect, x, y);
    }
}

void FieldModel::StopParticles(const std::string& name) {
    if (particles_) {
        particles_->Stop(name);
    }
}

void FieldModel::StopSunGlow() {
    StopParticles("SunGlow");
}

void FieldModel::StartSunSparkle(const Core::Color& colour) {
    ParticleLink sparkle = StartParticles("SunSparkle", float(sun_.CentreX()), float(sun_.CentreY()));
    if (sparkle && *sparkle) {
        (*sparkle)->SetTint(float(colour.r) / 255.0f, float(colour.g) / 255.0f, float(colour.b) / 255.0f,
                            1.0f);
    }
}

void FieldModel::SpinDecorations() {
    display_.decorationSpinAt = clock_.observerTime;
    // The remainder runs from 0 to 360, so the spin lies between -180 and 180, both included.
    display_.decorationSpin = float(int(Core::Rand() % 361) - 180);
}

// With no screen set the call does nothing, so x and y keep whatever the caller put in them.
void FieldModel::ArtefactPanelPoint(int piece, float& x, float& y) {
    screen_->ArtefactPanelPoint(Profile().stage, piece, display_.panelLeft, display_.panelTop, x, y);
}

// Takes ownership: the pointer must come from new and have no other owner.
void FieldModel::AddController(Core::IController* controller) {
    controllers_.AddController(std::unique_ptr<Core::IController>(controller));
}

// The field's name is part of the controller name, so fields sharing one manager reach only their
// own controllers as long as their names differ.
void FieldModel::FinishControllers(const std::string& type) {
    controllers_.FinishByName(ControllerName(type));
}

void FieldModel::PauseControllers(const std::string& type) {
    controllers_.PauseByName(ControllerName(type));
}

void FieldModel::ResumeControllers(const std::string& type) {
    controllers_.ResumeByName(ControllerName(type));
}

// ---- Level ----

void FieldModel::ResetLevelCounters() {
    scoring_.moveCounter = 0;
    scoring_.chainCounter = 0;
    // A swap left over from the level before must not be sent back by a check in the new one.
    selection_.pendingSwap = false;
    // Tips wait for the new level's first fall to come to rest.
    falls_.settled = false;
    flags_.stopTime = true;
    flags_.fieldActive = true;
    progress_->PrepareExitWithoutLoss();
}

// Uses the stage and level name in the context, which must be set first. The counters, the
// background and the appearance controllers are already changed when a load fails.
bool FieldModel::LoadLevel(const std::string& path) {
    ResetLevelCounters();
    backgroundTexture_ = "#FieldBG_" + std::to_string(context_.stage);
    FinishControllers("FieldAppearance");
    pugi::xml_document doc;
    if (!LoadLevelFile(path, context_.levelName, doc)) {
        return false;
    }
    return LoadLevelDocument(doc);
}

bool FieldModel::LoadLevelDocument(const pugi::xml_document& doc) {
    pugi::xml_node level = FindLevel(doc, context_.levelName);
    if (!level) {
        Core::ShowMessageBox("Level is not found!", "Error!");
        return false;
    }
    // Demo play keeps these zeros, so the level is read as if no pick-up had been taken before.
    std::array<int, 7> taken{};
    if (!context_.demoPlay) {
        taken = context_.takenCounts;
    }
    if (ReadLevel(level, taken, params_, layout_) != LevelReadStatus::Loaded) {
        return false;
    }
    // A level loaded is a new game after a game over.
    Info().SetGameOver(false);

    int d = context_.difficultyLevel;
    // Each step of difficulty above zero adds 6% of the time, each step below takes off 10%: 100
    // seconds become 112 at 2 and 80 at -2. It must come before the lines below, which pass the
    // time on and derive the flash interval from it (112 gives 22.4).
    params_.levelTime += params_.levelTime * float(d) * (d > 0 ? 0.06f : 0.1f);
    progress_->SetTimeToLevel(params_.levelTime);
    clock_.artefactFlashInterval = 0.2f * params_.levelTime;
    falls_.trashChanceDivisor = 5;

    artefactPieces_.clear();
    // Starts the list with the pieces collected before this level: an artefactBegin of 3 gives 0,
    // 1 and 2.
    for (int piece = 0; piece < params_.artefactBegin; ++piece) {
        artefactPieces_.push_back(piece);
    }

    // Needs the layout size that ReadLevel has just set. The stage shifts must follow it, since
    // centring overwrites the origin.
    CentreOrigin();
    if (context_.stage == 4) {
        originY_ += 40;
    } else if (context_.stage == 6) {
        originY_ += 15;
    }
    // Keeps the table index in range; with another stage number the decoration stays where it was.
    if (context_.stage >= 1 && context_.stage <= 7) {
        const Anchor& anchor = kDecorationAnchors[context_.stage - 1];
        decorationX_ = anchor.x;
        decorationY_ = anchor.y;
    }
    scopeTexture_ = "#scope_tex" + std::to_string(context_.stage);
    Core::SeedFromTime(long(wallClock_()));
    FillTable(display_.lights, 0);
    clock_.hurryUp = false;

    // The flag lasts as long as the field, so loading further levels of this stage does not start
    // a second pair of fires.
    if (context_.stage == 2 && !babylonFireShown_) {
        babylonFireShown_ = true;
        StartParticles("BabylonFire", PlayScreen::kTorchLeftX, PlayScreen::kTorchY);
        StartParticles("BabylonFire", PlayScreen::kTorchRightX, PlayScreen::kTorchY);
    }
    return true;
}

// The clamp keeps loops over the layout inside the fixed-size grids; a negative size becomes 0.
void FieldModel::SetLayoutSize(int columns, int rows) {
    layout_.columns = std::clamp(columns, 0, kMaxFieldSize);
    layout_.rows = std::clamp(rows, 0, kMaxFieldSize);
}

void FieldModel::CentreOrigin() {
    originX_ = (PlayScreen::kPlayAreaWidth - kCellSize * layout_.columns) / 2 + PlayScreen::kPlayAreaLeft;
    originY_ = PlayScreen::kPlayAreaCentreY - (kCellSize * layout_.rows) / 2;
}

// Each attempt starts from an empty grid. If they all fail, the last one stays on the field and
// the failure is only logged.
void FieldModel::FillField() {
    Core::SeedFromTime(long(wallClock_()));
    for (int attempt = 0; attempt < kMaxFillAttempts; ++attempt) {
        if (FillOnce()) {
            return;
        }
    }
    Core::log().WriteError("Level fill error", "level \"" + context_.levelName + "\" allows no move");
}

bool FieldModel::FillOnce() {
    // Must be emptied first: the line test below should see only the cells drawn in this attempt.
    FillTable(kinds_, int(SquareKind::Empty));
    const std::vector<int>& colours = params_.chipColours;
    int count = int(colours.size());
    for (int x = 0; x < layout_.columns; ++x) {
        for (int y = 0; y < layout_.rows; ++y) {
            int g = layout_.cells.At(x, y);
            // Zero or less marks a place without a chip, which stays Empty.
            if (g <= 0) {
                continue;
            }
            for (int draw = 0; draw < kMaxRedraws; ++draw) {
                // With no colours listed the colour is 0, which avoids a remainder by zero.
                int c = count > 0 ? colours[size_t(Core::Rand() % count)] : 0;
                int family = SquareKind::Family(g);
                // These kinds keep their family and get a random colour added: a family of 0x20
                // with colour 3 gives 0x23. A layout value of 1 takes the bare colour, and
                // anything else is placed as it stands, so redrawing cannot change it.
                if ((g >= 0x10 && g <= 0x2F) || family == SquareKind::Ice || SquareKind::IsNonFalling(g)) {
                    kinds_[x][y] = family + c;
                } else if (g == 1) {
                    kinds_[x][y] = c;
                } else {
                    kinds_[x][y] = g;
                }
                if (!Field::HasLineAt(kinds_, layout_.columns, layout_.rows, x, y)) {
                    break;
                }
            }
        }
    }
    // The squares must be built before the return below, because FindMoves rebuilds kinds_ from
    // them and would otherwise search an empty or outdated grid.
    ClearSquares();
    for (int x = 0; x < layout_.columns; ++x) {
        for (int y = 0; y < layout_.rows; ++y) {
            if (kinds_[x][y] != SquareKind::Empty) {
                AddSquare(x, y, kinds_[x][y]);
            }
        }
    }
    return !FindMoves().empty();
}

// ---- Squares ----

Square* FieldModel::SquareAt(int x, int y) const {
    // A plain search in list order. The returned pointer owns nothing; use SharedSquare to keep
    // the square alive.
    for (const SquarePtr& square : squares_) {
        if (square->x == x && square->y == y) {
            return square.get();
        }
    }
    return nullptr;
}

// Only addresses are compared, so null or a pointer that is not in the list simply gives null.
SquarePtr FieldModel::SharedSquare(const Square* square) const {
    for (const SquarePtr& entry : squares_) {
        if (entry.get() == square) {
            return entry;
        }
    }
    return nullptr;
}

// Drops the list's share only, and leaves the cell's old kind in kinds_ until the next rebuild.
void FieldModel::RemoveSquareAt(int x, int y) {
    auto it = std::find_if(squares_.begin(), squares_.end(),
                           [&](const SquarePtr& square) { return square->x == x && square->y == y; });
    if (it != squares_.end()) {
        squares_.erase(it);
    }
}

SquarePtr FieldModel::TakeSquare(const Square* square) {
    auto it = std::find_if(squares_.begin(), squares_.end(),
                           [&](const SquarePtr& entry) { return entry.get() == square; });
    if (it == squares_.end()) {
        return nullptr;
    }
    // Moved out before the erase, which destroys the list's entry.
    SquarePtr taken = std::move(*it);
    squares_.erase(it);
    return taken;
}

// The reference points at the square itself and not into the vector, so it survives later
// additions. Nothing checks whether the cell is already taken.
Square& FieldModel::AddSquare(int x, int y, int kind) {
    squares_.push_back(std::make_shared<Square>(x, y, kind));
    return *squares_.back();
}

// Changes which square SquareAt finds first when two share a cell; a square not in the list is
// ignored.
void FieldModel::MoveSquareToEnd(const Square* square) {
    if (SquarePtr taken = TakeSquare(square)) {
        squares_.push_back(std::move(taken));
    }
}

void FieldModel::ClearSquares() {
    squares_.clear();
}

void FieldModel::RebuildKindGrid() {
    FillTable(kinds_, int(SquareKind::Empty));
    for (const SquarePtr& square : squares_) {
        // Squares outside the grid, such as one above the top row with a negative y, stay in the
        // list but get no grid entry. Where two share a cell the later one sets the kind, whereas
        // SquareAt returns the earlier.
        if (square->x >= 0 && square->y >= 0 && square->x < kMaxFieldSize && square->y < kMaxFieldSize) {
            kinds_[square->x][square->y] = square->kind;
        }
    }
}

bool FieldModel::PointToCell(int px, int py, int& x, int& y) const {
    // Tested before dividing, because integer division rounds toward zero and would put points
    // just left of or above the field into column or row 0. The origin's own pixel line counts as
    // outside. On false, x and y are left untouched.
    if (px <= originX_ || py <= originY_) {
        return false;
    }
    int cx = (px - originX_) / kCellSize;
    int cy = (py - originY_) / kCellSize;
    if (cx >= layout_.columns || cy >= layout_.rows) {
        return false;
    }
    x = cx;
    y = cy;
    return true;
}

// ---- Flags ----

void FieldModel::SetBlocked(bool blocked, std::string_view place, std::string_view source) {
    isBlocked_ = blocked;
    // Written on every call, even when the value stays the same.
    trace_.Add({blocked ? "isBlocked=true in " : "isBlocked=false in ", source, " ", place, " ", name_});
}

void FieldModel::SetCanAcceptMouse(bool accept, std::string_view place) {
    canAcceptMouse_ = accept;
    trace_.Add({"_canAcceptMouse = ", accept ? "1" : "0", " in .\\GameField ", place, " ", name_});
}

// ---- Moves ----

std::vector<Move> FieldModel::FindMoves() {
    // Searching refreshes kinds_ as a side effect, so squares that have moved since the last
    // rebuild are counted where they stand now.
    RebuildKindGrid();
    return Field::FindMoves(kinds_, layout_.columns, layout_.rows);
}

// ---- What the drawing shows ----

void FieldModel::SetCellLight(int x, int y, int light) {
    // Cells outside the grid are ignored, so callers need not check the edges.
    if (x >= 0 && x < kMaxFieldSize && y >= 0 && y < kMaxFieldSize) {
        display_.lights[x][y] = light;
    }
}

void FieldModel::LightAllCells() {
    FillTable(display_.lights, 255);
}

void FieldModel::SetArtefactFlash(int piece, float brightness) {
    if (piece >= 0 && piece < int(display_.artefactFlash.size())) {
        display_.artefactFlash[size_t(piece)] = brightness;
    }
}

void FieldModel::StartTimerFill() {
    display_.timerVisible = true;
    display_.timerFilling = true;
    // Starts with the whole level time shown as elapsed; ShowTimerAt then brings it down.
    display_.timerShownElapsed = LevelTime();
}

void FieldModel::SetArtefactPanelCorner(float left, float top) {
    display_.panelLeft = left;
    display_.panelTop = top;
}

void FieldModel::StartArtefactAssembly(float x, float y) {
    // The panel stays hidden until EndArtefactAssembly shows it again.
    display_.artefactPanelDrawn = false;
    display_.assembly = 0;
    display_.assemblyAlpha = 0;
    display_.assemblyX = x;
    display_.assemblyY = y;
}

void FieldModel::SetArtefactAssembly(float assembly, float alpha) {
    display_.assembly = assembly;
    display_.assemblyAlpha = alpha;
}

// ---- Effects ----

void FieldModel::RegisterEffect(FieldEffect* effect) {
    // The list does not own the effect, so it must be unregistered before it is destroyed.
    effects_.push_back(effect);
}

void FieldModel::UnregisterEffect(FieldEffect* effect) {
    // Removes every entry of this effect and does nothing if there is none. Erasing shifts the
    // list, so a loop over Effects() must not unregister as it goes.
    effects_.erase(std::remove(effects_.begin(), effects_.end(), effect), effects_.end());
}

} // namespace Field
