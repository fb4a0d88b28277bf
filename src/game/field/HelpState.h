#pragma once

#include <string>
#include <vector>

namespace Field {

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
struct HelpPlayback {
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

} // namespace Field
