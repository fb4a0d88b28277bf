#pragma once

#include <string>
#include <vector>

namespace Field {

class FieldModel;

// One recorded step of a lesson.
struct HelpStep {
    enum Type { Move = 0, Press = 1, Sleep = 2, Fade = 3 };
    int type = Sleep;
    float duration = 0;
    float alpha = 0;
    int x = 0;
    int y = 0;
};

// A field acting out a recorded lesson: the steps left, the one playing, its cursor and the
// opacity of its artefact panel.
struct HelpState {
    std::vector<HelpStep> steps; // consumed from the front
    size_t next = 0;             // the first step not yet taken
    int type = HelpStep::Sleep;  // the step playing
    int startX = 0, startY = 0;
    int targetX = 0, targetY = 0;
    float speed = 1;
    float progress = 1;
    float fadeStart = 0, fadeTarget = 0;
    int cursorX = 0; // relative to the field's origin, y up
    int cursorY = 0;
    float alpha = 0;      // of the artefact panel, 0..1
    bool timeOut = false; // the lesson's clock has run out and cost its heart
    std::string lesson;
};

// Help playback: the field acts out a recorded lesson for the help screen. A scripted cursor
// moves, presses and fades the artefact panel while the field's ordinary rules react as in
// play; the new chips come from the lesson's own list, so a lesson plays out the same way
// every time.
class HelpPlayer {
public:
    explicit HelpPlayer(FieldModel& field) : field_(field) {}
    HelpPlayer(const HelpPlayer&) = delete;
    HelpPlayer& operator=(const HelpPlayer&) = delete;

    // Starts the lesson of that name from the lessons file (the field must be in help
    // playback); a lesson or state file that is missing or damaged leaves the field empty,
    // logged. False when no lesson started.
    bool Run(const std::string& lesson, const std::string& lessonsFile = "help.xml");
    void Stop();
    // Reads a field state file: size, clock, colours, chips and cells. False (logged, field
    // left empty) when the file is missing or does not hold a whole, fitting field.
    bool LoadFieldState(const std::string& path);
    // The same from the file's text; `name` names it in the log.
    bool LoadFieldStateText(const std::string& text, const std::string& name);

    // The lesson's clock, which runs as in play and costs one heart once at its end; then the
    // lesson's steps. Both are part of the observer's frame.
    void RunClock(float dt);
    void Frame(float dt);

    // The kinds the refill takes in turn during a lesson; none outside one.
    void SetChips(std::vector<int> kinds);
    bool HasChips() const { return !chips_.empty(); }
    int NextChip() { return chips_[chipIndex_++ % chips_.size()]; }
    const std::vector<int>& Chips() const { return chips_; }

    const HelpState& State() const { return state_; }

private:
    // Acts out the step that has just ended, then starts the next one.
    void EndStep();
    void StartNextStep();

    friend struct FieldStateAccess; // tests set states up through it

    FieldModel& field_;
    HelpState state_;
    std::vector<int> chips_;
    size_t chipIndex_ = 0;
};

} // namespace Field
