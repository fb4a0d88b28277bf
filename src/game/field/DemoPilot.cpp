#include "game/field/DemoPilot.h"

#include "core/Random.h"
#include "game/field/FieldModel.h"
#include "game/field/SquareKind.h"
#include "game/state/GameInfo.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Field {

namespace {

constexpr float kRandScale = 1.0f / 32767.0f;

// A random integer 0..limit-1 the way the demo draws it (limit - 0.001 keeps the top out).
int Draw(float span) {
    return int(float(Core::Rand()) * kRandScale * span);
}

// A straight path between two screen points; `pixelsPerSecond` becomes paths per second.
DemoPath StraightPath(float x0, float y0, float x1, float y1, float pixelsPerSecond) {
    DemoPath path;
    path.x.AddKey(x0);
    path.x.AddKey(x1);
    path.x.CalculateGradient(false);
    path.y.AddKey(y0);
    path.y.AddKey(y1);
    path.y.CalculateGradient(false);
    float length = std::hypot(x1 - x0, y1 - y0);
    path.speed = pixelsPerSecond / std::max(1.0f, length);
    return path;
}

} // namespace

void DemoPilot::Run(int stage) {
    FieldModel& field = field_;
    Game::GameInfo& info = field.Info();
    IFieldScreen& screen = field.Screen();
    // The country's own menu button steps off the screen while the field plays alone.
    const std::string layer = "StageLayer_" + std::to_string(stage);
    int menuX = 0, menuY = 0;
    if (screen.WidgetPosition(layer, "Menu", menuX, menuY)) {
        screen.PlaceWidget(layer, "Menu", 1000, menuY);
    }
    // Demo mode first: the reset below writes the profile, and a real player's unfinished
    // level must survive the demo.
    info.SetDemoMode(true);
    field.Reset();
    Game::PlayerProfile& p = field.Profile();
    p.levelNotComp = true;
    p.hintsEnabled = false;
    state_.running = true;
    state_.overlayAlpha = 255;
    field.flags_.endLevelManager = true;

    for (ClickBonus bonus : kClickBonuses) {
        p.bonuses[size_t(BonusNumber(bonus))] = 2 + Draw(2.999f);
    }
    const Game::LevelMap& map = info.GetLevelMap();
    stage = std::clamp(stage, 1, std::max(1, int(map.size())));
    p.stage = stage;
    p.level = 1 + (stage == 1 ? Draw(4.999f) : Draw(8.999f));
    // A shorter map than the shipped one must not send the demo to a level that is not there.
    if (size_t(stage) <= map.size() && !map[size_t(stage) - 1].levels.empty()) {
        p.level = std::min(p.level, int(map[size_t(stage) - 1].levels.size()));
    }
    field.Context().demoPlay = true;

    field.InitLevelView();
    field.FillField();
    // Only the country's name: the demo plays no particular stage of it.
    const std::string& title = field.display_.levelTitle;
    field.display_.levelTitle = title.substr(0, title.find(' '));

    Sun& sun = field.sun_;
    sun.charged = false;
    sun.energy = 0;
    const int charges = 1 + Draw(18.999f);
    for (int i = 0; i < charges && !sun.charged; ++i) {
        field.EvaluateSun(field.Parameters().sunIncrements[4]);
    }
    sun.displayedEnergy = sun.energy;
    p.sunEnergy = sun.energy;

    // The field is shown at once, under the overlay that fades.
    field.LightAllCells();
    for (const SquarePtr& square : field.Squares()) {
        square->alpha = 255;
    }
    field.flags_.isActive = true;

    state_.pathProgress = 0;
    field.SetBlocked(false, "GameField::RunDemo");
    state_.pathIndex = 0;
    state_.paths.clear();
}

void DemoPilot::Stop() {
    if (!field_.Context().demoPlay && !state_.running) {
        return;
    }
    field_.Reset();
    field_.Context().demoPlay = false;
    state_.running = false;
    state_.paths.clear();
    field_.Info().SetDemoMode(false);
    field_.flags_.isActive = false;
}

void DemoPilot::Frame(float dt) {
    FieldModel& field = field_;
    state_.overlayAlpha = std::max(0.0f, state_.overlayAlpha - 128 * dt);
    if (!field.IsBlocked()) {
        // The clock never runs out in a demo.
        Game::PlayerProfile& p = field.Profile();
        p.levelTime = 0;
        p.timeToLevel = 100.0f;
        field.clock_.elapsed = 0;
        // A field left without a move reshuffles as in play.
        if (field.hints_.noMovesCheckPending) {
            field.hints_.noMovesCheckPending = false;
            field.CheckNoMoves();
        }
        field.SetCanAcceptMouse(true, "GameField::DemoFrame");
        if (state_.pathIndex >= int(state_.paths.size())) {
            PlanAction();
            state_.pathIndex = 0;
        } else {
            FollowPath(dt);
        }
        field.SetCanAcceptMouse(false, "GameField::DemoFrame");
    }
    field.CountDownArtefactFlash(dt);
}

