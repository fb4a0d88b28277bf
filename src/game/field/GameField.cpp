/*
 * Joins the field's model to the rest of the game: it hands messages and mouse input to the model,
 * gives it sound and particles, and draws its state each frame. Draw works from back to front. The
 * parts that seldom change are kept as a copy of the picture, which is restored while everything
 * it was made from stays equal. Textures are looked up by names the model holds, so a lookup has
 * to follow the loading of a level. The drawing methods share bound_, the last texture bound here,
 * and it must be cleared after any call that may bind another one.
 */
#include "game/field/GameField.h"

#include "core/ControllerManager.h"
#include "core/Random.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "effects/ParticleEffect.h"
#include "game/field/ArtefactPanel.h"
#include "game/field/FieldAppearance.h"
#include "game/field/FieldTexts.h"
#include "game/field/Flights.h"
#include "game/field/GameInfoProgress.h"
#include "game/field/GuiFieldScreen.h"
#include "game/field/PlayScreen.h"
#include "game/field/QuadBatch.h"
#include "game/field/SquareDestroyer.h"
#include "game/field/SquareFall.h"
#include "game/field/SquareKind.h"
#include "game/field/TipMessageBox.h"
#include "game/state/ArtefactData.h"
#include "game/state/GameInfo.h"
#include "gui/GUIManager.h"
#include "gui/InputRouter.h"
#include "gui/MessageQueue.h"
#include "gui/TextResources.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"
#include "resources/SheetAnimation.h"
#include "sound/SoundSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Field {

namespace {

// The panel's parts (bottom left and size, y upwards): the timer's frame and its gauge, the
// hearts of the lives, the lives count after the last heart, the score and the level's title.
constexpr Render::Rect kTimerFrame{278, 8, 519, 22};
constexpr float kTimerLeft = 301;
constexpr float kTimerBottom = 12;
constexpr float kTimerWidth = 473;
constexpr float kTimerHeight = 13;
// The height of one strip in the gauge's texture, as a share of v. The normal strip starts at this
// value and the warning strip at 0.
constexpr float kTimerStrip = 0.40625f;
constexpr float kHeartsLeft = 24;
constexpr float kHeartsBottom = 231;
constexpr float kHeartSize = 14;
constexpr float kHeartStep = 15;
constexpr int kLivesCountY = 223;
// Beyond this many lives one heart stands for them all and the count says how many.
constexpr int kMostHeartsShown = 3;
// The score ends short of the play area, so long scores grow into the panel, never into the
// widest fields or the results shown over them.
constexpr int kScoreRight = PlayScreen::kPlayAreaLeft - 8;
constexpr int kScoreY = 235;
constexpr int kTitleX = 140;
constexpr int kTitleY = 559;
// The sun's energy at full charge and its size before any.
constexpr float kSunEnergyFull = 84;
// An uncharged sun's glow grows from 20 by up to 60, so it reaches 80 and then steps to 84 when
// the sun is charged.
constexpr float kSunEnergyEmpty = 20;
constexpr int kAtlasColumns = 6;
// Cells are 40 pixels in a 256 pixel sheet, so six columns fill 240 pixels and the rest stays
// unused.
constexpr float kAtlasCell = 40.0f / 256.0f;

Core::ControllerManager* SharedControllers() {
    return Core::services().controllers;
}

uint32_t WithAlpha(float alpha) {
    // Clamped before the conversion, since a value outside 0..255 would spill out of the top byte
    // or wrap. The colour part stays white, so the texture keeps its own colours.
    const float a = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    return (uint32_t(a) << 24) | 0x00FFFFFFu;
}

} // namespace

// The field makes a controller manager of its own only when the services offer none. The model is
// given a reference to whichever is used, so ownControllers_ has to be built before model_.
GameField::GameField(std::string name, const pugi::xml_node& element)
    : Widget(name),
      ownControllers_(SharedControllers() ? nullptr : std::make_unique<Core::ControllerManager>()),
      model_(name, SharedControllers() ? *SharedControllers() : *ownControllers_) {
    Init();
    // Placed after Init, which sets the full-screen size, so the element's position is applied to
    // a widget that is already set up.
    Gui::WidgetFile::Place(*this, Gui::WidgetFile::ReadPosition(element));
}

GameField::GameField(std::string name, Core::ControllerManager& controllers)
    : Widget(name), model_(name, controllers) {
    Init();
}

GameField::~GameField() {
    // The model's controllers find the field gone through its link; the screen and the
    // progress go after it.
    model_.SetProgress(nullptr);
    model_.SetScreen(nullptr);
    model_.SetParticles(nullptr);
}

