// Demo play: the field sets up a random level of a country and plays it by itself with a
// cursor of its own, for the default profile only, until it is stopped.
#include "core/Random.h"
#include "game/field/FieldModel.h"
#include "game/field/SquareKind.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"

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
    path.x.addKey(x0);
    path.x.addKey(x1);
    path.x.CalculateGradient(false);
    path.y.addKey(y0);
    path.y.addKey(y1);
    path.y.CalculateGradient(false);
    float length = std::hypot(x1 - x0, y1 - y0);
    path.speed = pixelsPerSecond / std::max(1.0f, length);
    return path;
}

} // namespace

void FieldModel::RunDemo(int stage) {
    Game::GameInfo& info = Info();
    // The country's own menu button steps off the screen while the field plays alone.
    const std::string layer = "StageLayer_" + std::to_string(stage);
    int menuX = 0, menuY = 0;
    if (host_->WidgetPosition(layer, "Menu", menuX, menuY)) {
        host_->PlaceWidget(layer, "Menu", 1000, menuY);
    }
    // Demo mode first: the reset below writes the profile, and a real player's unfinished
    // level must survive the demo.
    info.SetDemoMode(true);
    Reset();
    Game::PlayerProfile& p = Profile();
    p.levelNotComp = true;
    p.hintsEnabled = false;
    demo.running = true;
    demo.overlayAlpha = 255;
    flags.endLevelManager = true;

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
    context_.demoPlay = true;

    InitLevelView();
    FillField();
    // Only the country's name: the demo plays no particular stage of it.
    const std::string& title = display.levelTitle;
    display.levelTitle = title.substr(0, title.find(' '));

    sun.charged = false;
    sun.energy = 0;
    const int charges = 1 + Draw(18.999f);
    for (int i = 0; i < charges && !sun.charged; ++i) {
        EvaluateSun(params_.sunIncrements[4]);
    }
    sun.displayedEnergy = sun.energy;
    p.sunEnergy = sun.energy;

    // The field is shown at once, under the overlay that fades.
    FillTable(display.lights, 255);
    for (const SquarePtr& square : squares_) {
        square->alpha = 255;
    }
    flags.isActive = true;

    demo.pathProgress = 0;
    SetBlocked(false, "GameField::RunDemo");
    demo.pathIndex = 0;
    demo.paths.clear();
}

void FieldModel::StopDemo() {
    if (!context_.demoPlay && !demo.running) {
        return;
    }
    Reset();
    context_.demoPlay = false;
    demo.running = false;
    demo.paths.clear();
    Info().SetDemoMode(false);
    flags.isActive = false;
}

void FieldModel::DemoFrame(float dt) {
    demo.overlayAlpha = std::max(0.0f, demo.overlayAlpha - 128 * dt);
    if (!isBlocked_) {
        // The clock never runs out in a demo.
        Game::PlayerProfile& p = Profile();
        p.levelTime = 0;
        p.timeToLevel = 100.0f;
        clock.elapsed = 0;
        // A field left without a move reshuffles as in play.
        if (hints.noMovesCheckPending) {
            hints.noMovesCheckPending = false;
            CheckNoMoves();
        }
        SetCanAcceptMouse(true, "GameField::DemoFrame");
        if (demo.pathIndex >= int(demo.paths.size())) {
            demo.paths.clear();
            PlanDemoAction();
            demo.pathIndex = 0;
        } else {
            const DemoPath& path = demo.paths[size_t(demo.pathIndex)];
            demo.pathProgress += dt * path.speed;
            if (demo.pathProgress >= 0) {
                if (demo.pathProgress <= 1) {
                    const float e = Core::ease(demo.pathProgress, 0.4f, 0.6f);
                    demo.cursorX = int(path.x.getGlobalFrame(e));
                    demo.cursorY = int(path.y.getGlobalFrame(e));
                    MouseMove(demo.cursorX, demo.cursorY);
                } else {
                    demo.cursorX = int(path.x.Keys().back().value);
                    demo.cursorY = int(path.y.Keys().back().value);
                    MouseDown(demo.cursorX, demo.cursorY);
                    MouseUp(demo.cursorX, demo.cursorY);
                    demo.pathProgress = -0.3f;
                    ++demo.pathIndex;
                }
            }
        }
        SetCanAcceptMouse(false, "GameField::DemoFrame");
    }
    clock.artefactFlashInterval -= dt;
    if (clock.artefactFlashInterval < 0) {
        StartArtefactFlash();
    }
}

