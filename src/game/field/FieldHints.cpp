// Moves, the move hint, the dead-field check and the reshuffle.
#include "core/Log.h"
#include "core/Services.h"
#include "game/field/FieldModel.h"
#include "game/field/FieldTexts.h"
#include "game/field/HintControllers.h"
#include "game/field/PlayScreen.h"
#include "game/field/SquareKind.h"
#include "game/state/GameInfo.h"

#include <algorithm>
#include <cstdlib>

namespace Field {

// Picks a possible move to point out, shows it on the field and starts a reshuffle when there is
// none. ShowHint gets the moves from FindMoves, lets ChooseHintMove pick one and passes it to
// ShowMoveHint, which adds the controllers for the frame and the light. With no move left,
// ShowHint and CheckNoMoves both end in NoMoves. There hints.reshuffleRunning stops a second
// start, while hints.noMovesCheckPending remembers a check that came while the field was blocked.
bool FieldModel::ChooseHintMove(const std::vector<Move>& moves, Move& choice) {
    if (moves.empty()) {
        return false;
    }
    // A horizontal move near the middle reads best; vertical ones are kept only when alone.
    choice = moves.front();
    int c = layout_.columns / 2;
    for (const Move& m : moves) {
        // Only a vertical choice gives way, so the first horizontal move that passes stays. With 9
        // columns c is 4: against a vertical choice at column 4, a horizontal move at column 6
        // passes (2 < 3) and one at column 7 does not.
        if (choice.y1 != choice.y2 && m.y1 == m.y2 && std::abs(m.x1 - c) < std::abs(choice.x1 - c) + 3) {
            choice = m;
        }
    }
    RebuildKindGrid();
    auto holdsPiece = [&](const Move& m) {
        return SquareKind::IsArtefact(kinds_[m.x1][m.y1]) || SquareKind::IsArtefact(kinds_[m.x2][m.y2]);
    };
    if (holdsPiece(choice) && !Info().IsHintShow("artefactSwap")) {
        // Until the hint artefactSwap has been shown, the first move without an artefact is taken
        // instead; if every move holds one, the choice stands.
        auto other = std::find_if(moves.begin(), moves.end(), [&](const Move& m) { return !holdsPiece(m); });
        if (other != moves.end()) {
            choice = *other;
        }
    }
    return true;
}

void FieldModel::ShowHint() {
    std::vector<Move> moves = FindMoves();
    Move choice;
    if (!ChooseHintMove(moves, choice)) {
        // A routine turn of play: the field says it in its own letters, and a modal system box
        // would stop the level's clock and music in the middle of play.
        Core::log().Write("Warning! No moves. Reshuffle.", "DarkBlue");
        NoMoves("Reshuffle!");
        return;
    }
    PlaySample("Hint");
    ShowMoveHint(choice, 10.0f);
    if (context_.stage == 1 && context_.level == 1 && scoring_.moveCounter == 0 &&
        !Info().IsHintShow("msg_1")) {
        Info().ShowHint("msg_1");
        tips_.Show("msg_1", originX_ + kCellSize * (choice.x1 + choice.x2 + 1) / 2,
                   originY_ + kCellSize * (choice.y1 + choice.y2) / 2 + kCellSize, true, false);
    }
    hints_.tipTimer = 0;
}

void FieldModel::ShowMoveHint(const Move& move, float duration) {
    int left = std::min(move.x1, move.x2);
    int bottom = std::min(move.y1, move.y2);
    // A horizontal pair gives a frame two cells plus 8 wide and one cell plus 8 high. Its corner
    // lies 4 outside the cells, which leaves a margin of 4 on each side.
    float w = float(kCellSize * (std::abs(move.x1 - move.x2) + 1) + 8);
    float h = float(kCellSize * (std::abs(move.y1 - move.y2) + 1) + 8);
    AddController(new SimpleFrame(*this, float(originX_ + kCellSize * left - 4),
                                  float(originY_ + kCellSize * bottom - 4), w, h, duration));
    if (Square* square = SquareAt(move.x1, move.y1)) {
        AddController(new SquareLight(*this, SharedSquare(square), duration));
    }
}

void FieldModel::CheckNoMoves() {
    if (!context_.levelNotComp) {
        return;
    }
    if (isBlocked_) {
        hints_.noMovesCheckPending = true;
        return;
    }
    if (FindMoves().empty()) {
        NoMoves(screen_->Text("NoMovesReshuffle"));
    }
}

void FieldModel::NoMoves(const std::string& text) {
    // An empty field has nothing to reshuffle; filling it again here would only fail.
    if (hints_.reshuffleRunning || squares_.empty()) {
        return;
    }
    AddController(
        new LetterText(*this, PlayScreen::kPlayAreaCentreX, PlayScreen::kPlayAreaCentreY, text, 0.4f));
    PlaySample("NoMoves");
    AddController(new Reshuffle(*this, 180, 0, 0, 1.2f));
}

} // namespace Field