void GameField::Init() {
    SetSize(Core::kScreenWidth, Core::kScreenHeight);
    model_.SetSound(this);
    model_.SetParticles(this);
    // With a player file the field plays for its active profile and reaches the screens;
    // without one (tests, tools) the model keeps its own stand-in profile.
    if (Game::GameInfo* info = Core::services().gameInfo) {
        // The screen must exist before PlayFor, which dereferences screen_ to build the progress.
        screen_ = std::make_unique<GuiFieldScreen>();
        model_.SetScreen(screen_.get());
        PlayFor(*info);
        model_.Tips().LoadTexts();
    }
    // Comes last, so that the observer starts on a model that already has its sound, particles,
    // screen and progress.
    model_.StartObserver();
}

void GameField::PlayFor(Game::GameInfo& info) {
    auto progress = std::make_unique<GameInfoProgress>(model_.Context(), info, *screen_);
    // The model gets the new progress before the old one is destroyed by the move below. In the
    // other order it would hold a dangling pointer for a moment when the player changes.
    model_.SetProgress(progress.get());
    model_.SetGameInfo(&info);
    progress_ = std::move(progress);
}

void GameField::Register(Gui::WidgetFactory& factory) {
    factory.Register("GameField", Gui::WidgetFactory::Of<GameField>());
}

void GameField::LookUpTextures() {
    Resources::ResourceManager* resources = Core::services().resources;
    // Everything is cleared first, so a lookup that stops early or finds nothing leaves null
    // pointers, which BindOnce turns into skipped drawing, and not textures of the previous level.
    background_ = atlas_ = timerTexture_ = timerEmpty_ = livesTexture_ = nullptr;
    scopeTexture_ = sunTexture_ = energyTexture_ = glowTexture_ = nullptr;
    // Noted even when there is no resource manager; otherwise Draw would see a difference and
    // repeat the lookup every frame.
    loadedBackground_ = model_.BackgroundTexture();
    for (auto& anim : chipAnims_) {
        anim.reset();
    }
    namedTextures_.clear();
    LookUpEffectTextures();
    if (!resources) {
        return;
    }
    // The name's first character is dropped for the lookup. An empty name is handled apart because
    // substr(1) on an empty string throws.
    background_ = resources->FindTexture2D(loadedBackground_.empty() ? "" : loadedBackground_.substr(1));
    atlas_ = resources->FindTexture2D("squares_texture");
    timerTexture_ = resources->FindTexture2D("timer_texture");
    timerEmpty_ = resources->FindTexture2D("timer_empty");
    livesTexture_ = resources->FindTexture2D("lives");
    scopeTexture_ =
        resources->FindTexture2D(model_.ScopeTexture().empty() ? "" : model_.ScopeTexture().substr(1));
    sunTexture_ = resources->FindTexture2D("SunBorder");
    energyTexture_ = resources->FindTexture2D("Energy");
    glowTexture_ = resources->FindTexture2D("Energy2");
    for (int colour = 0; colour < int(chipAnims_.size()); ++colour) {
        if (const Resources::SheetAnimation* sheet =
                resources->FindAnimation("ChipAnim" + std::to_string(colour))) {
            // The field keeps its own copy of the sheet, because DrawChipFace changes the current
            // frame on it for each chip.
            chipAnims_[colour] = std::make_unique<Resources::SheetAnimation>(*sheet);
        }
    }
}

bool GameField::LoadCurrentLevel(const std::string& path) {
    if (!model_.LoadLevel(path)) {
        return false;
    }
    // Reads the background and scope names from the model, so it runs only after the level has
    // loaded. A failed load returns before any texture is touched.
    LookUpTextures();
    model_.FillField();
    return true;
}

void GameField::AcceptMessage(const Gui::Message& message) {
    // The model goes first: the button is then placed by the demoPlay flag as it stands after the
    // message was handled.
    model_.AcceptMessage(message);
    if (message.Is("RunDemo") || message.Is("StopDemo")) {
        PlaceMenuButtonForDemo(model_.Context().demoPlay);
    }
}

Gui::Message GameField::QueryState(const Gui::Message& message) {
    if (message.Is("GoalCardOpen")) {
        return Gui::Message("GoalCardOpen", model_.Tips().GoalCardShowing() ? "1" : "0");
    }
    return Gui::Widget::QueryState(message);
}

void GameField::Reset() {
    model_.Reset();
}

bool GameField::MouseDown(const Core::Point& point) {
    if (!visible_) {
        return false;
    }
    // Checked before the tip box and the model, so a click during a demo reaches neither.
    if (model_.Context().demoPlay) {
        // The player's own mouse never plays in a demo; a click tells the screen to end it.
        Gui::messageQueue().Post(Gui::Message(Name(), "press"));
        return true;
    }
    // The tip box lies over the field, so it gets the press first, and a press it takes never
    // reaches the chips below.
    if (TipBoxMouseDown(point)) {
        return true;
    }
    return model_.MouseDown(point.x, point.y, HeldButtons().right);
}

