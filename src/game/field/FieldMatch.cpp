// Matching and scoring: lines, groups, chains, points and the destruction of single chips.
#include "core/Random.h"
#include "game/field/FieldModel.h"
#include "game/field/FieldTexts.h"
#include "game/field/Flights.h"
#include "game/field/Runners.h"
#include "game/field/SquareDestroyer.h"
#include "game/field/SquareKind.h"

#include <algorithm>

namespace Field {

namespace {
// Size factor of the "+points" texts (0.4 + 0.08 * size).
constexpr int kScoreTextSize = 5;
} // namespace

// The score texts of one step of a cascade: how many, where they stand on average and the
// highest of them, for the chain texts.
struct FieldModel::ScoreTally {
    // Gathers what MoveTextAnchor and ChainTexts need from one step. The sums are divided by items
    // later, and highestY starts far below the screen so that the first text replaces it.
    int items = 0;
    float sumX = 0;
    float sumY = 0;
    float highestY = -1e9f;

    void Add(float x, float y) {
        ++items;
        sumX += x;
        sumY += y;
        highestY = std::max(highestY, y);
    }
};

// Score mode plays the step: lines are scored and the fall is started, or the cascade ends when
// there are none. The other modes only answer whether a line exists. TestGrid and EmptyGridLines
// read kinds_ as the caller left it, since a rebuild would overwrite a trial position.
bool FieldModel::CheckMatch3(MatchCheck mode) {
    const bool checkOnly = mode != MatchCheck::Score;
    const bool keepGrid = mode == MatchCheck::TestGrid || mode == MatchCheck::EmptyGridLines;
    if (!flags_.fieldActive) {
        return false;
    }
    // A swap by the player opens a new cascade, so the pieces are counted from zero again.
    if (selection_.pendingSwap) {
        scoring_.artefactPiecesThisCascade = 0;
    }
    if (!keepGrid) {
        RebuildKindGrid();
    }
    FindRuns(kinds_, layout_.columns, layout_.rows, marks_);
    if (!checkOnly && marks_.Runs() > 0) {
        progress_->AddMatches(marks_.Runs());
    }

    if (marks_.Runs() == 0) {
        if (!checkOnly) {
            EndCascade();
        }
        return false;
    }
    if (checkOnly) {
        if (mode == MatchCheck::EmptyGridLines) {
            EmptyMatchedCells();
        }
        return true;
    }

    // The order matters: the chain counter is raised before the texts and the sound use it, groups
    // clear their marks before the lines of three are read, and pendingSwap is dropped at the very
    // end because the first and last calls both test it.
    BeginCascadeStep();
    ScoreTally tally;
    ScoreGroups(tally);
    ScoreLinesOfThree(tally);
    MoveTextAnchor(tally);
    ChainTexts(tally.highestY);
    EndCascadeStep();
    return true;
}

void FieldModel::EndCascade() {
    AnnounceCascadePieces();
    EndChain();
    // The first scored step clears pendingSwap, so if it is still set here the swap itself made no
    // line and has to be undone.
    if (selection_.pendingSwap && selection_.swapFirst && selection_.swapSecond) {
        SwapBack();
    } else {
        EndSequence();
    }
    // Cleared after SwapBack has started its movers. When the returned pair again makes no line,
    // EndSequence runs and the squares are not swapped back a second time.
    selection_.pendingSwap = false;
}

void FieldModel::AnnounceCascadePieces() {
    // A single piece gets no text; two give "x2".
    if (scoring_.artefactPiecesThisCascade >= 2) {
        AddController(new LetterText(*this, scoring_.lastArtefactStartX, scoring_.lastArtefactStartY + 40,
                                     screen_->Text("PiecesOfArtefact") + " x" +
                                         std::to_string(scoring_.artefactPiecesThisCascade)));
    }
    scoring_.artefactPiecesThisCascade = 0;
}

// Each chainProgress entry counts the player's scoring moves since its chain length was last
// reached, because BeginCascadeStep raises it and ChainTexts sets it to zero. When the first entry
// reaches chain5, generousRefills becomes 5 and that count starts again.
void FieldModel::EndChain() {
    // The longest chain reached pays its refills; the shorter counts it passed start again.
    const FieldConstants& constants = context_.constants;
    if (scoring_.chainProgress[2] >= constants.chain12) {
        scoring_.generousRefills = 12;
        scoring_.chainProgress = {0, 0, 0};
    } else if (scoring_.chainProgress[1] >= constants.chain9) {
        scoring_.generousRefills = 9;
        scoring_.chainProgress[1] = 0;
        scoring_.chainProgress[0] = 0;
    } else if (scoring_.chainProgress[0] >= constants.chain5) {
        scoring_.generousRefills = 5;
        scoring_.chainProgress[0] = 0;
    }
    scoring_.chainCounter = 0;
    // The refills are withdrawn here, but the progress counts reset above stay reset.
    if (context_.maxStage == 1 && context_.cycle == 1) {
        scoring_.generousRefills = 0;
    }
}

void FieldModel::SwapBack() {
    tips_.Offer(TipCase::WrongMove);
    // The copies keep both squares at hand while RunSwap writes new values into the selection's
    // own pointers.
    SquarePtr first = selection_.swapFirst;
    SquarePtr second = selection_.swapSecond;
    RunSwap(*first, *second);
    PlaySample("ChipWrongMove");
}

// Changes the kind grid alone and leaves the squares untouched, so a caller can clear lines from a
// trial grid and test it again.
void FieldModel::EmptyMatchedCells() {
    for (int x = 0; x < layout_.columns; ++x) {
        for (int y = 0; y < layout_.rows; ++y) {
            if (marks_.Marked(x, y)) {
                kinds_[x][y] = SquareKind::Empty;
            }
        }
    }
}

void FieldModel::BeginCascadeStep() {
    // True only for the first step after a swap, so a long cascade raises the progress by one, not
    // once per step.
    if (selection_.pendingSwap) {
        for (int& progress : scoring_.chainProgress) {
            ++progress;
        }
    }
    FinishControllers("SquareLight");
    FinishControllers("SimpleFrame");
    ++scoring_.chainCounter;
}

void FieldModel::ScoreGroups(ScoreTally& tally) {
    // Groups of four or more: crossing runs scored together, their chips feed the sun.
    int columns = layout_.columns;
    int rows = layout_.rows;
    // The collecting works on copies, so a group smaller than four keeps its marks in marks_ and
    // is scored by ScoreLinesOfThree.
    CellTable<bool> verticalLeft = marks_.vertical;
    CellTable<bool> horizontalLeft = marks_.horizontal;
    std::vector<Cell> group;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            if (!verticalLeft[x][y] && !horizontalLeft[x][y]) {
                continue;
            }
            CollectGroup(marks_, verticalLeft, horizontalLeft, columns, rows, x, y, group);
            if (group.size() >= 4) {
                ScoreGroup(group, tally);
            }
        }
    }
}

