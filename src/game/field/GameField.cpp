#include "game/field/GameField.h"

#include "app/Random.h"
#include "app/Services.h"
#include "game/field/FieldAppearance.h"
#include "game/field/FieldTexts.h"
#include "game/field/Flights.h"
#include "game/field/SquareDestroyer.h"
#include "game/field/SquareFall.h"
#include "game/field/SquareKind.h"
#include "game/state/GameInfo.h"
#include "gui/ControllerManager.h"
#include "gui/GUIManager.h"
#include "gui/TextResources.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"
#include "resources/SheetAnimation.h"
#include "sound/SoundSystemImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Game {

namespace {

constexpr float kTimerWidth = 473;
constexpr float kTimerStrip = 0.40625f;
constexpr int kAtlasColumns = 6;
constexpr float kAtlasCell = 40.0f / 256.0f;
constexpr float kScoreStepTime = 0.05f;

Core::ControllerManager* SharedControllers() {
    return Core::services().controllers;
}

// Ticks its field every frame until the field is gone.
class FieldObserver : public Core::IController {
public:
    explicit FieldObserver(std::shared_ptr<GameField*> link) : link_(std::move(link)) {}
    void Update(float dt) override {
        if (*link_ && dt > 0) {
            (*link_)->Tick(dt);
        }
    }
    bool IsFinished() override { return finished_ || !*link_; }

private:
    std::shared_ptr<GameField*> link_;
};

uint32_t WithAlpha(float alpha) {
    const float a = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    return (uint32_t(a) << 24) | 0x00FFFFFFu;
}

} // namespace

GameField::GameField(std::string name, const pugi::xml_node& element)
    : Widget(name),
      ownControllers_(SharedControllers() ? nullptr : std::make_unique<Core::ControllerManager>()),
      model_(name, SharedControllers() ? *SharedControllers() : *ownControllers_) {
    Init();
    Core::WidgetFile::Place(*this, Core::WidgetFile::ReadPosition(element));
}

GameField::GameField(std::string name, Core::ControllerManager& controllers)
    : Widget(name), model_(name, controllers) {
    Init();
}

GameField::~GameField() {
    *link_ = nullptr;
}

void GameField::Init() {
    SetSize(kScreenWidth, kScreenHeight);
    link_ = std::make_shared<GameField*>(this);
    model_.SetSound(this);
    model_.SetHost(this);
    auto observer = std::make_unique<FieldObserver>(link_);
    observer->SetName(model_.ControllerName("GameFieldObserver"));
    model_.AddController(observer.release());
}

void GameField::Register(Core::WidgetFactory& factory) {
    factory.Register("GameField", Core::WidgetFactory::Of<GameField>());
}

GameInfo* GameField::Info() const {
    GameInfo* info = Core::services().gameInfo;
    return info && info->HasActiveProfile() ? info : nullptr;
}

void GameField::FillContext() {
    GameInfo* info = Info();
    if (!info) {
        return;
    }
    LevelContext& c = model_.Context();
    const PlayerProfile& p = info->ActiveProfile();
    c.stage = p.stage;
    c.level = p.level;
    c.maxStage = p.maxStage;
    c.cycle = p.cycle;
    c.difficultyLevel = p.difficultyLevel;
    c.levelNotComp = p.levelNotComp;
    c.demoPlay = info->DemoMode();
    c.levelName.clear();
    const LevelMap& map = info->GetLevelMap();
    if (c.stage >= 1 && c.stage <= int(map.size()) && c.level >= 1 &&
        c.level <= int(map[c.stage - 1].levels.size())) {
        c.levelName = map[c.stage - 1].levels[c.level - 1].name;
    }
    const BonusRecord record = info->GetLevelRecord(c.stage - 1, c.level - 1);
    for (int i = 0; i < int(c.takenCounts.size()); ++i) {
        c.takenCounts[i] = c.demoPlay ? 0 : record.taken(i);
    }
    c.constants.maxTrashOnField = info->MaxTrashOnField();
    c.constants.addMaxTrashOnCycle = info->AddMaxTrashOnCycle();
    c.constants.absoluteMaxTrashOnField = info->AbsoluteMaxTrashOnField();
    c.constants.chain5 = info->Chain5();
    c.constants.chain9 = info->Chain9();
    c.constants.chain12 = info->Chain12();
    c.constants.lifeBonusScores = info->LifeBonusScores();
    for (int slot = 0; slot < int(model_.slots.size()); ++slot) {
        model_.slots[slot].count = info->getBonusCount(slot);
    }
    title_ =
        Text("Country" + std::to_string(c.stage)) + " - " + Text("Stage") + " " + std::to_string(c.level);
}