Gui::InputRouter::Buttons GameField::HeldButtons() const {
    Gui::InputRouter* router = Core::services().router;
    // Without a router this reports default buttons, so the mouse methods need no check of their
    // own.
    return router ? router->HeldButtons() : Gui::InputRouter::Buttons();
}

void GameField::MouseUp(const Core::Point& point) {
    if (model_.Context().demoPlay) {
        return;
    }
    // Unlike a press, a release goes to both the tip box and the model, so neither is left waiting
    // for the end of a press it took.
    TipBoxMouseUp(point);
    model_.MouseUp(point.x, point.y);
}

void GameField::MouseMove(const Core::Point& point) {
    if (model_.Context().demoPlay) {
        return;
    }
    if (screen_ && screen_->TipBox()) {
        screen_->TipBox()->MouseMove(point);
    }
    model_.MouseMove(point.x, point.y, HeldButtons().held);
}

// ---- Sound ----

void GameField::PlaySample(const std::string& name) {
    // Without a sound system this and the other sound methods below do nothing.
    if (Sound::SoundSystem* sound = Core::services().sound) {
        sound->PlaySample(name);
    }
}

void GameField::PlaySampleAtSpeed(const std::string& name, float speed) {
    if (Sound::SoundSystem* sound = Core::services().sound) {
        sound->PlaySamplePitched(name, speed);
    }
}

void GameField::FadeInTrack(const std::string& track, float fade) {
    if (Sound::SoundSystem* sound = Core::services().sound) {
        sound->FadeInTrack(track, fade, true);
    }
}

void GameField::FadeOutTrack(const std::string& track, float fade) {
    if (Sound::SoundSystem* sound = Core::services().sound) {
        sound->FadeOutTrack(track, fade);
    }
}

void GameField::StopTrack(const std::string& track) {
    if (Sound::SoundSystem* sound = Core::services().sound) {
        sound->StopTrack(track);
    }
}

void GameField::PlayTrack(const std::string& track, float fade) {
    if (Sound::SoundSystem* sound = Core::services().sound) {
        // The tagged tracks fade out while the new one fades in over the same time. The fade-out
        // is asked for first, so it is not issued on top of the new track's own start.
        sound->FadeOutTagTracks("Music", fade);
        sound->FadeInTrack(track, fade, true);
    }
}

// ---- Particle effects ----

ParticleLink GameField::Start(const std::string& name, float x, float y) {
    Effects::ParticleEffect* effect = AddEffect(name);
    if (!effect) {
        return ParticleLink();
    }
    // Callers give screen positions, while an effect's position is relative to this widget, so the
    // widget's absolute place is taken off here and in Move.
    effect->posX = x - float(absX_);
    effect->posY = y - float(absY_);
    effect->Reset();
    return effect->Link();
}

void GameField::Move(const ParticleLink& effect, float x, float y) {
    // Both tests are needed: a link can be empty, as Start returns it when no effect could be
    // added, and a filled link can hold a null pointer.
    if (effect && *effect) {
        (*effect)->posX = x - float(absX_);
        (*effect)->posY = y - float(absY_);
    }
}

void GameField::Stop(const std::string& name) {
    for (size_t i = 0; i < effects_.Size(); ++i) {
        // Stops all effects with this name, wherever they were started. To end a single one,
        // StopParticles takes the link that Start returned.
        if (effects_.At(i)->Name() == name) {
            effects_.At(i)->Stop();
        }
    }
}

void StopParticles(const ParticleLink& effect) {
    if (effect && *effect) {
        (*effect)->Stop();
    }
}

// ---- Drawing ----

bool GameField::BindOnce(Render::PaddedTexture* texture) {
    Render::RenderDevice* device = Render::Device();
    if (!texture || !device) {
        return false;
    }
    // Both tests matter. Comparing with the device notices a texture bound elsewhere, and a
    // cleared bound_ forces a fresh bind even when the device seems to agree.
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
    // Other widgets have drawn since the last frame, so nothing is assumed to be bound still.
    bound_ = nullptr;
    if (loadedBackground_ != model_.BackgroundTexture()) {
        LookUpTextures(); // a new level was loaded
    }
    device->EnableBlending(true);
    // Tells whether the artefact panel is already in the still picture; if not, it is drawn
    // further down, and so it appears once per frame either way.
    const bool panelDrawn = DrawStillPicture();
    DrawRimEffects();
    DrawSquares();
    DrawTipArrows();
    DrawTargetPreview();
    // The panel and the sun never overlap; the sun goes after the panel's own picture, next to
    // the effects and the interface that share its texture.
    if (!panelDrawn) {
        DrawArtefactPanel();
    }
    DrawSun();
    DrawEffects();
    DrawInterface();
    DrawArtefactAssembly();
    DrawTipBox();
    DrawCursorCaption();
    DrawDemo();
    // Returns the device to opaque white, so the tint of the last thing drawn does not carry over
    // to whatever is drawn next.
    device->SetColor(0xFFFFFFFF);
}