void FieldModel::PlanDemoAction() {
    const float fromX = float(demo.cursorX);
    const float fromY = float(demo.cursorY);
    // A point near the middle of a cell, a little off so no two clicks look alike.
    auto nearCentre = [this](int cx, int cy, float& x, float& y) {
        x = CellCentreX(cx) - 4 + float(Draw(7.999f));
        y = CellCentreY(cy) - 4 + float(Draw(7.999f));
    };
    // A click bonus: its slot, then a chip it can act on.
    auto useSlot = [&](ClickBonus bonus) {
        std::vector<Cell> targets;
        for (const SquarePtr& square : squares_) {
            if (SquareKind::IsMatchable(square->kind) && layout_.cells.Exists(square->x, square->y)) {
                targets.push_back(Cell{square->x, square->y});
            }
        }
        if (targets.empty()) {
            return false;
        }
        const ClickBonusSlot& slot = selection.slots[bonus];
        const Cell target = targets[size_t(Core::Rand()) % targets.size()];
        float sx = float(slot.CentreX());
        float sy = float(slot.CentreY());
        float tx = 0, ty = 0;
        nearCentre(target.x, target.y, tx, ty);
        demo.paths.push_back(StraightPath(fromX, fromY, sx, sy, 100 + float(Core::Rand()) * 0.0030518204f));
        demo.paths.push_back(StraightPath(sx, sy, tx, ty, 50 + float(Core::Rand()) * 0.001525895f));
        return true;
    };

    if (Draw(18.999f) == 0 && selection.slots[ClickBonus::Bomb].count >= 1 && useSlot(ClickBonus::Bomb)) {
        return;
    }
    if (Draw(2.999f) == 0 && sun.charged) {
        demo.paths.push_back(StraightPath(fromX, fromY, float(sun.CentreX()), float(sun.CentreY()),
                                          100 + float(Core::Rand()) * 0.0030518204f));
        return;
    }
    if (Draw(18.999f) == 0 && selection.slots[ClickBonus::Lightning].count >= 1 &&
        useSlot(ClickBonus::Lightning)) {
        return;
    }

    std::vector<Move> moves = FindMoves();
    if (moves.empty()) {
        return;
    }
    for (int i = 0; i < 32; ++i) {
        std::swap(moves[size_t(Core::Rand()) % moves.size()], moves[size_t(Core::Rand()) % moves.size()]);
    }
    // A move under a pick-up or a piece brings it down: the last such move wins.
    Move choice = moves.front();
    for (const Move& move : moves) {
        for (const SquarePtr& square : squares_) {
            if (square->kind < 65 || square->kind > 159) {
                continue;
            }
            if (square->y >= move.y1 && (square->x == move.x1 || square->x == move.x2)) {
                choice = move;
            }
        }
    }
    float ax = 0, ay = 0, bx = 0, by = 0;
    nearCentre(choice.x2, choice.y2, ax, ay);
    nearCentre(choice.x1, choice.y1, bx, by);
    demo.paths.push_back(StraightPath(fromX, fromY, ax, ay, 100 + float(Core::Rand()) * 0.0030518204f));
    demo.paths.push_back(StraightPath(ax, ay, bx, by, 50 + float(Core::Rand()) * 0.001525895f));
}

} // namespace Field
