/*
 * Gathers the figures of an automatic run and writes them out as a Markdown report or as plain log
 * lines. Level tries are opened by StartTry, filled in through the try it hands out and closed by
 * EndTry, while AddFrame groups the frame times by screen. The two writers only read this state,
 * so they can be called at any point, but the outcome text and the run totals stay empty or zero
 * until SetOutcome and SetTotals have been called.
 */
#include "autoplay/PlayReport.h"

#include <algorithm>
#include <sstream>

namespace Autoplay {

namespace {

// Rounds to the given digits after the point: 12.345 with one decimal gives "12.3". The buffer
// holds 31 characters, and snprintf cuts a longer number instead of running over.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Takes a copy because nth_element reorders the values, so the caller's frames keep their order.
// With an even count the upper of the two middle values is the result: 4, 1, 3, 2 gives index 2
// and so 3. An empty list gives 0.
float Median(std::vector<float> values) {
    if (values.empty()) {
        return 0;
    }
    const size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + long(middle), values.end());
    return values[middle];
}

struct Totals {
    int levelsWon = 0;
    int tries = 0;
    int moves = 0;
    int bonusesFound = 0;
    int bonusesUsed = 0;
    int sunStrikes = 0;
    long score = 0;
    float gameTime = 0;
};

Totals Sum(const std::vector<LevelTry>& tries) {
    Totals t;
    for (const LevelTry& r : tries) {
        ++t.tries;
        t.levelsWon += r.won ? 1 : 0;
        t.moves += r.moves;
        t.bonusesFound += r.bonusesFound;
        t.bonusesUsed += r.bonusesUsed;
        t.sunStrikes += r.sunStrikes;
        t.gameTime += r.gameTime;
        // Points count only for won tries: a lost try of 500 and a won one of 800 add up to 2
        // tries but a score of 800.
        if (r.won) {
            t.score += r.score;
        }
    }
    return t;
}

// The order of the tests matters: a game over closed by EndTry has `ended` set too and would read
// as "lost" if that were asked first.
std::string Result(const LevelTry& r) {
    return r.won ? "won" : r.gameOver ? "game over" : r.ended ? "lost" : "unfinished";
}

} // namespace

// The reference points into tries_ and holds only until the next StartTry, whose push_back may
// move the tries. An earlier try that was not closed keeps `ended` false.
LevelTry& PlayReport::StartTry(int cycle, int stage, int level, int attempt) {
    LevelTry t;
    t.cycle = cycle;
    t.stage = stage;
    t.level = level;
    t.attempt = attempt;
    tries_.push_back(t);
    closed_ = false;
    return tries_.back();
}

// Closes the last try once; a second call changes nothing. CurrentTry gives null from here on, so
// a try's result has to be written before this call.
void PlayReport::EndTry() {
    if (!closed_ && !tries_.empty()) {
        tries_.back().ended = true;
    }
    closed_ = true;
}

// The screen being filled is the last in the list, so consecutive frames of one screen need no
// search. Coming back to an earlier screen adds to its old entry, so each layer name has one
// entry.
void PlayReport::AddFrame(const std::string& layer, float workMs, const std::string& cause, long frame) {
    if (screens_.empty() || screens_.back().layer != layer) {
        auto found = std::find_if(screens_.begin(), screens_.end(),
                                  [&](const ScreenFrames& s) { return s.layer == layer; });
        if (found == screens_.end()) {
            screens_.push_back(ScreenFrames{layer, {}, 0, "", 0});
        } else {
            // Kept in the order first seen; the one being filled moves to the back.
            ScreenFrames moved = std::move(*found);
            // The entry is moved out before this, because erase shifts the later ones down and
            // makes `found` invalid.
            screens_.erase(found);
            screens_.push_back(std::move(moved));
        }
    }
    ScreenFrames& s = screens_.back();
    s.workMs.push_back(workMs);
    // Strictly greater, so of equally long frames the first keeps its cause and number.
    if (workMs > s.worstMs) {
        s.worstMs = workMs;
        s.worstCause = cause;
        s.worstFrame = frame;
    }
}