void GameField::DrawBackdrop() {
    // The country's picture, dimmed, behind everything; the cells show it at full light.
    if (model_.Columns() == 0 || !BindOnce(background_)) {
        return;
    }
    // 0x5A is 90 of 255, about 35 percent light. The alpha is full, which the kept copy relies on:
    // nothing beneath may show through.
    Render::Device()->SetColor(0xFF5A5A5A);
    Render::Device()->DrawQuadRegion({0, 0, float(Core::kScreenWidth), float(Core::kScreenHeight)}, 0,
                                     background_->MaxU(), 0, background_->MaxV(), 0);
}

bool GameField::StillPicture::operator==(const StillPicture& o) const {
    // Anything that changes the look of the still picture has to be compared here and filled in by
    // DrawStillPicture, or an outdated copy stays on the screen. Handles are compared besides the
    // pointers, so a texture created again inside the same object counts as a change.
    return background == o.background && backgroundHandle == o.backgroundHandle && scope == o.scope &&
           scopeHandle == o.scopeHandle && withCells == o.withCells && origin == o.origin &&
           level == o.level && world == o.world && projection == o.projection && view == o.view &&
           layout == o.layout && lights == o.lights && withPanel == o.withPanel && artefact == o.artefact &&
           panelHandle == o.panelHandle && piecesUploaded == o.piecesUploaded && pieces == o.pieces;
}

const Game::Artefact* GameField::PanelClearOfField() {
    // Only what the field draws between its frame and the panel could lie over the panel: the
    // chips and the lights round the frame, all within a cell of the field's columns.
    constexpr float kClearance = 40;
    // The field has to start at least 40 to the right of the panel's right edge. Any closer, null
    // is returned and the panel is drawn later, over the chips.
    if (!model_.GetDisplay().artefactPanelDrawn ||
        float(model_.OriginX()) < ArtefactPanel::kLeft + ArtefactPanel::kSize + kClearance) {
        return nullptr;
    }
    return PanelArtefact();
}

bool GameField::DrawStillPicture() {
    Render::RenderDevice* device = Render::Device();
    // Must come before the comparison below, which copies frameLevel_ and frameOrigin_ into the
    // description of this frame.
    UpdateFrameShape();
    // Without an opaque backdrop whatever lies beneath would show through: draw as it comes.
    const bool keepable = model_.Columns() > 0 && background_;
    // Decorations belong between the backdrop and the cells. With decorations present the copy
    // therefore holds the backdrop alone, and the cells and frame are drawn anew each frame.
    const bool withCells = !HasDecorations();
    const Game::Artefact* artefact = keepable && withCells ? PanelClearOfField() : nullptr;
    const bool withPanel = artefact != nullptr;
    bool restored = false;
    if (keepable) {
        // Filled in place each frame and swapped with still_ when a new copy is kept, so still_
        // holds the description of that copy.
        StillPicture& now = stillNow_;
        now.background = background_;
        now.backgroundHandle = background_->handle;
        now.scope = scopeTexture_;
        now.scopeHandle = scopeTexture_ ? scopeTexture_->handle : 0;
        now.withCells = withCells;
        now.level = frameLevel_;
        now.origin = frameOrigin_;
        now.layout = model_.Layout();
        now.lights = model_.GetDisplay().lights;
        now.world = device->Transform(Render::kWorld);
        now.projection = device->Transform(Render::kProjection);
        now.view = device->Transform(0);
        now.withPanel = withPanel;
        now.artefact = artefact;
        now.panelHandle = artefact && artefact->Full() ? artefact->Full()->handle : 0;
        now.piecesUploaded = artefact && artefact->PiecesUploaded();
        now.pieces.assign(model_.ArtefactPieces().begin(), model_.ArtefactPieces().end());
        // Restore is tried only when the descriptions match. If it fails, the picture is drawn
        // again below just as after a change.
        restored = now == still_ && stillCopy_.Restore(*device);
    }
    if (restored) {
        bound_ = nullptr; // the copy binds nothing, but what was bound before may have changed
    } else {
        DrawBackdrop();
        if (withCells) {
            DrawCells();
            DrawFrame();
        }
        if (withPanel) {
            DrawArtefactPanel();
        }
        // The copy is taken here, before decorations, chips and effects are drawn, as they would
        // otherwise be frozen into it. still_ changes only when Keep succeeds, so it is never
        // swapped for a description without a copy.
        if (stillCopy_.Keep(*device, keepable)) {
            std::swap(still_, stillNow_);
        }
    }
    if (!withCells) {
        DrawDecorations();
        DrawCells();
        DrawFrame();
    }
    return withPanel;
}

