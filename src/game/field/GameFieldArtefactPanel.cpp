// The artefact panel: the country's artefact as a faint picture with the pieces collected so
// far over it, and, when the country is completed, the pieces gathering into the whole picture.
#include "game/field/ArtefactPanel.h"
#include "game/field/GameField.h"
#include "game/field/SquareKind.h"
#include "game/state/ArtefactData.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>

namespace Field {

namespace {

// The clamp comes before the cast because converting a negative or too large float to an unsigned
// integer is undefined. The fraction is cut off: 127.5 becomes 127 and gives 0x7FFFFFFF.
uint32_t WhiteWithAlpha(float alpha) {
    return uint32_t(std::clamp(alpha, 0.0f, 255.0f)) << 24 | 0x00FFFFFFu;
}

} // namespace

// Null means the stage has no artefact, and both drawing methods then return at once. A non-null
// artefact may still lack its pictures, so callers test the whole picture and the piece textures
// themselves.
Game::Artefact* GameField::PanelArtefact() {
    Game::Artefact* artefact = ArtefactPanel::CountryArtefact(model_.Context().stage);
    // Asked for once a level: the shield gives the pictures back after a country, and a
    // picture that cannot be read must not be read again every frame.
    if (artefact && panelUploadedFor_ != model_.Context().levelName) {
        // Stored before the uploads, so that a failed one also counts as asked for and waits for
        // the level name to change. The two checks below leave pictures that are still loaded
        // alone.
        panelUploadedFor_ = model_.Context().levelName;
        if (!artefact->Full()) {
            artefact->UploadFull();
        }
        if (!artefact->PiecesUploaded()) {
            artefact->UploadPieces();
        }
    }
    return artefact;
}

// Shared by the panel, which passes way 0, and by the assembly, which passes its running value, so
// one calculation places a piece in both.
void GameField::DrawArtefactPiece(Game::Artefact& artefact, int piece, float way, uint32_t argb) {
    Render::PaddedTexture* picture = artefact.PieceTexture(piece);
    if (!picture || piece < 0 || piece >= int(artefact.Pieces().size())) {
        return;
    }
    const ArtefactPanel::Rect r = ArtefactPanel::AssembledPieceRect(
        artefact.Pieces()[size_t(piece)], way, model_.GetDisplay().assemblyX, model_.GetDisplay().assemblyY,
        model_.GetDisplay().panelLeft, model_.GetDisplay().panelTop);
    Render::RenderDevice* device = Render::Device();
    device->SetColor(argb);
    device->BindTexture(*picture);
    device->DrawQuadUV(r.x, r.y, r.w, r.h, picture->MaxU(), picture->MaxV());
}

// The faint whole picture goes down first, so the collected pieces cover it. Opacity scales both:
// at 0.5 a piece gets alpha 127.
void GameField::DrawArtefactPanel(float opacity) {
    if (!model_.GetDisplay().artefactPanelDrawn || model_.Columns() == 0 || opacity <= 0) {
        return;
    }
    Game::Artefact* artefact = PanelArtefact();
    if (!artefact) {
        return;
    }
    Render::RenderDevice* device = Render::Device();
    if (Render::PaddedTexture* whole = artefact->Full()) {
        device->SetColor(WhiteWithAlpha(ArtefactPanel::kGhostAlpha * opacity));
        device->BindTexture(*whole);
        device->DrawQuadUV(model_.GetDisplay().panelLeft, model_.GetDisplay().panelTop - ArtefactPanel::kSize,
                           ArtefactPanel::kSize, ArtefactPanel::kSize, whole->MaxU(), whole->MaxV());
    }
    for (int piece : model_.ArtefactPieces()) {
        DrawArtefactPiece(*artefact, piece, 0, WhiteWithAlpha(255 * opacity));
    }
    // The textures above were bound on the device directly, so the remembered one is out of date.
    // Without this reset BindOnce could skip a bind that is needed.
    bound_ = nullptr;
    device->SetColor(0xFFFFFFFF);
}

// Draws only while the panel is not drawn, the reverse of DrawArtefactPanel's test, so the two
// exclude each other.
void GameField::DrawArtefactAssembly() {
    if (model_.GetDisplay().artefactPanelDrawn || model_.Columns() == 0) {
        return;
    }
    Game::Artefact* artefact = PanelArtefact();
    if (!artefact) {
        return;
    }
    for (int piece : model_.ArtefactPieces()) {
        DrawArtefactPiece(*artefact, piece, model_.GetDisplay().assembly, 0xFFFFFFFF);
    }
    Render::RenderDevice* device = Render::Device();
    // The whole picture comes after the pieces and fades in over them, centred on the assembly
    // point.
    if (Render::PaddedTexture* whole = artefact->Full(); whole && model_.GetDisplay().assemblyAlpha > 0) {
        const float half = ArtefactPanel::kPictureSize / 2;
        device->SetColor(WhiteWithAlpha(model_.GetDisplay().assemblyAlpha));
        device->BindTexture(*whole);
        device->DrawQuadUV(model_.GetDisplay().assemblyX - half, model_.GetDisplay().assemblyY - half,
                           ArtefactPanel::kPictureSize, ArtefactPanel::kPictureSize, whole->MaxU(),
                           whole->MaxV());
    }
    bound_ = nullptr;
    device->SetColor(0xFFFFFFFF);
}

} // namespace Field