void FieldModel::ScoreGroup(const std::vector<Cell>& group, ScoreTally& tally) {
    int n = int(group.size());
    StartSunEnergy(group);
    PlaySample("ChipToSun");
    float groupX = 0, groupY = 0;
    for (const Cell& cell : group) {
        // Paid per chip, which adds up to the 5 * n * (n - 2) shown in the text: four chips give
        // 10 each, 40 in all, and five give 15 each, 75 in all.
        AddScore(5 * n - 10);
        // Style -1 starts no flying pieces, since these chips go to the sun; the next line takes
        // the square off the field.
        HitSquare(cell.x, cell.y, 0, -1, 0, 0);
        RemoveSquareAt(cell.x, cell.y);
        // Without clearing the marks, ScoreLinesOfThree would score these cells again.
        marks_.vertical[cell.x][cell.y] = false;
        marks_.horizontal[cell.x][cell.y] = false;
        marks_.spread[cell.x][cell.y] = -1.0f;
        groupX += float(kCellSize) * (float(cell.x) + 0.5f) + float(originX_);
        groupY += float(kCellSize) * (float(cell.y) + 0.2f) + float(originY_);
    }
    float textX = groupX / float(n);
    float textY = groupY / float(n) + 30;
    ScoreText(textX, textY, n * (n - 2) * 5);
    PraiseGroup(n, textX, textY + 45);
    tally.Add(textX, textY);
}

