// The bot's field planner on the shipped voyage, with the field's model alone: each level is
// loaded from the built installation folder, started as the level flow starts it, and played by
// feeding the planner's clicks into the field's mouse handlers (a press, two frames, a release,
// two frames) while the controllers step by 1/60 s, until the level is won or its time is out.
// The levels are played in order, each once, carrying the click bonuses, the sun's energy and
// the difficulty from one to the next as a player's profile does (a lost level gives back what
// it spent; fast wins from the second country on shorten the levels' time, down to 30 %).
//   PlannerVoyage/<levels>/<seed>: the first <levels> levels with the deal and the planner
//   seeded by <seed>.
// The bot asks the planner every six frames, whatever the field is doing, as the driver does.
// Counters: levels won and played, levels where the bot got stuck (neither won nor lost), the
// win rate, the share of the level time the won levels used, the planner's milliseconds for each
// plan that acted. With ZEPHYRA_PLANNER_REPORT=1 each level's result goes to standard error, with
// ZEPHYRA_PLANNER_ACTIONS=1 each action.
#include "autoplay/FieldPlanner.h"
#include "core/ControllerManager.h"
#include "core/Random.h"
#include "game/field/FieldModel.h"
#include "game/field/SquareKind.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Frames the bot lets pass after an action before it looks again, as a driver polling the field.
constexpr int kPollFrames = 6;

struct LevelResult {
    bool won = false;
    bool ended = false; // won or lost; neither means the bot got stuck
    float used = 0;     // seconds of the level clock
    float levelTime = 0;
    int actions = 0;
};

class VoyageRun {
public:
    explicit VoyageRun(uint32_t seed) : planner_(seed) {
        Core::SetFixedSeed(true, seed);
        field_ = std::make_unique<Field::FieldModel>("pole1", controllers_);
        field_->Info().LoadLevelMap();
        field_->Tips().LoadTexts(); // the one-time tips open over the field as in the game
        field_->StartObserver();
        controllers_.Commit();
    }
    ~VoyageRun() {
        field_.reset();
        controllers_.Clear();
        Core::SetFixedSeed(false);
    }

    LevelResult Play(int stage, int level) {
        Game::PlayerProfile& p = field_->Profile();
        p.stage = p.maxStage = stage;
        p.level = p.maxLevel = level;
        p.levelNotComp = false;
        p.lives = 5;
        const auto stock = p.bonuses;
        field_->AcceptMessage(Gui::Message("InitLevelView"));
        field_->AcceptMessage(Gui::Message("Start"));
        field_->AcceptMessage(Gui::Message("SetActive", 1));

        LevelResult result;
        result.levelTime = field_->LevelTime();
        // Longer than any level lasts: tip boxes hold the clock and time bonuses wind it back.
        const int limit = int((4 * result.levelTime + 120.0f) / kDt);
        int wait = 0;
        for (int frame = 0; frame < limit && !field_->GetFlags().endLevelManager; ++frame) {
            Frame();
            if (wait > 0) {
                --wait;
                continue;
            }
            wait = kPollFrames - 1;
            const auto start = std::chrono::steady_clock::now();
            const Autoplay::FieldAction action = planner_.Plan(*field_);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (action.kind == Autoplay::FieldAction::Kind::Wait) {
                continue;
            }
            planSeconds_ += seconds;
            ++plans_;
            ++result.actions;
            if (traceActions_) {
                std::fprintf(stderr, "  %6.1f s %s\n", field_->GetClock().elapsed, action.what.c_str());
            }
            for (const Autoplay::WindowPoint& click : action.clicks) {
                Click(click);
            }
        }
        result.ended = field_->GetFlags().endLevelManager;
        result.used = field_->GetClock().elapsed;
        result.won = result.ended &&
                     std::none_of(field_->Squares().begin(), field_->Squares().end(), [](const auto& square) {
                         return Field::SquareKind::IsArtefact(square->kind);
                     });
        // The reset ends the level's controllers; the end of the level's count clears the field
        // as it goes, so it must be gone before the next level deals its chips.
        field_->AcceptMessage(Gui::Message("Reset"));
        Frame();
        Frame();
        if (!result.won) {
            p.bonuses = stock; // a lost level gives back what it spent
        }
        return result;
    }

    int Difficulty() { return field_->Profile().difficultyLevel; }
    // The planner's time for each plan that did something (a plan that waits costs next to nothing).
    double MillisecondsPerAction() const { return plans_ > 0 ? 1000.0 * planSeconds_ / double(plans_) : 0; }

private:
    void Frame() {
        controllers_.Commit();
        controllers_.Update(kDt);
        controllers_.Commit();
    }
    void Click(const Autoplay::WindowPoint& point) {
        // The field takes the pointer with y upwards, as the window hands it over.
        const int x = point.x;
        const int y = Core::kScreenHeight - point.y;
        field_->MouseMove(x, y, false);
        field_->MouseDown(x, y);
        Frame();
        Frame();
        field_->MouseUp(x, y);
        Frame();
        Frame();
    }

    Core::ControllerManager controllers_;
    std::unique_ptr<Field::FieldModel> field_;
    Autoplay::FieldPlanner planner_;
    bool traceActions_ = std::getenv("ZEPHYRA_PLANNER_ACTIONS") != nullptr;
    double planSeconds_ = 0;
    long plans_ = 0;
};

void PlannerVoyage(benchmark::State& state) {
    const int levels = int(state.range(0));
    const uint32_t seed = uint32_t(state.range(1));
    const bool report = std::getenv("ZEPHYRA_PLANNER_REPORT") != nullptr;
    if (::chdir(ZEPHYRA_GAME_DIR) != 0) {
        state.SkipWithError("no installation folder");
        return;
    }
    int won = 0, stuck = 0, played = 0;
    double usedShare = 0;
    double msPerAction = 0;
    for (auto _ : state) {
        VoyageRun run(seed);
        for (int i = 0; i < levels; ++i) {
            const int stage = 1 + i / 15;
            const int level = 1 + i % 15;
            const LevelResult result = run.Play(stage, level);
            ++played;
            won += result.won ? 1 : 0;
            stuck += result.ended ? 0 : 1;
            usedShare += result.won ? result.used / result.levelTime : 0;
            if (report) {
                std::fprintf(stderr,
                             "seed %u level %d-%2d: %s %6.1f of %5.0f s, %d actions, difficulty then %d\n",
                             seed, stage, level, result.won ? "won  " : (result.ended ? "lost " : "stuck"),
                             result.used, result.levelTime, result.actions, run.Difficulty());
            }
        }
        msPerAction = run.MillisecondsPerAction();
    }
    state.counters["won"] = won;
    state.counters["played"] = played;
    state.counters["stuck"] = stuck;
    state.counters["win_rate"] = played > 0 ? double(won) / played : 0;
    state.counters["time_used_when_won"] = won > 0 ? usedShare / won : 0;
    state.counters["ms_per_action"] = msPerAction;
}
BENCHMARK(PlannerVoyage)
    ->Args({15, 1})
    ->Args({15, 2})
    ->Args({105, 1})
    ->Args({105, 2})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