void GameField::UpdateFrameShape() {
    // Packs both coordinates into one number: an origin of 300, 80 becomes 3000080. Two origins
    // stay distinct as long as y lies within 0..9999.
    const int origin = model_.OriginX() * 10000 + model_.OriginY();
    if (frameLevel_ != model_.Context().levelName || frameOrigin_ != origin) {
        frameLevel_ = model_.Context().levelName;
        frameOrigin_ = origin;
        // The frame and the contour are built from the same layout and origin and must be rebuilt
        // together, or the light on the rim would leave the frame.
        frame_.Build(model_.Layout(), model_.Columns(), model_.Rows(), float(model_.OriginX()),
                     float(model_.OriginY()));
        contour_.Build(model_.Layout(), model_.Columns(), model_.Rows(), float(model_.OriginX()),
                       float(model_.OriginY()));
    }
}

void GameField::DrawFrame() {
    UpdateFrameShape();
    if (!BindOnce(scopeTexture_)) {
        return;
    }
    Render::RenderDevice* device = Render::Device();
    for (const FieldFrame::Piece& piece : frame_.Pieces()) {
        // Each piece takes the light of the cell it belongs to, so the frame appears and vanishes
        // along with its cells.
        const int light = model_.GetDisplay().lights[piece.cellX][piece.cellY];
        if (light <= 0) {
            continue;
        }
        device->SetColor(WithAlpha(float(light > 255 ? 255 : light)));
        // A piece's coordinates are shares of the picture, which may fill only part of the padded
        // texture; MaxU and MaxV scale them to the part in use.
        device->DrawQuadRegion(piece.rect, piece.u0 * scopeTexture_->MaxU(), piece.u1 * scopeTexture_->MaxU(),
                               piece.v0 * scopeTexture_->MaxV(), piece.v1 * scopeTexture_->MaxV(), 0);
    }
}

void GameField::DrawSun() {
    // The sun at its anchor, its energy glowing inside and growing as it charges.
    Render::RenderDevice* device = Render::Device();
    const float cx = float(model_.GetSun().CentreX());
    const float cy = float(model_.GetSun().CentreY());
    const float sunSize = float(PlayScreen::kSunSize);
    if (BindOnce(energyTexture_)) {
        const float energy = std::clamp(model_.GetSun().displayedEnergy, 0.0f, 1.0f);
        // Half charged and at scale 1, the glow is 20 + 60 * 0.5 = 50 wide with an alpha of 187.5.
        // The energy is clamped above, so a value beyond 1 cannot outgrow the charged size.
        const float size = (model_.GetSun().charged ? kSunEnergyFull : kSunEnergyEmpty + 60.0f * energy) *
                           model_.GetSun().scale;
        device->SetColor(WithAlpha(model_.GetSun().charged ? 255.0f : 120.0f + 135.0f * energy));
        device->DrawQuadRegion({cx - size / 2, cy - size / 2, size, size}, 0, energyTexture_->MaxU(), 0,
                               energyTexture_->MaxV(), 0);
    }
    if (model_.GetSun().hoverGlow > 0 && BindOnce(glowTexture_)) {
        device->SetBlendMode(Render::kBlendAdditive);
        device->SetColor(WithAlpha(model_.GetSun().hoverGlow));
        device->DrawQuadRegion({cx - sunSize / 2, cy - sunSize / 2, sunSize, sunSize}, 0,
                               glowTexture_->MaxU(), 0, glowTexture_->MaxV(), 0);
        // Put back at once, since the sun's border and all that follows need normal blending.
        device->SetBlendMode(Render::kBlendNormal);
    }
    // The border goes last, so it covers the edges of the energy and the hover glow. The scale
    // applies to it and the energy but not to the glow.
    if (BindOnce(sunTexture_)) {
        const float size = sunSize * model_.GetSun().scale;
        device->SetColor(0xFFFFFFFF);
        device->DrawQuadRegion({cx - size / 2, cy - size / 2, size, size}, 0, sunTexture_->MaxU(), 0,
                               sunTexture_->MaxV(), 0);
    }
}

