/*
 * Computes where artefact pieces stand on the play screen. Piece coordinates count downwards from
 * the picture's top-left corner and are turned into rectangles with y upwards; the other
 * placements all go through PieceRect.
 */
#include "game/field/ArtefactPanel.h"

#include "game/state/ArtefactData.h"

#include <algorithm>

namespace Field::ArtefactPanel {

namespace {

// A piece picture carries this margin around its rectangle.
constexpr float kMargin = 2;

} // namespace

Rect PieceRect(const Game::ArtefactPiece& piece, float left, float top, float scale) {
    const float w = float(piece.width) * scale;
    const float h = float(piece.height) * scale;
    // A piece at (10, 20), 30 high, with the corner at (27, 555) and scale 1, has its lower-left
    // corner at (35, 507): 555 - 18 - 30.
    return {left + (float(piece.x) - kMargin) * scale, top - (float(piece.y) - kMargin) * scale - h, w, h};
}

Rect AssembledPieceRect(const Game::ArtefactPiece& piece, float way, float x, float y, float panelLeft,
                        float panelTop) {
    way = std::clamp(way, 0.0f, 1.0f);
    const float half = kPictureSize / 2;
    // The scale grows from 220 / 256 to 1 while the corner moves to (x - 128, y + 128), so the
    // pieces stay aligned with each other all the way.
    const float scale = kScale + (1 - kScale) * way;
    const float left = panelLeft + (x - half - panelLeft) * way;
    const float top = panelTop + (y + half - panelTop) * way;
    return PieceRect(piece, left, top, scale);
}

bool PiecePoint(const Game::Artefact& artefact, int piece, float& x, float& y, float left, float top) {
    if (piece < 0 || piece >= int(artefact.Pieces().size())) {
        return false;
    }
    const Rect r = PieceRect(artefact.Pieces()[size_t(piece)], left, top, kScale);
    x = r.x + r.w / 2;
    y = r.y + r.h / 2;
    return true;
}

Game::Artefact* CountryArtefact(int stage) {
    Game::ArtefactLibrary* artefacts = Game::Artefacts();
    if (!artefacts || stage < 1 || artefacts->Count() == 0) {
        return nullptr;
    }
    // Stages past the last artefact go on showing it: with 12 artefacts, stage 15 gives index 11.
    return artefacts->Get(std::min(stage, artefacts->Count()) - 1);
}

} // namespace Field::ArtefactPanel