void FieldModel::PraiseGroup(int size, float x, float y) {
    // A big group earns a word over its points; the chains have their pictures.
    static const char* const kPraise[] = {"PraiseGroup5", "PraiseGroup6", "PraiseGroup7"};
    if (size < 5 || context_.helpPlayback) {
        return;
    }
    // Size 5 takes the first word, 6 the second, and 7 or more the last.
    const char* key = kPraise[std::min(size, 7) - 5];
    AddController(new ComboText(*this, std::clamp(x, 150.0f, 650.0f), std::min(y, 560.0f), screen_->Text(key),
                                "", 256, 64));
}

void FieldModel::ScoreLinesOfThree(ScoreTally& tally) {
    // What the groups left are lines of exactly three.
    for (int x = 0; x < layout_.columns; ++x) {
        for (int y = 0; y < layout_.rows; ++y) {
            // The scan runs upward and to the right, so the first marked cell met is the lower or
            // left end of its line. The bound keeps the three steps from there inside the grid.
            if (marks_.vertical[x][y] && y + 2 < layout_.rows) {
                ScoreColumnLine(x, y, tally);
            } else if (marks_.horizontal[x][y] && x + 2 < layout_.columns) {
                ScoreRowLine(x, y, tally);
            }
        }
    }
}

void FieldModel::ScoreColumnLine(int x, int y, ScoreTally& tally) {
    float first = marks_.spread[x][y];
    AddScore(15);
    for (int k = 0; k < 3; ++k) {
        // The stored spread carries an offset of 10, which is taken off here and for the text: a
        // stored 10 leaves the text centred and 11 moves it 10 to the right.
        HitSquare(x, y + k, marks_.spread[x][y + k] - 10, 1, 0, 0);
        // Clearing all three marks stops the scan from starting the same line again at its next
        // cell.
        marks_.vertical[x][y + k] = false;
    }
    float textX = float(originX_) + kCellSize * (float(x) + 0.5f) + 10 * (first - 10);
    float refY = float(originY_) + kCellSize * (float(y) + 1.5f);
    ScoreText(textX, refY + 30, 15);
    // The tally takes the centre of the middle cell, not the raised position of the text.
    tally.Add(textX, refY);
}

void FieldModel::ScoreRowLine(int x, int y, ScoreTally& tally) {
    float first = marks_.spread[x][y];
    AddScore(15);
    for (int k = 0; k < 3; ++k) {
        HitSquare(x + k, y, marks_.spread[x + k][y] - 10, 1, 0, 0);
        marks_.horizontal[x + k][y] = false;
    }
    float textX = float(originX_) + kCellSize * (float(x) + 1.5f) + 10 * (first - 10);
    ScoreText(textX, float(originY_) + kCellSize * float(y + 1) + 10, 15);
    tally.Add(textX, float(originY_) + kCellSize * (float(y) + 0.5f));
}

void FieldModel::MoveTextAnchor(const ScoreTally& tally) {
    // The chain texts stand where the cascade's scores stood, on average.
    if (tally.items == 0) {
        return;
    }
    if (scoring_.chainCounter == 1) {
        scoring_.textAnchorX = tally.sumX / float(tally.items);
        scoring_.textAnchorY = tally.sumY / float(tally.items);
    } else {
        // The old anchor weighs as much as one new text: with the anchor at 300 and a single text
        // at 400 it moves to 350.
        scoring_.textAnchorX = (scoring_.textAnchorX + tally.sumX) / float(tally.items + 1);
        scoring_.textAnchorY = (scoring_.textAnchorY + tally.sumY) / float(tally.items + 1);
    }
}

