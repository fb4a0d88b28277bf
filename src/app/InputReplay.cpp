/*
 * Parses a text script into timed input events and hands them out frame by frame. Parse tags each
 * event with a part, which grows by one at every "after" line, and sorts by part and then frame.
 * Next walks that list with one cursor and stops at an event that is not due or whose part has no
 * start frame yet. Notice supplies that start frame when the awaited trace line arrives. Next
 * gives one event a call, so a frame's events are drained by calling it until it returns false.
 */
#include "app/InputReplay.h"

#include "core/Path.h"

#include <algorithm>
#include <sstream>

namespace App {

namespace {

struct Name {
    const char* text;
    Platform::InputEvent::Type type;
    // 2 means that x and y are required, as for "move".
    int numbers; // 0: none (x y optional), 1: a code
};

const Name kNames[] = {
    {"move", Platform::InputEvent::kMouseMove, 2},  {"ldown", Platform::InputEvent::kLeftDown, 0},
    {"lup", Platform::InputEvent::kLeftUp, 0},      {"ldouble", Platform::InputEvent::kLeftDoubleClick, 0},
    {"rdown", Platform::InputEvent::kRightDown, 0}, {"rup", Platform::InputEvent::kRightUp, 0},
    {"keydown", Platform::InputEvent::kKeyDown, 1}, {"keyup", Platform::InputEvent::kKeyUp, 1},
    {"char", Platform::InputEvent::kChar, 1},
};

} // namespace

bool InputReplay::Load(const std::string& path, std::vector<std::string>& errors) {
    std::string text;
    if (!Core::ReadWholeFile(path, text)) {
        errors.push_back("cannot read the input file " + path);
        return false;
    }
    return Parse(text, errors);
}

bool InputReplay::Parse(const std::string& text, std::vector<std::string>& errors) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Part 0 starts at frame 0, so its frame numbers are absolute.
    starts_.assign(1, 0);
    waits_.clear();
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream in(line);
        std::string word;
        long frame = 0;
        if (!(in >> word) || word[0] == '#') {
            continue;
        }
        if (word == "after") {
            std::string awaited;
            // Takes the rest of the line, inner and trailing spaces included, since Notice
            // compares it exactly.
            std::getline(in >> std::ws, awaited);
            if (awaited.empty()) {
                errors.push_back("line " + std::to_string(number) + ": \"after\" names no event");
                continue;
            }
            waits_.push_back(awaited);
            starts_.push_back(-1);
            continue;
        }
        std::istringstream frameText(word);
        std::string name;
        const Name* found = nullptr;
        // eof rejects a first word with trailing characters, such as "12x".
        if ((frameText >> frame) && frameText.eof() && frame >= 0 && (in >> name)) {
            for (const Name& n : kNames) {
                if (name == n.text) {
                    found = &n;
                }
            }
        }
        std::vector<long> values;
        long value;
        while (in >> value) {
            values.push_back(value);
        }
        // The reading loop ends on a failed read either way; eof tells the end of the line from a
        // word that is no number.
        bool complete = found && in.eof();
        if (complete && found->numbers == 1) {
            complete = values.size() == 1 && values[0] >= 0 && values[0] <= 255;
        } else if (complete) {
            // "12 ldown" and "12 ldown 5 6" pass; "12 ldown 5" and "12 move" do not.
            complete = (values.empty() && found->numbers == 0) || values.size() == 2;
        }
        if (complete && values.size() == 2) {
            complete = values[0] >= 0 && values[0] < 800 && values[1] >= 0 && values[1] < 600;
        }
        if (!complete) {
            errors.push_back("line " + std::to_string(number) + ": cannot read \"" + line + "\"");
            continue;
        }
        Platform::InputEvent event;
        if (values.size() == 2) {
            event.type = Platform::InputEvent::kMouseMove;
            event.x = int(values[0]);
            event.y = int(values[1]);
            // A button event with a position becomes two events, the move first, so the pointer is
            // in place before the button acts.
            if (found->type != Platform::InputEvent::kMouseMove) {
                events_.push_back({frame, event, waits_.size()});
            }
        }
        event.type = found->type;
        if (found->numbers == 1) {
            event.code = int(values[0]);
        }
        events_.push_back({frame, event, waits_.size()});
    }
    // The sort must be stable: a move and its click share part and frame, and must keep their
    // order.
    std::stable_sort(events_.begin(), events_.end(), [](const Timed& a, const Timed& b) {
        return a.part != b.part ? a.part < b.part : a.frame < b.frame;
    });
    return errors.empty();
}

bool InputReplay::Next(long frame, Platform::InputEvent& event) {
    if (next_ >= events_.size()) {
        return false;
    }
    const Timed& timed = events_[next_];
    const long start = starts_[timed.part];
    // With a part that started at frame 40, an event marked 3 is due from frame 43 on. A part
    // still waited for holds back all later ones too.
    if (start < 0 || start + timed.frame > frame) {
        return false;
    }
    event = timed.event;
    ++next_;
    return true;
}

void InputReplay::Notice(const std::string& line, long frame) {
    // Only the first part still waited for listens, and only once every event before it is
    // delivered: what it waits for is what those events lead to.
    for (size_t part = 1; part < starts_.size(); ++part) {
        if (starts_[part] >= 0) {
            continue;
        }
        const bool before = next_ < events_.size() && events_[next_].part < part;
        if (!before && line == waits_[part - 1]) {
            starts_[part] = frame;
        }
        // Stops at the first waiting part, so one trace line starts at most one part, even when
        // two wait for the same text.
        return;
    }
}

} // namespace App
