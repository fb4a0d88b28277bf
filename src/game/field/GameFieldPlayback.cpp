// The field's drawing in demo play and in help playback.
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "game/field/GameField.h"
#include "game/field/GameInfoProgress.h"
#include "game/field/GuiFieldScreen.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"

namespace Field {

namespace {

constexpr float kDemoCursorSize = 45;
constexpr float kHelpCursorSize = 64;

} // namespace

void GameField::PlaceMenuButtonForDemo(bool demo) {
    for (Gui::Widget* child : Children()) {
        if (child->Name() != "Menu") {
            continue;
        }
        // Children follow their parent by their relative place, so both move.
        if (demo && !menuMoved_) {
            menuHomeX_ = child->RelX();
            menuHomeY_ = child->RelY();
            child->SetRelative(1000 - absX_, menuHomeY_);
            child->FollowParent();
            menuMoved_ = true;
        } else if (!demo && menuMoved_) {
            child->SetRelative(menuHomeX_, menuHomeY_);
            child->FollowParent();
            menuMoved_ = false;
        }
    }
}

Render::PaddedTexture* GameField::SheetFile::Get() {
    if (!looked) {
        looked = true;
        Resources::ResourceManager* resources = Core::services().resources;
        picture = resources ? resources->KeepSheetFile(path) : nullptr;
    }
    return picture;
}

Render::PaddedTexture* GameField::CursorPicture() {
    return cursorFile_.Get();
}

void GameField::SetHelpPlayback() {
    model_.Context().helpPlayback = true;
    // A lesson scores, spends bonuses and loses hearts: all of it for the field's stand-in
    // player, never for the one whose game is saved.
    if (progress_) {
        PlayFor(model_.StandInInfo());
    }
}

void GameField::SetFieldBackground(const std::string& name) {
    model_.SetBackgroundTexture(name);
}

void GameField::DrawHelpView() {
    Render::RenderDevice* device = Render::Device();
    if (!device || model_.Columns() == 0) {
        return;
    }
    bound_ = nullptr;
    if (loadedBackground_ != model_.BackgroundTexture()) {
        LookUpTextures();
    }
    device->EnableBlending(true);
    device->SetBlendMode(Render::kBlendNormal);
    // The background over the whole screen, full bright: the views show a small part of it.
    if (BindOnce(background_)) {
        device->SetColor(0xFF8C8C8C);
        device->DrawQuadRegion({0, 0, float(Core::kScreenWidth), float(Core::kScreenHeight)}, 0,
                               background_->MaxU(), 0, background_->MaxV(), 0);
    }
    DrawCells();
    DrawFrame();
    DrawSquares();
    // The lesson fades the artefact panel in when its pieces matter.
    DrawArtefactPanel(model_.Help().State().alpha);
    DrawSun();
    DrawGauges();
    DrawEffects();
    if (!OwnedEffects().Empty()) {
        device->PushMatrix();
        device->Translate(float(absX_), float(absY_), 0.0f);
        OwnedEffects().Draw(*device);
        device->PopMatrix();
    }
    DrawHelpCursor();
    device->SetColor(0xFFFFFFFF);
}

void GameField::DrawHelpCursor() {
    Render::PaddedTexture* cursor = CursorPicture();
    if (!BindOnce(cursor)) {
        return;
    }
    Render::RenderDevice* device = Render::Device();
    device->SetBlendMode(Render::kBlendNormal);
    device->SetColor(0xFFFFFFFF);
    const float x = float(model_.OriginX() + model_.Help().State().cursorX);
    const float y = float(model_.OriginY() + model_.Help().State().cursorY);
    device->DrawQuadUV(x, y - kHelpCursorSize, kHelpCursorSize, kHelpCursorSize, cursor->MaxU(),
                       cursor->MaxV());
}

void GameField::DrawDemo() {
    if (!model_.Context().demoPlay) {
        return;
    }
    Render::RenderDevice* device = Render::Device();
    device->SetBlendMode(Render::kBlendNormal);
    Render::PaddedTexture* cursor = CursorPicture();
    const int alpha = int(model_.Demo().State().overlayAlpha);
    if (alpha > 0 && BindOnce(effectTextures_.white)) {
        device->SetColor(uint32_t(alpha) << 24);
        device->DrawQuadUV(0, 0, float(Core::kScreenWidth), float(Core::kScreenHeight),
                           effectTextures_.white->MaxU(), effectTextures_.white->MaxV());
    }
    // The cursor's hot spot is its top left corner.
    if (BindOnce(cursor)) {
        device->SetColor(0xFFFFFFFF);
        device->DrawQuadUV(float(model_.Demo().State().cursorX),
                           float(model_.Demo().State().cursorY) - kDemoCursorSize, kDemoCursorSize,
                           kDemoCursorSize, cursor->MaxU(), cursor->MaxV());
    }
}

} // namespace Field