void FieldModel::EndCascadeStep() {
    // The sound rises with the chain up to Match8, which longer chains repeat.
    PlaySample("Match" + std::to_string(std::min(scoring_.chainCounter, 8)));
    if (selection_.pendingSwap) {
        // Only a swap that made a line counts as a move; later steps of its cascade and swaps that
        // were undone do not.
        ++scoring_.moveCounter;
    }
    hints_.tipTimer = 0;
    CheckBonusOrArtefactDown(false);
    AddController(new FallingRunner(*this, 5.0f, -80.0f));
    selection_.pendingSwap = false;
}

void FieldModel::ChainTexts(float highestY) {
    int n = scoring_.chainCounter;
    if (n < 2) {
        return;
    }
    // Exact lengths, so a chain growing to 12 shows all three pictures on its way; the lengths
    // between get a plain "x6" or the like.
    if (n == 5 || n == 9 || n == 12) {
        int index = n == 5 ? 0 : (n == 9 ? 1 : 2);
        static const char* const kNames[3] = {"Chain1", "Chain2", "Chain3"};
        static const int kSizes[3] = {80, 120, 200};
        int size = kSizes[index];
        // Reaching this length by play restarts its count towards the refills in EndChain.
        scoring_.chainProgress[size_t(index)] = 0;
        // Keeps the picture inside the 800 by 600 screen: for size 80, x is at most 720 and y
        // stays between 53 and 547.
        scoring_.textAnchorX = std::min(scoring_.textAnchorX, float(800 - size));
        scoring_.textAnchorY = std::min(scoring_.textAnchorY, float(600 - (2 * size) / 3));
        scoring_.textAnchorY = std::max(scoring_.textAnchorY, float((2 * size) / 3));
        // The picture is moved 65 up from a low anchor and 65 down from one above 350.
        float y = scoring_.textAnchorY <= 350 ? scoring_.textAnchorY + 65 : scoring_.textAnchorY - 65;
        std::string name = kNames[index];
        AddController(new ComboText(*this, scoring_.textAnchorX, y, name, "#" + name + "Tex", 256, 64));
        PlaySample(name);
        return;
    }
    float y = highestY >= 500 ? highestY - 48 : highestY + 48;
    AddController(
        new ScoreLevitation(*this, scoring_.textAnchorX, y, "x" + std::to_string(n), std::min(n, 7), false));
}

void FieldModel::ScoreText(float x, float y, int points) {
    if (context_.helpPlayback) {
        return;
    }
    AddController(new ScoreLevitation(*this, x, y, "+" + std::to_string(points), kScoreTextSize, true));
}

void FieldModel::EndSequence() {
    // The block must be lifted first, because CheckNoMoves on a blocked field only notes that a
    // check is pending.
    SetBlocked(false, "GameField::CheckMatch3");
    if (flags_.artInFly == 0) {
        CheckCompleteLevel();
        CheckNoMoves();
    }
    CheckBonusOrArtefactDown(true);
    for (TipCase tip : {TipCase::SunCharged, TipCase::MorePieces, TipCase::FirstPiece, TipCase::Timer,
                        TipCase::NewSquare}) {
        tips_.Offer(tip);
    }
}

void FieldModel::AddScore(int points) {
    int lifeStep = context_.constants.lifeBonusScores;
    // Whole-number division shows when a threshold is passed: with a step of 1000, 990 + 15 turns
    // 0 into 1 and gives a life. One call gives at most one life, and a step of zero turns this
    // off.
    if (lifeStep > 0 && scoring_.score / lifeStep < (scoring_.score + points) / lifeStep) {
        AddController(new AddLife(*this));
    }
    scoring_.score += points;
    progress_->SetScore(scoring_.score);
}