void GameField::LookUpTextures() {
    Core::ResourceManager* resources = Core::services().resources;
    background_ = atlas_ = timerTexture_ = timerEmpty_ = livesTexture_ = nullptr;
    for (auto& anim : chipAnims_) {
        anim.reset();
    }
    if (!resources) {
        return;
    }
    background_ = resources->FindTexture2D(
        model_.BackgroundTexture().empty() ? "" : model_.BackgroundTexture().substr(1));
    atlas_ = resources->FindTexture2D("squares_texture");
    timerTexture_ = resources->FindTexture2D("timer_texture");
    timerEmpty_ = resources->FindTexture2D("timer_empty");
    livesTexture_ = resources->FindTexture2D("lives");
    for (int colour = 0; colour < int(chipAnims_.size()); ++colour) {
        if (const Core::SheetAnimation* sheet =
                resources->FindAnimation("ChipAnim" + std::to_string(colour))) {
            chipAnims_[colour] = std::make_unique<Core::SheetAnimation>(*sheet);
        }
    }
}

bool GameField::LoadCurrentLevel(const std::string& path) {
    FillContext();
    if (!model_.LoadLevel(path)) {
        return false;
    }
    LookUpTextures();
    model_.FillField();
    return true;
}

void GameField::Restart() {
    static const char* const kMovers[] = {"SquareMover",     "BonusMover",       "MusorDestroyer",
                                          "SquareDestroyer", "CheckMatchRunner", "FallingRunner",
                                          "LevelLighting",   "ArtefactMover",    "SquareFall"};
    for (const char* type : kMovers) {
        model_.FinishControllers(type);
    }
    model_.tipTimer = 0;
    elapsed_ = 0;
    model_.ClearSquares();
    model_.SetBlocked(false, "GameField::Restart");
}

void GameField::DropIn(float baseDelay) {
    model_.checkAfterFalls = model_.refillAfterFalls = false;
    model_.pendingSwap = false;
    const bool edgesFirst = int(float(Core::Rand()) / 32767.0f * 1.999f) == 0;
    const int columns = model_.Columns();
    for (int x = 0; x < columns; ++x) {
        int top = -1;
        for (int y = 0; y < model_.Rows(); ++y) {
            top = model_.Layout().Exists(x, y) ? y : top;
        }
        int k = 0;
        for (int y = 0; y < model_.Rows(); ++y) {
            Square* square = model_.SquareAt(x, y);
            if (!square) {
                continue;
            }
            square->alpha = 0;
            const float a = 3.14159f * float(x) / float(columns > 1 ? columns - 1 : 1);
            const float sin2 = std::sin(a) * std::sin(a);
            const float delay =
                edgesFirst ? baseDelay + sin2 + 0.02f * float(y) : baseDelay + 1 + 0.02f * float(y) - sin2;
            const Core::Vector3 start(square->position.x, float(kCellSize * (top + 1 + k)), 0);
            model_.AddController(new SquareFall(model_, model_.SharedSquare(square), x, y, start,
                                                square->position, 0, 255, 40, delay, true));
            ++k;
        }
    }
}

void GameField::StartLevel() {
    GameInfo* info = Info();
    const bool running = info && info->ActiveProfile().levelNotComp;
    model_.FinishControllers("SquareFall");
    model_.FinishControllers("FieldAppearance");
    if (running) {
        DropIn(1.8f);
        model_.AddController(new FieldAppearance(model_, 0.5f, 4));
    } else {
        model_.FillField();
        DropIn(3.1f);
        model_.AddController(new FieldAppearance(model_, 0.5f, 4, false, 1.8f));
        timerShown_ = true;
        PlaySample("LevelStart");
    }
    if (info) {
        model_.score = model_.displayedScore = info->getScore();
        model_.lives = info->getLives();
        info->ActiveProfile().levelNotComp = true;
    }
    model_.Context().levelNotComp = true;
    model_.CancelClickBonus();
    model_.sunClickable = false;
}

