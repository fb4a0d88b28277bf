#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace Autoplay {

// One try of one level, as the bot played it.
struct LevelTry {
    int cycle = 1;
    int stage = 0; // 1-based country
    int level = 0; // 1-based level of the country
    int attempt = 1;
    bool won = false;
    bool gameOver = false;
    bool ended = false;
    int score = 0;
    float timeLeft = 0; // seconds of the level's clock left at the end
    int moves = 0;
    int longestChain = 0;
    int bonusesFound = 0;
    int bonusesUsed = 0;
    int sunStrikes = 0;
    float gameTime = 0; // seconds of game time from the first ready field to the end screen
    long frames = 0;
};

// The frames one screen (active layer) was up for.
struct ScreenFrames {
    std::string layer;
    std::vector<float> workMs; // the game's own time of each frame
    float worstMs = 0;
    std::string worstCause;
    long worstFrame = 0;
};

// What the bot saw: every level try and every screen's frame times, as a text and as a
// Markdown report.
class PlayReport {
public:
    LevelTry& StartTry(int cycle, int stage, int level, int attempt);
    LevelTry* CurrentTry() { return tries_.empty() || closed_ ? nullptr : &tries_.back(); }
    void EndTry();
    const std::vector<LevelTry>& Tries() const { return tries_; }

    // One frame of the screen `layer`; `cause` names what happened in it (a screen change, a
    // level load), for the worst frame.
    void AddFrame(const std::string& layer, float workMs, const std::string& cause, long frame);
    const std::vector<ScreenFrames>& Screens() const { return screens_; }

    void SetOutcome(const std::string& outcome) { outcome_ = outcome; }
    void SetTotals(long frames, float gameSeconds, double wallSeconds) {
        frames_ = frames;
        gameSeconds_ = gameSeconds;
        wallSeconds_ = wallSeconds;
    }

    std::string Markdown() const;
    std::string Text() const;

private:
    std::vector<LevelTry> tries_;
    bool closed_ = true;
    std::vector<ScreenFrames> screens_;
    std::string outcome_;
    long frames_ = 0;
    float gameSeconds_ = 0;
    double wallSeconds_ = 0;
};

} // namespace Autoplay