void FieldModel::StepDisplayedScore() {
    if (scoring_.displayedScore >= scoring_.score) {
        return;
    }
    int difference = scoring_.score - scoring_.displayedScore;
    // Closes a tenth of the gap per call, so a gap of 250 shrinks by 25; below 11 it goes by
    // single points and never passes the real score.
    scoring_.displayedScore =
        std::min(scoring_.score, scoring_.displayedScore + (difference >= 11 ? difference / 10 : 1));
}

// Strikes one cell. Locked kinds lose one layer and leave a chip behind, and other matchable
// squares fly off or shatter according to style. The tile is counted before the kind is looked at,
// so a hit that destroys nothing counts too. The values a and b matter only for style 3.
void FieldModel::HitSquare(int x, int y, float spread, int style, float a, float b) {
    Square* square = SquareAt(x, y);
    if (!square) {
        return;
    }
    progress_->AddTiles(1);
    int kind = square->kind;
    int family = SquareKind::Family(kind);
    // A broken shell: style -1 leaves it to the caller. The strikes of style 3 (lightning,
    // bomb, sun) start no pieces for it, but the shell must not stay on the cell over the chip
    // it freed, so it leaves the field at once; the other styles shatter it.
    auto shatter = [&](float pushA, float pushB) {
        if (style == 3) {
            TakeSquare(square);
        } else if (style != -1) {
            AddController(SquareDestroyer::Shatter(*this, *square, pushA, pushB));
        }
    };

    if (family == SquareKind::Locked || family == SquareKind::DoubleLocked) {
        float px = float(originX_) + square->position.x + 20;
        float py = float(originY_) + square->position.y + 20;
        // Taking off 16 removes one layer and keeps the low four bits, which hold the chip: 35
        // becomes 19. The old kind was saved above, because the struck square is given a dying
        // kind below.
        AddSquare(x, y, kind - 16);
        PlaySample("ChipUnlock");
        StartParticles("ChipUnlock", px, py);
        square->kind = family == SquareKind::Locked ? SquareKind::DyingLocked : SquareKind::DyingDoubleLocked;
        shatter(0, -1);
        // The freed chip survives this hit; it needs another one to go.
        return;
    }
    if (family == SquareKind::Ice) {
        // Unlike the locks, ice does not return here: the chip is put in place and the struck
        // square goes on to the style switch if it is matchable.
        AddSquare(x, y, kind & 0x0F);
    } else if (family == SquareKind::FixedLocked || family == SquareKind::FixedDoubleLocked) {
        bool single = family == SquareKind::FixedLocked;
        AddSquare(x, y, single ? kind & 0x0F : kind - 16);
        square->kind = single ? SquareKind::DyingFixedLocked : SquareKind::DyingFixedDoubleLocked;
        PlaySample("IceBreak");
        shatter(0, -2);
        return;
    }
    // Trash gives way to style 3 alone; with other styles it keeps its kind and the next test ends
    // the hit.
    if (kind == SquareKind::Trash && style == 3) {
        square->kind = SquareKind::DyingTrash;
    }
    if (!SquareKind::IsMatchable(square->kind) && square->kind != SquareKind::DyingTrash) {
        return;
    }
    float r = float(Core::Rand() % 30);
    // With no spread the value lies between -15 and 14, and a spread of 1 shifts it to 15 to 44,
    // so chips of one line fly apart.
    float o = r + spread * 30 - 15;
    switch (style) {
    case 1:
        AddController(SquareDestroyer::Flyer(*this, *square, false, o, 40, -float(600 + Core::Rand() % 100),
                                             -2.5f * o));
        break;
    case 2:
        AddController(SquareDestroyer::Flyer(*this, *square, true, o + 20, 40,
                                             -float(1100 + Core::Rand() % 100), -2.5f * o));
        break;
    case 3:
        AddController(SquareDestroyer::Shatter(*this, *square, a, b));
        break;
    default:
        break;
    }
}

} // namespace Field