void GameField::ResetField() {
    model_.fieldActive = false;
    model_.fallsEnabled = false;
    if (GameInfo* info = Info()) {
        info->ActiveProfile().levelNotComp = false;
    }
    model_.Context().levelNotComp = false;
    static const char* const kRemoved[] = {"ArtefactMover",    "SquareMover",    "SquareFall",
                                           "BonusMover",       "MusorDestroyer", "SquareDestroyer",
                                           "CheckMatchRunner", "FallingRunner",  "FieldAppearance",
                                           "AddLife",          "LetterText"};
    for (const char* type : kRemoved) {
        model_.FinishControllers(type);
    }
    model_.AddController(new FieldAppearance(model_, 1.0f, 1));
    model_.endLevelManager = true;
    model_.levelFrozen = false;
    model_.CancelClickBonus();
    model_.sunClickable = false;
    model_.ClearSquares();
    model_._isActive = false;
    model_.checkAfterFalls = model_.refillAfterFalls = false;
    model_.SetCanAcceptMouse(true, "GameField::Reset");
    model_.fallsEnabled = true;
}

void GameField::PauseControllers(bool pause) {
    static const char* const kTypes[] = {"GameFieldObserver", "SquareMover",    "SquareFall",
                                         "BonusMover",        "MusorDestroyer", "SquareDestroyer",
                                         "CheckMatchRunner",  "FallingRunner",  "FieldAppearance",
                                         "AddLife",           "ArtefactMover",  "LetterText"};
    for (const char* type : kTypes) {
        if (pause) {
            model_.PauseControllers(type);
        } else {
            model_.ResumeControllers(type);
        }
    }
}

void GameField::AcceptMessage(const Core::Message& message) {
    const std::string& what = message.Publisher();
    if (what == "LoadLevel") {
        Restart();
        if (LoadCurrentLevel()) {
            DropIn(1.8f);
            model_.AddController(new FieldAppearance(model_, 0.5f, 4));
        }
    } else if (what == "Start") {
        if (model_.Columns() == 0) {
            FillContext();
            if (model_.LoadLevel()) {
                LookUpTextures();
            }
        }
        StartLevel();
    } else if (what == "Pause") {
        PauseControllers(true);
    } else if (what == "Continue") {
        PauseControllers(false);
    } else if (what == "Reset") {
        ResetField();
    } else if (what == "SetActive") {
        model_._isActive = message.getIntegerParam() > 0;
    } else if (what == "WriteDebugInfo") {
        model_.WriteTrace();
    }
}

void GameField::Reset() {
    ResetField();
}

bool GameField::MouseDown(const Core::Point& point) {
    if (!visible_) {
        return false;
    }
    return model_.MouseDown(point.x, point.y);
}

void GameField::MouseUp(const Core::Point& point) {
    model_.MouseUp(point.x, point.y);
}

void GameField::MouseMove(const Core::Point& point) {
    model_.MouseMove(point.x, point.y);
}

void GameField::Tick(float dt) {
    clock_ += dt;
    if (model_.knockTimer < 1) {
        model_.knockTimer += dt;
    }
    for (const SquarePtr& square : model_.Squares()) {
        square->phase += square->phaseSpeed * dt;
        square->phase -= std::floor(square->phase);
        if (square->kind < 48) {
            square->animation.Advance(dt);
        }
    }
    const float levelTime = model_.Parameters().levelTime;
    if (!model_._isShowMessage && !model_._stopTime && elapsed_ < levelTime) {
        elapsed_ += dt;
        if (GameInfo* info = Info()) {
            info->setLevelTime(elapsed_);
        }
    }
    scoreStep_ += dt;
    while (scoreStep_ >= kScoreStepTime) {
        scoreStep_ -= kScoreStepTime;
        model_.StepDisplayedScore();
    }
}

// ---- Hooks ----

void GameField::PlaySample(const std::string& name) {
    if (Sound::SoundSystemImpl* sound = Core::services().sound) {
        sound->PlaySample(name);
    }
}

void GameField::PrepareExitWithoutLoss() {
    if (GameInfo* info = Info()) {
        info->SetNeedDecLivesOnExit(false);
    }
}

void GameField::PrepareExitWithLifeLoss() {
    if (GameInfo* info = Info()) {
        info->SetNeedDecLivesOnExit(true);
    }
}

