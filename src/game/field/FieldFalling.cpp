// Falling, refill and collection at the bottom.
#include "core/Random.h"
#include "game/field/FieldModel.h"
#include "game/field/Flights.h"
#include "game/field/Runners.h"
#include "game/field/SquareFall.h"
#include "game/field/SquareKind.h"

#include <algorithm>
#include <cmath>

namespace Field {

namespace {

// floor(rand() / 32767 * (n - 0.001)): a uniform index below n.
int RandomIndex(float n) {
    // Core::Rand() at its top of 32767 gives n - 0.001, so the floor stays one below n: with n = 5
    // the largest result is floor(4.999) = 4. Callers must pass at least 1; for 0 the product
    // turns negative and the result is no index.
    return int(std::floor(float(Core::Rand()) / 32767.0f * (n - 0.001f)));
}

} // namespace

int FieldModel::DrawColourIndex() {
    int count = int(params_.chipColours.size());
    int index = RandomIndex(float(count));
    // With one colour there is nothing else to draw.
    while (count >= 2 && index == falls_.lastColourIndex) {
        index = RandomIndex(float(count));
    }
    falls_.lastColourIndex = index;
    return index;
}

void FieldModel::GenerateNextChips(bool generous) {
    RebuildKindGrid();
    KindGrid predicted;
    const int trashOnField = PredictFall(predicted);
    nextKinds_ = predicted;
    if (params_.chipColours.empty()) {
        return;
    }
    if (generous) {
        DrawGenerousRefill(predicted);
    } else {
        DrawRefill(predicted, trashOnField);
    }
    nextKinds_ = kinds_;
}

int FieldModel::PredictFall(KindGrid& predicted) const {
    // The field after the fall: every square drops to the lowest free cell of its column.
    FillTable(predicted, int(SquareKind::Empty));
    int trashOnField = 0;
    for (int x = 0; x < layout_.columns; ++x) {
        int landing = 0;
        auto nextCell = [&](int from) {
            while (from < layout_.rows && !layout_.cells.Exists(x, from)) {
                ++from;
            }
            return from;
        };
        landing = nextCell(0);
        for (int y = 0; y < layout_.rows; ++y) {
            int kind = kinds_[x][y];
            if (kind < 0 || landing >= layout_.rows) {
                continue;
            }
            predicted[x][landing] = kind;
            trashOnField += kind == SquareKind::Trash ? 1 : 0;
            landing = nextCell(landing + 1);
        }
        for (; landing < layout_.rows; landing = nextCell(landing + 1)) {
            predicted[x][landing] = SquareKind::ToFill;
        }
    }
    return trashOnField;
}

void FieldModel::DrawGenerousRefill(const KindGrid& predicted) {
    // Drawn again until the new chips make a line.
    const std::vector<int>& colours = params_.chipColours;
    const int count = int(colours.size());
    const int tries = context_.helpPlayback ? 1 : 30;
    for (int attempt = 0; attempt < tries; ++attempt) {
        kinds_ = predicted;
        for (int x = 0; x < layout_.columns; ++x) {
            for (int y = 0; y < layout_.rows; ++y) {
                if (kinds_[x][y] == SquareKind::ToFill) {
                    kinds_[x][y] = colours[size_t(RandomIndex(float(count)))];
                }
            }
        }
        if (attempt == tries - 1 || CheckMatch3(MatchCheck::TestGrid)) {
            break;
        }
    }
}

void FieldModel::DrawRefill(const KindGrid& predicted, int trashOnField) {
    // Drawn again while the new chips make a line; from the second cycle on, at most one trash
    // chip a refill, within the field's trash budget.
    const FieldConstants& constants = context_.constants;
    const int budget =
        std::min(constants.maxTrashOnField + constants.addMaxTrashOnCycle * (context_.cycle - 2),
                 constants.absoluteMaxTrashOnField);
    const std::vector<int>& colours = params_.chipColours;
    const int tries = context_.helpPlayback ? 1 : 5;
    bool placedTrash = false;
    for (int attempt = 0; attempt < tries; ++attempt) {
        kinds_ = predicted;
        int allowance = budget - trashOnField;
        placedTrash = false;
        for (int x = 0; x < layout_.columns; ++x) {
            for (int y = 0; y < layout_.rows; ++y) {
                if (kinds_[x][y] != SquareKind::ToFill) {
                    continue;
                }
                kinds_[x][y] = colours[size_t(DrawColourIndex())];
                if (context_.cycle > 1 && allowance > 0 && !placedTrash &&
                    RandomIndex(float(falls_.trashChanceDivisor)) == 0) {
                    kinds_[x][y] = SquareKind::Trash;
                    --allowance;
                    placedTrash = true;
                }
            }
        }
        if (attempt == tries - 1 || !CheckMatch3(MatchCheck::TestGrid)) {
            break;
        }
    }
    if (placedTrash) {
        falls_.trashChanceDivisor = params_.trashInterval;
    }
}

// One refill under way: the kinds as the falls will leave them, the falls made so far and how
// they start.
struct FieldModel::FallPlan {
    // Starts as the real field; DropColumn and RefillColumn move kinds in it as soon as they plan
    // a fall, so each later step sees the cells as already taken or freed.
    KindGrid work;
    // Plain pointers used for retiming inside RunFalling; the falls themselves have been handed to
    // AddController.
    std::vector<SquareFall*> created;
    float initialSpeed = 0;
    float stepExisting = 0; // delay between the falls of a column's squares
    float stepNew = 0;      // and between its new squares
};

void FieldModel::RunFalling(float speed, float stepExisting, float stepNew) {
    if (!flags_.fallsEnabled) {
        return;
    }
    SetBlocked(true, "GameField::RunFalling");
    FinishControllers("SquareLight");
    FinishControllers("SimpleFrame");
    PredictRefill();
    RebuildKindGrid();
    FallPlan plan;
    plan.work = kinds_;
    falls_.checkAfter = true;
    falls_.refillAfter = false;

    plan.initialSpeed = -speed;
    plan.stepExisting = stepExisting;
    plan.stepNew = stepNew;
    for (int x = 0; x < layout_.columns; ++x) {
        FallColumn(x, plan);
    }
    kinds_ = plan.work;

    // Squares of a coming line land together, so the line forms in one moment.
    if (!plan.created.empty() && CheckMatch3(MatchCheck::EmptyGridLines)) {
        LandComingLinesTogether(plan);
    }

    if (falls_.running > 0) {
        Trace("Point 1");
    } else {
        CheckMatch3(MatchCheck::Score);
        Trace("Point 2");
    }
}

void FieldModel::PredictRefill() {
    // A long chain's refills are generous: they are drawn to make lines.
    if (scoring_.generousRefills > 0) {
        GenerateNextChips(true);
        --scoring_.generousRefills;
    } else {
        GenerateNextChips(false);
    }
}

// The delay built up by the dropping squares carries over to the new ones, which therefore start
// after them. In a column with its highest cell at row 6, top is 7 and new squares enter from row
// 7. A column without cells has top 0 and both steps do nothing.
void FieldModel::FallColumn(int x, FallPlan& plan) {
    int top = 0; // above the column's highest cell
    for (int y = layout_.rows - 1; y >= 0; --y) {
        if (layout_.cells.Exists(x, y)) {
            top = y + 1;
            break;
        }
    }
    float delay = 0;
    int free = DropColumn(x, top, plan, delay);
    RefillColumn(x, top, free, plan, delay);
}

int FieldModel::DropColumn(int x, int top, FallPlan& plan, float& delay) {
    // Every square that can fall drops to the lowest free cell below it; the first cell left
    // for the refill is returned.
    const CellLayout& cells = layout_.cells;
    int rows = layout_.rows;
    KindGrid& work = plan.work;
    // r reads upwards and w is the lowest cell still open for landing. With chips at rows 0, 2 and
    // 4 of five, the first stays, the others drop to rows 1 and 2 with delays 0 and stepExisting,
    // and 3 is returned. Work must go from the bottom up, or a square could land on one that has
    // not moved yet.
    int w = 0;
    for (int r = 0; r < top;) {
        if (w <= r && w < rows && !cells.Exists(x, w)) {
            ++w; // no square lands in a hole
            continue;
        }
        int kind = work[x][r];
        if (kind < 0) {
            ++r;
            continue;
        }
        if (!SquareKind::Falls(kind)) {
            // Squares above a fixed chip land only on the first free cell above it.
            w = r + 1;
            while (w < rows && !(cells.Exists(x, w) && work[x][w] < 0)) {
                ++w;
            }
            ++r;
            continue;
        }
        if (r > w) {
            if (Square* square = SquareAt(x, r)) {
                auto* fall = new SquareFall(*this, SharedSquare(square), x, w,
                                            Core::Vector3(float(kCellSize * x), float(kCellSize * r), 0),
                                            Core::Vector3(float(kCellSize * x), float(kCellSize * w), 0), 255,
                                            255, plan.initialSpeed, delay, true);
                plan.created.push_back(fall);
                AddController(fall);
            }
            work[x][w] = kind;
            work[x][r] = SquareKind::Empty;
            ++w;
            delay += plan.stepExisting;
        } else if (r == w) {
            ++w;
        }
        ++r;
    }
    // Empty cells under a fixed chip lie below this row, so RefillColumn does not fill them from
    // above.
    return w;
}

void FieldModel::RefillColumn(int x, int top, int from, FallPlan& plan, float delay) {
    // New squares enter above the column, one after another, into every free cell from `from`
    // up; only the first one knocks on landing.
    const CellLayout& cells = layout_.cells;
    KindGrid& work = plan.work;
    int entry = top;
    bool knock = true;
    for (int w = from; w < top; ++w) {
        if (!cells.Exists(x, w) || work[x][w] >= 0) {
            continue;
        }
        int kind = nextKinds_[x][w];
        if (context_.helpPlayback && help_.HasChips()) {
            kind = help_.NextChip();
        }
        // New squares are chips or trash; a prediction that disagrees with fixed chips
        // must not copy a fixed kind into the column.
        if (!SquareKind::IsOrdinary(kind) && kind != SquareKind::Trash) {
            kind = params_.chipColours.empty() ? 0 : params_.chipColours[size_t(DrawColourIndex())];
        }
        Square& square = AddSquare(x, w, kind);
        square.position = Core::Vector3(float(kCellSize * x), float(kCellSize * entry), 0);
        auto* fall = new SquareFall(*this, squares_.back(), x, w, square.position,
                                    Core::Vector3(float(kCellSize * x), float(kCellSize * w), 0), 0, 255,
                                    plan.initialSpeed, delay, knock);
        plan.created.push_back(fall);
        AddController(fall);
        knock = false;
        work[x][w] = kind;
        ++entry;
        delay += plan.stepNew;
    }
}

void FieldModel::LandComingLinesTogether(const FallPlan& plan) {
    // The match check has emptied the cells of the coming lines in the kind grid. Every fall
    // into or above the lowest of them is retimed to land when the longest fall does, without
    // a bounce; the falls below keep their bounce.
    std::array<int, kMaxFieldSize> lowestMatched;
    lowestMatched.fill(kMaxFieldSize);
    for (int x = 0; x < layout_.columns; ++x) {
        for (int y = 0; y < layout_.rows; ++y) {
            if (layout_.cells.Exists(x, y) && kinds_[x][y] == SquareKind::Empty) {
                lowestMatched[size_t(x)] = y;
                break;
            }
        }
    }
    // The common landing time is that of the longest drop started without delay. Falls are then
    // fitted to it by solving h = v * t + g * t * t / 2 for the starting speed v.
    float longest = 0;
    for (SquareFall* fall : plan.created) {
        longest = std::max(longest, fall->Drop());
    }
    const float g = SquareFall::kGravity;
    float duration = SquareFall::FallTime(longest, plan.initialSpeed);
    for (SquareFall* fall : plan.created) {
        if (fall->TargetY() < lowestMatched[size_t(fall->TargetX())]) {
            fall->SetNoBounce(false);
            continue;
        }
        float e = fall->Delay();
        float h = fall->Drop();
        float available = duration - e;
        // A fall whose delay already reaches the common landing time keeps its timing, which also
        // avoids dividing by zero.
        if (available > 0) {
            float v = (h - g * available * available / 2) / available;
            // Taking g = 200 and 2 seconds for illustration, a drop of 500 needs v = (500 - 400) /
            // 2 = 50. A drop of 100 gives -150: even from rest it would land early, so it starts
            // from rest later, one second before the landing.
            if (v < 0) {
                fall->Retime(0, duration - std::sqrt(2 * h / g));
            } else {
                fall->Retime(v, e);
            }
        }
        fall->SetNoBounce(true);
    }
}

// Holes below do not count: in a column whose rows 0 and 1 are holes, row 2 is the bottom. The
// cell itself is not tested for existence.
bool FieldModel::IsBottomCell(int x, int y) const {
    for (int below = 0; below < y; ++below) {
        if (layout_.cells.Exists(x, below)) {
            return false;
        }
    }
    return true;
}

void FieldModel::CollectAtBottom(Square& square, const std::string& place, bool landing) {
    SetBlocked(true, place);
    SquarePtr owned = TakeSquare(&square);
    if (!owned) {
        return;
    }
    int kind = owned->kind;
    float startX = float(originX_) + owned->position.x;
    float startY = float(originY_) + owned->position.y;
    if (SquareKind::IsBonus(kind)) {
        int sub = kind & 0x0F;
        if (sub < 8) {
            ClickBonus bonus = ClickBonusOfKind(kind);
            const ClickBonusSlot& slot = selection_.slots[bonus];
            AddController(new BonusMover(*this, owned, startX, startY, float(slot.x), float(slot.y), bonus));
        } else if (sub == 12) {
            CollectLifeBonus(CellCentreX(owned->x), CellCentreY(owned->y));
        }
    } else if (SquareKind::IsArtefact(kind)) {
        float endX = 0, endY = 0;
        ArtefactPanelPoint(kind - SquareKind::Artefact, endX, endY);
        AddController(new ArtefactMover(*this, owned, startX, startY, endX, endY, 0.65f, 0.25f));
    } else if (SquareKind::IsTrash(kind)) {
        AddController(new MusorDestroyer(*this, owned));
    }
    if (landing && (context_.levelNotComp || context_.helpPlayback)) {
        falls_.refillAfter = true;
    }
}

// Looks only at the lowest cell of each column, so one call takes at most one square per column;
// those above get their turn after the next fall. With refill false the gaps stay until the caller
// starts a fall.
void FieldModel::CheckBonusOrArtefactDown(bool refill) {
    RebuildKindGrid();
    bool collected = false;
    for (int x = 0; x < layout_.columns; ++x) {
        int bottom = 0;
        while (bottom < layout_.rows && !layout_.cells.Exists(x, bottom)) {
            ++bottom;
        }
        if (bottom >= layout_.rows) {
            continue;
        }
        Square* square = SquareAt(x, bottom);
        if (square && SquareKind::IsCollectable(square->kind)) {
            CollectAtBottom(*square, "GameField::CheckBonusOrArtefactDown", false);
            collected = true;
        }
    }
    if (collected && refill) {
        AddController(new FallingRunner(*this, 3.0f, -80.0f));
    }
}

void FieldModel::OnPickupArrived(ClickBonus bonus) {
    ClickBonusSlot& slot = selection_.slots[bonus];
    ++slot.count;
    progress_->SetBonusStock(BonusNumber(bonus), slot.count);
    tips_.Offer(TipCase::PickupCollected, bonus);
    --flags_.artInFly;
    CheckCompleteLevel();
}

void FieldModel::OnPieceFlightStarted(float x, float y) {
    ++flags_.artInFly;
    progress_->AddPieces(1);
    ++scoring_.artefactPiecesThisCascade;
    scoring_.lastArtefactStartX = x;
    scoring_.lastArtefactStartY = y;
}

void FieldModel::OnPieceArrived(int piece) {
    artefactPieces_.insert(std::upper_bound(artefactPieces_.begin(), artefactPieces_.end(), piece), piece);
    if (--flags_.artInFly == 0) {
        StartArtefactFlash();
    }
    CheckCompleteLevel();
    if (!isBlocked_) {
        tips_.Offer(TipCase::MorePieces);
    }
}

bool FieldModel::TakeKnock(float spacing) {
    if (falls_.knockTimer < spacing) {
        return false;
    }
    falls_.knockTimer = 0;
    return true;
}

void FieldModel::OnFallCreated() {
    ++falls_.running;
    SetBlocked(true, "SquareFall::SquareFall");
}

void FieldModel::OnFallEnded() {
    if (--falls_.running > 0) {
        return;
    }
    falls_.running = 0;
    if (falls_.refillAfter) {
        falls_.refillAfter = false;
        RunFalling(-80, 0.01f, 0.01f);
    } else if (falls_.checkAfter) {
        falls_.checkAfter = false;
        CheckMatch3(MatchCheck::Score);
    } else {
        SetBlocked(false, "SquareFall::~SquareFall");
        falls_.settled = true;
        for (TipCase tip : {TipCase::GoalCard, TipCase::Timer, TipCase::SunCharged, TipCase::MorePieces,
                            TipCase::NewSquare}) {
            tips_.Offer(tip);
        }
    }
}

} // namespace Field