void DemoPilot::FollowPath(float dt) {
    const DemoPath& path = state_.paths[size_t(state_.pathIndex)];
    state_.pathProgress += dt * path.speed;
    if (state_.pathProgress < 0) {
        return;
    }
    if (state_.pathProgress <= 1) {
        const float e = Core::ease(state_.pathProgress, 0.4f, 0.6f);
        state_.cursorX = int(path.x.ValueAt(e));
        state_.cursorY = int(path.y.ValueAt(e));
        field_.MouseMove(state_.cursorX, state_.cursorY);
    } else {
        state_.cursorX = int(path.x.Keys().back().value);
        state_.cursorY = int(path.y.Keys().back().value);
        field_.MouseDown(state_.cursorX, state_.cursorY);
        field_.MouseUp(state_.cursorX, state_.cursorY);
        state_.pathProgress = -0.3f;
        ++state_.pathIndex;
    }
}

void DemoPilot::PlanAction() {
    FieldModel& field = field_;
    state_.paths.clear();
    const float fromX = float(state_.cursorX);
    const float fromY = float(state_.cursorY);
    const PerClickBonus<ClickBonusSlot>& slots = field.selection_.slots;
    if (Draw(18.999f) == 0 && slots[ClickBonus::Bomb].count >= 1 &&
        PlanSlotUse(ClickBonus::Bomb, fromX, fromY)) {
        return;
    }
    const Sun& sun = field.sun_;
    if (Draw(2.999f) == 0 && sun.charged) {
        state_.paths.push_back(StraightPath(fromX, fromY, float(sun.CentreX()), float(sun.CentreY()),
                                            100 + float(Core::Rand()) * 0.0030518204f));
        return;
    }
    if (Draw(18.999f) == 0 && slots[ClickBonus::Lightning].count >= 1 &&
        PlanSlotUse(ClickBonus::Lightning, fromX, fromY)) {
        return;
    }
    PlanMove(fromX, fromY);
}

void DemoPilot::NearCentre(int cx, int cy, float& x, float& y) const {
    // A little off the middle, so no two clicks look alike.
    x = field_.CellCentreX(cx) - 4 + float(Draw(7.999f));
    y = field_.CellCentreY(cy) - 4 + float(Draw(7.999f));
}

bool DemoPilot::PlanSlotUse(ClickBonus bonus, float fromX, float fromY) {
    std::vector<Cell> targets;
    for (const SquarePtr& square : field_.Squares()) {
        if (SquareKind::IsMatchable(square->kind) && field_.Layout().Exists(square->x, square->y)) {
            targets.push_back(Cell{square->x, square->y});
        }
    }
    if (targets.empty()) {
        return false;
    }
    const ClickBonusSlot& slot = field_.selection_.slots[bonus];
    const Cell target = targets[size_t(Core::Rand()) % targets.size()];
    float sx = float(slot.CentreX());
    float sy = float(slot.CentreY());
    float tx = 0, ty = 0;
    NearCentre(target.x, target.y, tx, ty);
    state_.paths.push_back(StraightPath(fromX, fromY, sx, sy, 100 + float(Core::Rand()) * 0.0030518204f));
    state_.paths.push_back(StraightPath(sx, sy, tx, ty, 50 + float(Core::Rand()) * 0.001525895f));
    return true;
}

void DemoPilot::PlanMove(float fromX, float fromY) {
    std::vector<Move> moves = field_.FindMoves();
    if (moves.empty()) {
        return;
    }
    for (int i = 0; i < 32; ++i) {
        std::swap(moves[size_t(Core::Rand()) % moves.size()], moves[size_t(Core::Rand()) % moves.size()]);
    }
    // A move under a pick-up or a piece brings it down: the last such move wins.
    Move choice = moves.front();
    for (const Move& move : moves) {
        for (const SquarePtr& square : field_.Squares()) {
            if (square->kind < 65 || square->kind > 159) {
                continue;
            }
            if (square->y >= move.y1 && (square->x == move.x1 || square->x == move.x2)) {
                choice = move;
            }
        }
    }
    float ax = 0, ay = 0, bx = 0, by = 0;
    NearCentre(choice.x2, choice.y2, ax, ay);
    NearCentre(choice.x1, choice.y1, bx, by);
    state_.paths.push_back(StraightPath(fromX, fromY, ax, ay, 100 + float(Core::Rand()) * 0.0030518204f));
    state_.paths.push_back(StraightPath(ax, ay, bx, by, 50 + float(Core::Rand()) * 0.001525895f));
}

} // namespace Field