void GameField::SetTimeToLevel(float t) {
    if (GameInfo* info = Info()) {
        info->ActiveProfile().timeToLevel = t;
    }
}

void GameField::AddMatches(int n) {
    if (GameInfo* info = Info()) {
        info->AddNumMatches(n);
    }
}

void GameField::AddTiles(int n) {
    if (GameInfo* info = Info()) {
        info->AddTiles(n);
    }
}

void GameField::SetScore(int score) {
    if (GameInfo* info = Info()) {
        info->setScore(score);
    }
}

void GameField::SetLives(int lives) {
    if (GameInfo* info = Info()) {
        info->setLives(lives);
    }
}

void GameField::SetBonusStock(int slot, int count) {
    if (GameInfo* info = Info()) {
        info->setBonusCount(slot, count);
    }
}

std::string GameField::Text(const std::string& key) {
    if (Core::GUIManager* gui = Core::services().gui) {
        const std::string text = gui->ResolveText("#" + key);
        if (!text.empty()) {
            return text;
        }
    }
    return key;
}

// ---- Drawing ----

bool GameField::BindOnce(Render::PaddedTexture* texture) {
    Render::RenderDevice* device = Render::Device();
    if (!texture || !device) {
        return false;
    }
    if (bound_ != texture || device->CurrentTexture() != texture) {
        device->BindTexture(*texture);
        bound_ = texture;
    }
    return true;
}

void GameField::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!device || !visible_) {
        return;
    }
    bound_ = nullptr;
    device->EnableBlending(true);
    DrawCells();
    DrawSquares();
    DrawEffects();
    DrawInterface();
    device->SetColor(0xFFFFFFFF);
}

void GameField::DrawCells() {
    Render::RenderDevice* device = Render::Device();
    if (!BindOnce(background_)) {
        return;
    }
    const float tileU = 40.0f / float(background_->textureWidth > 0 ? background_->textureWidth : 512);
    const float tileV = 40.0f / float(background_->textureHeight > 0 ? background_->textureHeight : 512);
    const CellLayout& layout = model_.Layout();
    for (int x = 0; x < model_.Columns(); ++x) {
        for (int y = 0; y < model_.Rows(); ++y) {
            if (!layout.Exists(x, y)) {
                continue;
            }
            const int light = model_.lights[x][y];
            if (light <= 0) {
                continue; // edge-on: nothing to see
            }
            // The tile turns in about its vertical axis: its width is the cosine of the angle.
            const float degrees = 90.0f - 0.3529412f * float(light > 255 ? 255 : light);
            const float width = 40.0f * std::cos(degrees * 3.14159265f / 180.0f);
            device->SetColor(WithAlpha(light < 50 ? 5.1f * float(light) : 255.0f));
            const float cx = model_.CellCentreX(x);
            const float cy = model_.CellCentreY(y);
            const float u0 = float(x % kCellTiles) * tileU;
            const float v1 = 1.0f - float(y % kCellTiles) * tileV;
            device->DrawQuadRegion({cx - width / 2, cy - 20, width, 40}, u0, u0 + tileU, v1 - tileV, v1, 0);
        }
    }
}

int GameField::AtlasCellOf(int kind) const {
    const int family = kind & 0xF0;
    if (kind == 0x30) {
        return 23;
    }
    if (kind == 0xD0) {
        return 24;
    }
    if (kind >= 0x50 && kind <= 0x9F) {
        return 25;
    }
    if (family == 0x40) {
        switch (kind & 0x0F) {
        case 0:
            return 16;
        case 1:
            return 17;
        case 2:
            return 18;
        case 3:
            return 19;
        case 8:
            return 20;
        case 9:
            return 21;
        default:
            return 22;
        }
    }
    return -1;
}

void GameField::DrawAtlasCell(int cell, float x, float y, float size) {
    const float u0 = float(cell % kAtlasColumns) * kAtlasCell;
    const float v1 = 1.0f - float(cell / kAtlasColumns) * kAtlasCell;
    Render::Device()->DrawQuadRegion({x, y, size, size}, u0, u0 + kAtlasCell, v1 - kAtlasCell, v1, 0);
}