void GameField::DrawCells() {
    Render::RenderDevice* device = Render::Device();
    if (!BindOnce(background_)) {
        return;
    }
    // The share of the texture one 40 pixel cell covers. An unknown size counts as 512, which also
    // avoids a division by zero.
    const float tileU = 40.0f / float(background_->textureWidth > 0 ? background_->textureWidth : 512);
    const float tileV = 40.0f / float(background_->textureHeight > 0 ? background_->textureHeight : 512);
    const CellLayout& layout = model_.Layout();
    for (int x = 0; x < model_.Columns(); ++x) {
        for (int y = 0; y < model_.Rows(); ++y) {
            if (!layout.Exists(x, y)) {
                continue;
            }
            const int light = model_.GetDisplay().lights[x][y];
            if (light <= 0) {
                continue; // edge-on: nothing to see
            }
            // The tile turns in about its vertical axis: its width is the cosine of the angle.
            const float degrees = 90.0f - 0.3529412f * float(light > 255 ? 255 : light);
            // Light 255 gives 0 degrees and the full width of 40; light 85 gives 60 degrees and a
            // width of 20.
            const float width = 40.0f * std::cos(degrees * 3.14159265f / 180.0f);
            // Below 50 the tile also fades: light 25 gives an alpha of 127.5, and at 50 the ramp
            // reaches 255 without a jump.
            device->SetColor(WithAlpha(light < 50 ? 5.1f * float(light) : 255.0f));
            const float cx = model_.CellCentreX(x);
            const float cy = model_.CellCentreY(y);
            // Neighbouring cells take neighbouring pieces of the picture, starting over after
            // kCellTiles cells. Across, u grows with x; upwards, v falls from 1, so row 0 takes
            // the band that ends at v = 1.
            const float u0 = float(x % kCellTiles) * tileU;
            const float v1 = 1.0f - float(y % kCellTiles) * tileV;
            device->DrawQuadRegion({cx - width / 2, cy - 20, width, 40}, u0, u0 + tileU, v1 - tileV, v1, 0);
        }
    }
}

// Gives the atlas cell for kinds drawn whole from the atlas, for example 20 for 0x48. It returns
// -1 for the others, which DrawSquares takes as a sign to look for an overlay, so callers must
// test the result before drawing.
int GameField::AtlasCellOf(int kind) const {
    const int family = kind & 0xF0;
    if (kind == 0x30) {
        return 23;
    }
    if (kind == 0xD0) {
        return 24;
    }
    // Five families, 0x50 to 0x9F, share one picture, so the pieces on the field look alike
    // whichever kind they are.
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
    // Cells count from the top left, row by row, while v runs upwards. Cell 25 is column 1 of row
    // 4, so u starts at 0.15625 and v ends at 0.375. The caller has to bind the atlas and set the
    // colour first.
    const float u0 = float(cell % kAtlasColumns) * kAtlasCell;
    const float v1 = 1.0f - float(cell / kAtlasColumns) * kAtlasCell;
    Render::Device()->DrawQuadRegion({x, y, size, size}, u0, u0 + kAtlasCell, v1 - kAtlasCell, v1, 0);
}

void GameField::DrawChipFace(int colour, float frame, float x, float y, float size, float radians) {
    // Only the low four bits pick the sheet, so callers may pass a whole kind instead of a bare
    // colour, as DrawSquares does.
    Resources::SheetAnimation* anim = chipAnims_[colour & 0x0F].get();
    if (!anim || !BindOnce(anim->Texture())) {
        return;
    }
    // Chips of one colour share this object, so the frame has to be set right before each draw.
    // The fraction is cut off: 3.9 shows frame 3.
    anim->SetFrame(int(frame));
    Render::RenderDevice* device = Render::Device();
    // An upright chip needs no rotation and is drawn directly; only turning ones go through a
    // batch.
    if (radians == 0) {
        device->DrawQuadRegion({x, y, size, size}, anim->U0(), anim->U1(), anim->V0(), anim->V1(), 0);
        return;
    }
    QuadBatch batch(*device);
    // The batch wants the centre and half sizes where this method is given a corner and a full
    // size. It also takes the colour as an argument, so the one set on the device is handed on.
    batch.Add(x + size / 2, y + size / 2, size / 2, size / 2, radians, anim->U0(), anim->U1(), anim->V0(),
              anim->V1(), device->GetColor());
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
            // Several colours may lie on one sheet, so a sheet is listed once. A duplicate would
            // draw its chips twice, which would show on half-transparent ones.
            sheets[sheetCount++] = sheet;
        }
    }
    for (int i = 0; i < sheetCount; ++i) {
        for (const SquarePtr& square : model_.Squares()) {
            const auto& anim = chipAnims_[square->kind & 0x0F];
            // Chips of other sheets wait for their own pass, and kinds that cannot be matched are
            // left to the atlas pass below.
            if (!SquareKind::IsMatchable(square->kind) || !anim || anim->Texture() != sheets[i]) {
                continue;
            }
            const float size = 40.0f * square->scale;
            device->SetColor(WithAlpha(square->alpha));
            // Half of the size lost to scaling is added to the corner, so a chip shrinks about its
            // centre: at scale 0.5 it is 20 wide and moves in by 10.
            DrawChipFace(square->kind, square->animation.frame, ox + square->position.x + (40 - size) / 2,
                         oy + square->position.y + (40 - size) / 2, size);
        }
    }
    if (!BindOnce(atlas_)) {
        return;
    }
    for (const SquarePtr& square : model_.Squares()) {
        const int kind = square->kind;
        const float size = 40.0f * PickupScale(*square);
        const float x = ox + square->position.x + (40 - size) / 2;
        const float y = oy + square->position.y + (40 - size) / 2;
        device->SetColor(WithAlpha(square->alpha));
        int cell = AtlasCellOf(kind);
        // A matchable chip already has its face from the first pass; the high four bits choose an
        // overlay on top. A matchable 0x23 shows the face of colour 3 under cell 31, while a
        // family not listed here gets no overlay.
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
            // Drawn after the chip's own cell and at the same size, so the ring lies over the chip
            // and follows its scaling.
            DrawAtlasCell(35, x, y, size);
        }
    }
}