std::string PlayReport::Markdown() const {
    std::ostringstream out;
    out << "# Autoplay report\n\n" << outcome_ << "\n\n";
    out << "## Levels\n\n"
        << "| voyage | country | level | try | result | score | time left (s) | moves | longest chain | "
           "bonuses found | bonuses used | sun strikes | game time (s) | frames |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelTry& r : tries_) {
        out << "| " << r.cycle << " | " << r.stage << " | " << r.level << " | " << r.attempt << " | "
            << Result(r) << " | " << r.score << " | " << Fixed(r.timeLeft, 1) << " | " << r.moves << " | "
            << r.longestChain << " | " << r.bonusesFound << " | " << r.bonusesUsed << " | " << r.sunStrikes
            << " | " << Fixed(r.gameTime, 1) << " | " << r.frames << " |\n";
    }
    out << "\n## Screens\n\n"
        << "| screen | frames | median frame (ms) | longest frame (ms) | longest frame's cause |\n"
        << "|---|---|---|---|---|\n";
    // Sorts pointers by screen name, which leaves screens_ in its own order and spares copying the
    // frame times.
    std::vector<const ScreenFrames*> sorted;
    for (const ScreenFrames& s : screens_) {
        sorted.push_back(&s);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const ScreenFrames* a, const ScreenFrames* b) { return a->layer < b->layer; });
    for (const ScreenFrames* s : sorted) {
        out << "| " << s->layer << " | " << s->workMs.size() << " | " << Fixed(Median(s->workMs), 2) << " | "
            << Fixed(s->worstMs, 2) << " | " << (s->worstCause.empty() ? "-" : s->worstCause) << " (frame "
            << s->worstFrame << ") |\n";
    }
    const Totals t = Sum(tries_);
    out << "\n## Totals\n\n"
        << "| levels won | tries | moves | bonuses found | bonuses used | sun strikes | score of the won "
           "levels | "
           "level time (s) | frames | game time (s) | run time (s) |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|\n"
        << "| " << t.levelsWon << " | " << t.tries << " | " << t.moves << " | " << t.bonusesFound << " | "
        << t.bonusesUsed << " | " << t.sunStrikes << " | " << t.score << " | " << Fixed(t.gameTime, 0)
        << " | " << frames_ << " | " << Fixed(gameSeconds_, 0) << " | " << Fixed(wallSeconds_, 1) << " |\n";
    return out.str();
}

std::string PlayReport::Text() const {
    std::ostringstream out;
    out << "autoplay: " << outcome_ << "\n";
    for (const LevelTry& r : tries_) {
        out << "autoplay: voyage " << r.cycle << " country " << r.stage << " level " << r.level << " try "
            << r.attempt << ": " << Result(r) << ", score " << r.score << ", " << Fixed(r.timeLeft, 1)
            << " s left, " << r.moves << " moves, chain " << r.longestChain << ", bonuses " << r.bonusesFound
            << "/" << r.bonusesUsed << ", sun " << r.sunStrikes << ", " << Fixed(r.gameTime, 1) << " s, "
            << r.frames << " frames\n";
    }
    // Goes by the list's order, not by name as the Markdown table does, so the screen filled last
    // comes last.
    for (const ScreenFrames& s : screens_) {
        out << "autoplay: screen " << s.layer << ": " << s.workMs.size() << " frames, median "
            << Fixed(Median(s.workMs), 2) << " ms, longest " << Fixed(s.worstMs, 2) << " ms"
            << (s.worstCause.empty() ? "" : " (" + s.worstCause + ")") << "\n";
    }
    const Totals t = Sum(tries_);
    out << "autoplay: " << t.levelsWon << " levels won in " << t.tries << " tries, " << frames_ << " frames, "
        << Fixed(gameSeconds_, 0) << " s of game time in " << Fixed(wallSeconds_, 1) << " s\n";
    return out.str();
}

} // namespace Autoplay