void GameField::DrawChipFace(int colour, float frame, float x, float y, float size) {
    Core::SheetAnimation* anim = chipAnims_[colour & 0x0F].get();
    if (!anim || !BindOnce(anim->Texture())) {
        return;
    }
    anim->SetFrame(int(frame));
    Render::Device()->DrawQuadRegion({x, y, size, size}, anim->U0(), anim->U1(), anim->V0(), anim->V1(), 0);
}

void GameField::DrawSquares() {
    Render::RenderDevice* device = Render::Device();
    const float ox = float(model_.OriginX());
    const float oy = float(model_.OriginY());
    // Chip faces first, one pass per sheet so each sheet is bound once a frame; then one atlas
    // pass for whole atlas chips, overlays and the selection ring.
    std::array<const Render::PaddedTexture*, 16> sheets{};
    int sheetCount = 0;
    for (const auto& anim : chipAnims_) {
        const Render::PaddedTexture* sheet = anim ? anim->Texture() : nullptr;
        if (sheet &&
            std::find(sheets.begin(), sheets.begin() + sheetCount, sheet) == sheets.begin() + sheetCount) {
            sheets[sheetCount++] = sheet;
        }
    }
    for (int i = 0; i < sheetCount; ++i) {
        for (const SquarePtr& square : model_.Squares()) {
            const auto& anim = chipAnims_[square->kind & 0x0F];
            if (!SquareKind::IsMatchable(square->kind) || !anim || anim->Texture() != sheets[i]) {
                continue;
            }
            const float size = 40.0f * square->scale;
            device->SetColor(WithAlpha(square->alpha));
            DrawChipFace(square->kind, square->animation.frame, ox + square->position.x + (40 - size) / 2,
                         oy + square->position.y + (40 - size) / 2, size);
        }
    }
    if (!BindOnce(atlas_)) {
        return;
    }
    for (const SquarePtr& square : model_.Squares()) {
        const int kind = square->kind;
        const float size = 40.0f * square->scale;
        const float x = ox + square->position.x + (40 - size) / 2;
        const float y = oy + square->position.y + (40 - size) / 2;
        device->SetColor(WithAlpha(square->alpha));
        int cell = AtlasCellOf(kind);
        if (cell < 0 && SquareKind::IsMatchable(kind)) {
            switch (kind & 0xF0) {
            case 0x10:
                cell = 30;
                break;
            case 0x20:
                cell = 31;
                break;
            case 0xA0:
                cell = 32;
                break;
            case 0xB0:
                cell = 33;
                break;
            case 0xC0:
                cell = 34;
                break;
            default:
                break;
            }
        }
        if (cell >= 0) {
            DrawAtlasCell(cell, x, y, size);
        }
        if (square->selected) {
            DrawAtlasCell(35, x, y, size);
        }
    }
}