void GameField::DrawEffects() {
    const float ox = float(model_.OriginX());
    const float oy = float(model_.OriginY());
    // Three passes by draw layer, each in list order.
    for (int layer = 1; layer <= 3; ++layer) {
        for (FieldEffect* effect : model_.Effects()) {
            // Only layers 1 to 3 are drawn here. Layer 0 goes out earlier through DrawRimEffects,
            // beneath the chips, and an effect with a different number would not appear at all.
            if (effect->DrawLayer() == layer) {
                DrawEffect(*effect, ox, oy);
            }
        }
    }
}

void GameField::DrawRimEffects() {
    // Layer 0: effects the field places itself, here the light running along the rim.
    for (FieldEffect* effect : model_.Effects()) {
        if (effect->DrawLayer() == 0) {
            DrawFieldEffect(*effect);
        }
    }
}

void GameField::DrawEffect(FieldEffect& fieldEffect, float ox, float oy) {
    Render::RenderDevice* device = Render::Device();
    FieldEffect* effect = &fieldEffect;
    // DrawFieldEffect gets the first try and returns true for what it has drawn. The rest is told
    // apart by type below, so a new effect class needs a branch in one of the two places or it
    // stays invisible.
    if (DrawFieldEffect(fieldEffect)) {
        return;
    }
    {
        if (auto* destroyer = dynamic_cast<SquareDestroyer*>(effect)) {
            const Square* square = destroyer->GetSquare();
            // A destroyer can be without a square, and there is then nothing to place or draw.
            if (!square) {
                return;
            }
            device->SetColor(WithAlpha(destroyer->Alpha()));
            const float size = destroyer->Size();
            const float x = ox + square->position.x + (40 - size) / 2;
            const float y = oy + square->position.y + (40 - size) / 2;
            if (SquareKind::IsMatchable(square->kind)) {
                // A flying chip turns as it goes.
                DrawChipFace(destroyer->Colour(), square->animation.frame, x, y, size,
                             destroyer->Angle() * 0.017453292f);
            } else if (BindOnce(atlas_) && AtlasCellOf(square->kind) >= 0) {
                DrawAtlasCell(AtlasCellOf(square->kind), x, y, size);
            }
        } else if (auto* mover = dynamic_cast<BonusMover*>(effect)) {
            if (BindOnce(atlas_)) {
                device->SetColor(0xFFFFFFFF);
                const float size = 40.0f * mover->Scale();
                // A kind without an atlas cell falls back to cell 16, since -1 would give
                // coordinates outside the sheet. The mover's position is a centre in screen
                // coordinates, so half the size is taken off and the field's origin is not added,
                // unlike for the destroyers.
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
            Gui::GuiFonts::DrawText("scores", int(score->X()), int(score->CurrentY()), score->Text(),
                                    score->Scale(), 2, true);
            // Drawing text may bind the font's texture, so the remembered binding no longer
            // counts. The same holds after each text below.
            bound_ = nullptr;
        } else if (auto* combo = dynamic_cast<ComboText*>(effect)) {
            device->SetColor(WithAlpha(combo->Alpha()));
            Gui::GuiFonts::DrawText("Letter", int(combo->X()), int(combo->Y()), combo->Text(), combo->Scale(),
                                    2, true);
            bound_ = nullptr;
        } else if (auto* letters = dynamic_cast<LetterText*>(effect)) {
            device->SetColor(0xFFFFFFFF);
            const std::string& text = letters->Text();
            const size_t shown = letters->VisibleLetters();
            // Borrows the score's string as a buffer for the letters shown so far, never more than
            // the text has.
            scoreText_.assign(text, 0, shown < text.size() ? shown : text.size());
            Gui::GuiFonts::DrawText(letters->Font(), int(letters->X()), int(letters->Y()), scoreText_, 1.0f,
                                    2, true);
            // scoreText_ no longer holds the score, so its cached value is spoiled and
            // DrawInterface writes the digits again later in the same frame.
            scoreTextValue_ = -1;
            bound_ = nullptr;
        }
    }
}

// The timer, the click-bonus slots and the hearts: play and the help views both show them.
void GameField::DrawGauges() {
    Render::RenderDevice* device = Render::Device();
    device->SetColor(0xFFFFFFFF);
    // Level timer.
    if (BindOnce(timerEmpty_)) {
        // The shares are 519 / 1024 and 22 / 32, matching the frame's drawn size in a texture of
        // 1024 by 32.
        device->DrawQuadRegion(kTimerFrame, 0, 0.5068359375f, 0, 0.6875f, 0);
    }
    const float levelTime = model_.Parameters().levelTime;
    if (model_.GetDisplay().timerVisible && levelTime > 0) {
        // While the gauge fills, its separate elapsed time is shown, so the fill at the start of a
        // level does not depend on the level's clock.
        const float shown = model_.GetDisplay().timerFilling ? model_.GetDisplay().timerShownElapsed
                                                             : model_.GetClock().elapsed;
        const float f = (levelTime - shown) / levelTime;
        // The share of time left, 0.75 when 30 of 120 seconds are shown as gone. Once the time is
        // overrun it turns negative and no bar is drawn.
        if (f >= 0 && f <= 1 && BindOnce(timerTexture_)) {
            float s = kTimerStrip;
            const int tenths = int(model_.GetClock().observerTime * 10) % 10;
            if (f < 0.1f && model_.Context().levelNotComp && tenths >= 6) {
                s = 0; // the warning strip flashes 0.4 s of every second
            }
            // The bar shrinks from the right while its picture slides along, so the picture's
            // right end stays at the bar's tip. At f = 0.75 the bar is 354.75 wide and u starts at
            // 118.25 / 512.
            device->DrawQuadRegion({kTimerLeft, kTimerBottom, kTimerWidth * f, kTimerHeight},
                                   (kTimerWidth - kTimerWidth * f) / 512.0f, kTimerWidth / 512.0f, s,
                                   s + kTimerStrip, 0);
        }
    }
    // Click-bonus slots with a positive count, under their hover and armed glows.
    DrawSlotGlows();
    // The glows may have bound a texture of their own, so the atlas is asked for again.
    if (BindOnce(atlas_)) {
        for (const ClickBonusSlot& slot : model_.GetSelection().slots) {
            if (slot.count > 0) {
                // A slot's frame number lies 12 below its atlas cell: frame 4 is cell 16.
                DrawAtlasCell(slot.frame + 12, float(slot.x), float(slot.y), float(ClickBonusSlot::kSize));
            }
        }
    }
    // Lives: a heart each, or one heart past three, and always the count after the last heart so
    // the number reads at a glance.
    const int lives = model_.GetScoring().lives;
    // The lower bound keeps a negative count from moving the text left of the first heart. With
    // three lives the count stands at x = 69; with five there is one heart and "x5" at 39.
    const int hearts = lives > kMostHeartsShown ? 1 : std::max(lives, 0);
    if (BindOnce(livesTexture_)) {
        const float u = livesTexture_->MaxU();
        const float v = livesTexture_->MaxV();
        for (int i = 0; i < hearts; ++i) {
            device->DrawQuadRegion(
                {kHeartsLeft + kHeartStep * float(i), kHeartsBottom, kHeartSize, kHeartSize}, 0, u, 0, v, 0);
        }
    }
    // The string is built only when the number changes, not in every frame.
    if (livesTextValue_ != lives) {
        livesTextValue_ = lives;
        livesText_ = "x" + std::to_string(lives);
    }
    Gui::GuiFonts::DrawText("bonus", int(kHeartsLeft + kHeartStep * float(hearts)), kLivesCountY, livesText_,
                            1.0f, 0);
    bound_ = nullptr;
}

void GameField::DrawInterface() {
    DrawGauges();
    // Score and title.
    if (scoreTextValue_ != model_.GetScoring().displayedScore) {
        scoreTextValue_ = model_.GetScoring().displayedScore;
        // Room enough for any 32-bit value: the longest, with its minus sign, takes 11 characters
        // and the closing zero.
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", scoreTextValue_);
        scoreText_ = digits;
    }
    Gui::GuiFonts::DrawText("BigScores", kScoreRight, kScoreY, scoreText_, 1.0f, 1);
    if (!model_.GetDisplay().levelTitle.empty()) {
        Gui::GuiFonts::DrawText("Title", kTitleX, kTitleY, model_.GetDisplay().levelTitle, 1.0f, 0);
    }
    bound_ = nullptr;
}

} // namespace Field
