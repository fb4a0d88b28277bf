#pragma once

namespace Game {
class Artefact;
struct ArtefactPiece;
} // namespace Game

namespace Field {

// The artefact panel of the play screen: the country's artefact fitted into a square in the
// upper left, a faint picture of the whole with the pieces collected so far over it. Screen
// units with y upwards, as the field's rules use them.
namespace ArtefactPanel {

constexpr float kLeft = 27;
constexpr float kTop = 555;
constexpr float kSize = 220;
// The artefact pictures are this many units square.
constexpr float kPictureSize = 256;
constexpr float kScale = kSize / kPictureSize;
// The whole picture's alpha behind the collected pieces.
constexpr int kGhostAlpha = 48;

struct Rect {
    float x, y, w, h; // lower-left corner and size
};

// Where a piece's picture (its soft margin included) stands when the artefact's top-left
// corner is at (left, top) at `scale`.
Rect PieceRect(const Game::ArtefactPiece& piece, float left, float top, float scale);
// The same rectangle part of the way (0 = in the panel, 1 = in place) from the panel, its
// top-left corner at (left, top), to the whole picture drawn in its own size centred on (x, y).
Rect AssembledPieceRect(const Game::ArtefactPiece& piece, float way, float x, float y, float left = kLeft,
                        float top = kTop);
// The centre of a piece's place in the panel with its top-left corner at (left, top); false for
// a piece the artefact lacks.
bool PiecePoint(const Game::Artefact& artefact, int piece, float& x, float& y, float left = kLeft,
                float top = kTop);
// The artefact a country shows (stage counted from 1), or null.
Game::Artefact* CountryArtefact(int stage);

} // namespace ArtefactPanel

} // namespace Field