void GameField::DrawEffects() {
    Render::RenderDevice* device = Render::Device();
    const float ox = float(model_.OriginX());
    const float oy = float(model_.OriginY());
    for (FieldEffect* effect : model_.Effects()) {
        if (auto* destroyer = dynamic_cast<SquareDestroyer*>(effect)) {
            const Square* square = destroyer->GetSquare();
            if (!square) {
                continue;
            }
            device->SetColor(WithAlpha(destroyer->Alpha()));
            const float size = destroyer->Size();
            const float x = ox + square->position.x + (40 - size) / 2;
            const float y = oy + square->position.y + (40 - size) / 2;
            if (SquareKind::IsMatchable(square->kind)) {
                DrawChipFace(destroyer->Colour(), square->animation.frame, x, y, size);
            } else if (BindOnce(atlas_) && AtlasCellOf(square->kind) >= 0) {
                DrawAtlasCell(AtlasCellOf(square->kind), x, y, size);
            }
        } else if (auto* mover = dynamic_cast<BonusMover*>(effect)) {
            if (BindOnce(atlas_)) {
                device->SetColor(0xFFFFFFFF);
                const float size = 40.0f * mover->Scale();
                DrawAtlasCell(AtlasCellOf(mover->GetSquare().kind) >= 0 ? AtlasCellOf(mover->GetSquare().kind)
                                                                        : 16,
                              mover->X() - size / 2, mover->Y() - size / 2, size);
            }
        } else if (auto* trash = dynamic_cast<MusorDestroyer*>(effect)) {
            if (BindOnce(atlas_)) {
                const Square& square = trash->GetSquare();
                device->SetColor(WithAlpha(square.alpha));
                DrawAtlasCell(24, ox + square.position.x, oy + square.position.y, 40);
            }
        } else if (auto* artefact = dynamic_cast<ArtefactMover*>(effect)) {
            if (BindOnce(atlas_)) {
                device->SetColor(0xFFFFFFFF);
                const float size = 40.0f * artefact->Scale();
                DrawAtlasCell(25, artefact->X() - size / 2, artefact->Y() - size / 2, size);
            }
        } else if (auto* score = dynamic_cast<ScoreLevitation*>(effect)) {
            device->SetColor(WithAlpha(score->Alpha()));
            Core::GuiFonts::DrawText("scores", int(score->X()), int(score->CurrentY()), score->Text(),
                                     score->Scale(), 2, true);
            bound_ = nullptr;
        } else if (auto* combo = dynamic_cast<ComboText*>(effect)) {
            device->SetColor(WithAlpha(combo->Alpha()));
            Core::GuiFonts::DrawText("Letter", int(combo->X()), int(combo->Y()), combo->Text(),
                                     combo->Scale(), 2, true);
            bound_ = nullptr;
        } else if (auto* letters = dynamic_cast<LetterText*>(effect)) {
            device->SetColor(0xFFFFFFFF);
            const std::string& text = letters->Text();
            const size_t shown = letters->VisibleLetters();
            scoreText_.assign(text, 0, shown < text.size() ? shown : text.size());
            Core::GuiFonts::DrawText(letters->Font(), int(letters->X()), int(letters->Y()), scoreText_, 1.0f,
                                     2, true);
            scoreTextValue_ = -1;
            bound_ = nullptr;
        }
    }
}

void GameField::DrawInterface() {
    Render::RenderDevice* device = Render::Device();
    device->SetColor(0xFFFFFFFF);
    // Level timer.
    if (BindOnce(timerEmpty_)) {
        device->DrawQuadRegion({278, 8, 519, 22}, 0, 0.5068359375f, 0, 0.6875f, 0);
    }
    const float levelTime = model_.Parameters().levelTime;
    if (timerShown_ && levelTime > 0) {
        const float f = (levelTime - elapsed_) / levelTime;
        if (f >= 0 && f <= 1 && BindOnce(timerTexture_)) {
            float s = kTimerStrip;
            const int tenths = int(clock_ * 10) % 10;
            if (f < 0.1f && model_.Context().levelNotComp && tenths >= 6) {
                s = 0; // the warning strip flashes 0.4 s of every second
            }
            device->DrawQuadRegion({301, 12, kTimerWidth * f, 13}, (kTimerWidth - kTimerWidth * f) / 512.0f,
                                   kTimerWidth / 512.0f, s, s + kTimerStrip, 0);
        }
    }
    // Click-bonus slots with a positive count.
    if (BindOnce(atlas_)) {
        for (const ClickBonusSlot& slot : model_.slots) {
            if (slot.count > 0) {
                DrawAtlasCell(slot.frame + 12, float(slot.x), float(slot.y), 40);
            }
        }
    }
    // Lives.
    if (BindOnce(livesTexture_)) {
        const int lives = model_.lives;
        const float u = livesTexture_->MaxU();
        const float v = livesTexture_->MaxV();
        if (lives > 3) {
            device->DrawQuadRegion({24, 231, 14, 14}, 0, u, 0, v, 0);
        } else {
            for (int i = 0; i < lives; ++i) {
                device->DrawQuadRegion({24.0f + 15.0f * float(i), 231, 14, 14}, 0, u, 0, v, 0);
            }
        }
    }
    if (model_.lives > 3) {
        Core::GuiFonts::DrawText("bonus", 39, 223, "x" + std::to_string(model_.lives), 1.0f, 0);
    }
    // Score and title.
    if (scoreTextValue_ != model_.displayedScore) {
        scoreTextValue_ = model_.displayedScore;
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", scoreTextValue_);
        scoreText_ = digits;
    }
    Core::GuiFonts::DrawText("BigScores", 230, 235, scoreText_, 1.0f, 0);
    if (!title_.empty()) {
        Core::GuiFonts::DrawText("Title", 140, 559, title_, 1.0f, 0);
    }
    bound_ = nullptr;
}

} // namespace Game
