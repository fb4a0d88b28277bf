/*
 * Plays scripted lessons on a real field. Run prepares the field, finds the lesson, loads its
 * field state and queues its steps; Frame then drives a cursor, clicks and fades from that queue.
 * A step runs while its progress goes from 0 to 1, then EndStep applies its result and
 * StartNextStep takes the next. The field accepts the mouse only while Frame is at work, so the
 * script's clicks get through. RunClock runs the level time separately. State files are parsed
 * whole before any of their values reach the field.
 */
#include "game/field/HelpPlayer.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Path.h"
#include "core/Random.h"
#include "core/Services.h"
#include "game/field/FieldModel.h"
#include "game/field/SquareKind.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace Field {

namespace {

const char* const kErrorTitle = "Help lesson error";

// A lesson shows three hearts, so one lost to the clock is plain to see.
constexpr int kHelpLives = 3;
// The centre of the first heart and the step to the next, as the field draws them.
constexpr int kHelpHeartX = 31;
constexpr int kHelpHeartY = 238;
constexpr int kHelpHeartStep = 15;

// Controller types that are finished before the squares are cleared, so that none started on the
// old field works on into the new one.
const char* const kRemovedByState[] = {"SquareMover",     "BonusMover",       "MusorDestroyer",
                                       "SquareDestroyer", "CheckMatchRunner", "FallingRunner",
                                       "LevelLighting"};

// The numbers of a state file in order; false at the first word that is no number.
bool ReadNumbers(const std::string& text, std::vector<double>& out) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(word.c_str(), &end);
        // The whole word has to be a number, so "12a" is refused. strtod does accept "nan" and
        // "inf"; those are caught later, by AsInt or by the isfinite test.
        if (end == word.c_str() || *end != '\0' || errno == ERANGE) {
            return false;
        }
        out.push_back(value);
    }
    return true;
}

// A whole number that fits an int, from a value read as a number.
bool AsInt(double value, int& out) {
    // The range is tested before the cast, because casting a double that does not fit an int is
    // undefined.
    if (!(value >= -1e9 && value <= 1e9)) { // NaN too
        return false;
    }
    out = int(value);
    // A fraction does not survive the round trip: 2.5 becomes 2, which differs, so it is refused.
    // By then `out` has already been written.
    return double(out) == value;
}

// What a field state file holds, read whole before the field takes any of it.
struct FieldStateFile {
    int columns = 0;
    int rows = 0;
    float elapsed = 0;
    float levelTime = 0;
    float tipTime = 0;
    float sunIncrements[3] = {};
    // Counts from 0; the field's stage is this plus one, held between 1 and 7.
    int artefact = 0;
    std::vector<int> panel; // collected piece numbers
    std::vector<int> chipColours;
    std::vector<int> kinds; // column by column
    std::vector<int> cells; // with the ring of holes around the field, column by column
};

// Reads the file's numbers; empty when they hold a whole, fitting field, else what is wrong.
std::string ParseFieldState(const std::vector<double>& v, FieldStateFile& out) {
    // Both readers share this position, so the order of the calls below is the order of the
    // numbers in the file.
    size_t at = 0;
    auto nextInt = [&](int& value) { return at < v.size() && AsInt(v[at++], value); };
    auto nextFloat = [&](float& value) {
        if (at >= v.size() || !std::isfinite(v[at]) || std::fabs(v[at]) > 1e6) {
            return false;
        }
        value = float(v[at++]);
        return true;
    };

    int colours = 0, pieces = 0;
    float* inc = out.sunIncrements;
    // The header is eleven numbers, read from left to right up to the first that is missing or
    // unfit; both cases give the same message.
    if (!nextInt(out.columns) || !nextInt(out.rows) || !nextFloat(out.elapsed) || !nextInt(colours) ||
        !nextFloat(out.levelTime) || !nextFloat(out.tipTime) || !nextFloat(inc[0]) || !nextFloat(inc[1]) ||
        !nextFloat(inc[2]) || !nextInt(out.artefact) || !nextInt(pieces)) {
        return "the header is cut short";
    }
    const int columns = out.columns;
    const int rows = out.rows;
    // The sides are bounded before they are multiplied below, so the products stay small.
    if (columns < 1 || rows < 1 || columns > kMaxFieldSize || rows > kMaxFieldSize) {
        return std::to_string(columns) + " x " + std::to_string(rows) + " is no field (1 to 20 a side)";
    }
    // Piece numbers start at 0, so there can be at most MaxArtefactPiece + 1 of them.
    if (colours < 1 || colours > 16 || pieces < 0 || pieces > SquareKind::MaxArtefactPiece + 1) {
        return "colour or piece count out of range";
    }
    // Counts what must follow the header. A field of 8 x 8 with 6 colours and 2 pieces needs 2 + 6
    // + 64 + 100 = 172 numbers, the 100 being the cells with their ring. Numbers beyond that are
    // ignored.
    const size_t needed =
        size_t(pieces) + size_t(colours) + size_t(columns * rows) + size_t((columns + 2) * (rows + 2));
    if (v.size() - at < needed) {
        return "the file ends before the field does";
    }
    for (int i = 0; i < pieces; ++i) {
        int piece = 0;
        if (!nextInt(piece) || piece < 0 || piece > SquareKind::MaxArtefactPiece) {
            return "an artefact piece number out of range";
        }
        out.panel.push_back(piece);
    }
    for (int i = 0; i < colours; ++i) {
        int colour = 0;
        if (!nextInt(colour) || colour < 0 || colour > 15) {
            return "a chip colour out of range";
        }
        out.chipColours.push_back(colour);
    }
    for (int i = 0; i < columns * rows; ++i) {
        int kind = 0;
        if (!nextInt(kind) || kind < -1 || kind > 255) {
            return "a chip kind out of range";
        }
        out.kinds.push_back(kind);
    }
    for (int i = 0; i < (columns + 2) * (rows + 2); ++i) {
        int cell = 0;
        if (!nextInt(cell)) {
            return "a cell value that is no whole number";
        }
        out.cells.push_back(cell);
    }
    return "";
}

HelpStep ReadStep(const pugi::xml_node& action, const HelpStep& before) {
    HelpStep step = before; // a name none of the four keeps the step read before it
    const std::string name = action.attribute("name").value();
    if (name == "mousemove") {
        // Each known name starts from zeros, so a step takes over nothing from the one before it.
        step = HelpStep{HelpStep::Move, 0, 0, 0, 0};
        Core::ReadAttr(action, "duration", step.duration);
        Core::ReadAttr(action, "x", step.x);
        Core::ReadAttr(action, "y", step.y);
    } else if (name == "mousedown") {
        step = HelpStep{HelpStep::Press, 0, 0, 0, 0};
    } else if (name == "sleep") {
        step = HelpStep{HelpStep::Sleep, 0, 0, 0, 0};
        Core::ReadAttr(action, "duration", step.duration);
    } else if (name == "fade") {
        step = HelpStep{HelpStep::Fade, 0, 0, 0, 0};
        Core::ReadAttr(action, "duration", step.duration);
        Core::ReadAttr(action, "alpha", step.alpha);
    }
    return step;
}

// Seconds as a speed; a step of no length is over at once.
float SpeedOf(float duration) {
    // Progress grows by dt times the speed, so 0.5 s gives speed 2 and reaches 1 after half a
    // second. With 1000, any frame of a millisecond or more completes the step.
    return duration > 0 ? 1.0f / duration : 1000.0f;
}

// The lesson of that name in the lessons file; null when there is none.
pugi::xml_node FindLesson(const pugi::xml_document& doc, const std::string& lesson) {
    // A file without a "help" element gives an empty node here and so no children. Testing the
    // node type passes over comments and text between the lessons.
    for (pugi::xml_node node : doc.document_element().child("help").children()) {
        if (node.type() == pugi::node_element && lesson == node.attribute("name").value()) {
            return node;
        }
    }
    return pugi::xml_node();
}

} // namespace

// Returns false, with the reason logged and no steps queued, when the file, the lesson or its
// field state cannot be used. The field has been switched to playback by then, since that happens
// before the file is opened.
bool HelpPlayer::Run(const std::string& lesson, const std::string& lessonsFile) {
    FieldModel& field = field_;
    // Must be set before the field state is loaded, because LoadFieldStateText takes the time to
    // level and the artefact pieces only during playback.
    field.Context().helpPlayback = true;
    field.SetCanAcceptMouse(false, "GameField::RunHelp");
    field.sun_.energy = field.sun_.displayedEnergy = 0.3f;
    field.sun_.charged = false;
    field.sun_.clickable = false;
    // A fresh state also clears timeOut, so each lesson can lose a heart to the clock again.
    state_ = HelpState();
    state_.lesson = lesson;
    field.flags_.isActive = true;
    field.flags_.stopTime = false;
    field.flags_.fieldActive = true;
    field.flags_.fallsEnabled = true;
    field.flags_.endLevelManager = false;
    field.SetBlocked(false, "GameField::RunHelp");
    // A finished sleep: the next frame takes the first step.
    state_.type = HelpStep::Sleep;
    state_.progress = 1.0f;

    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(lessonsFile, doc, &error)) {
        Core::log().WriteError(kErrorTitle, lessonsFile + " cannot be read (" + error + "); lesson \"" +
                                                lesson + "\" is skipped");
        field.ClearSquares();
        field.SetLayoutSize(0, 0);
        return false;
    }
    pugi::xml_node found = FindLesson(doc, lesson);
    if (!found) {
        Core::log().WriteError(kErrorTitle, lessonsFile + " has no lesson \"" + lesson + "\"; it is skipped");
        return false;
    }
    // Every lesson starts with empty slots and full hearts whatever the one before did.
    field.CancelClickBonus();
    for (ClickBonusSlot& slot : field.selection_.slots) {
        slot.count = 0;
        slot.hover = 0;
    }
    field.scoring_.lives = kHelpLives;
    Core::ReadAttr(found, "mouse_x", state_.cursorX);
    Core::ReadAttr(found, "mouse_y", state_.cursorY);
    if (!LoadFieldState(found.attribute("state").value())) {
        Core::log().WriteError(kErrorTitle,
                               "lesson \"" + lesson + "\" has no field to play on; it is skipped");
        field.ClearSquares();
        field.SetLayoutSize(0, 0);
        return false;
    }
    // Carries the last step read, so that an action with an unknown name repeats it; at the very
    // start that is a default step.
    HelpStep before;
    for (pugi::xml_node action : found.children("action")) {
        before = ReadStep(action, before);
        state_.steps.push_back(before);
    }
    std::vector<int> chips;
    // The chip kinds keep the order in which the lesson lists them.
    for (pugi::xml_node rnd : found.children("rnd")) {
        int kind = 0;
        Core::ReadAttr(rnd, "r", kind);
        chips.push_back(kind);
    }
    SetChips(std::move(chips));
    return true;
}

void HelpPlayer::Stop() {
    field_.Restart();
    state_.alpha = 0;
    // With no steps left, a later Frame finds nothing to start and idles.
    state_.steps.clear();
    state_.next = 0;
    // Lowered after Restart, so the field ends inactive whatever Restart leaves in the flag.
    field_.flags_.isActive = false;
}

void HelpPlayer::SetChips(std::vector<int> kinds) {
    chips_ = std::move(kinds);
    // The position goes back with the new list, so a lesson begins at its own first chip and not
    // where the last one stopped.
    chipIndex_ = 0;
}

// The old field is cleared before the file is read, so an unreadable file leaves none of its
// squares behind. LoadFieldStateText repeats these steps, as it can also be called with text
// alone.
bool HelpPlayer::LoadFieldState(const std::string& path) {
    for (const char* type : kRemovedByState) {
        field_.FinishControllers(type);
    }
    field_.hints_.tipTimer = 0;
    field_.ClearSquares();

    std::string text;
    if (path.empty() || !Core::ReadWholeFile(path, text)) {
        Core::log().WriteError(kErrorTitle, "field state file \"" + path + "\" cannot be read");
        field_.SetLayoutSize(0, 0);
        return false;
    }
    return LoadFieldStateText(text, path);
}

// The path serves only to name the file in the log; the numbers come from `text`.
bool HelpPlayer::LoadFieldStateText(const std::string& text, const std::string& path) {
    FieldModel& field = field_;
    for (const char* type : kRemovedByState) {
        field.FinishControllers(type);
    }
    field.hints_.tipTimer = 0;
    field.ClearSquares();
    std::vector<double> numbers;
    if (!ReadNumbers(text, numbers)) {
        Core::log().WriteError(kErrorTitle,
                               "field state file \"" + path + "\" holds a word that is no number");
        return false;
    }
    FieldStateFile file;
    const std::string wrong = ParseFieldState(numbers, file);
    if (!wrong.empty()) {
        Core::log().WriteError(kErrorTitle, "field state file \"" + path + "\": " + wrong);
        field.SetLayoutSize(0, 0);
        return false;
    }

    // The whole file is good: the field takes it.
    const int columns = file.columns;
    const int rows = file.rows;
    field.SetLayoutSize(columns, rows);
    field.clock_.elapsed = file.elapsed;
    LevelParameters& params = field.MutableParameters();
    params.levelTime = file.levelTime;
    params.tipTime = file.tipTime;
    // The file holds just three of the increments, for places 4 to 6; the others keep their
    // values.
    params.sunIncrements[4] = file.sunIncrements[0];
    params.sunIncrements[5] = file.sunIncrements[1];
    params.sunIncrements[6] = file.sunIncrements[2];
    params.chipColours = file.chipColours;
    // Artefact 0 gives stage 1, and 9 would give 10, which is held to 7.
    field.Context().stage = std::clamp(file.artefact + 1, 1, 7);
    if (field.Context().helpPlayback) {
        field.Progress().SetTimeToLevel(file.levelTime); // what a time bonus in the lesson winds back
        std::sort(file.panel.begin(), file.panel.end());
        field.artefactPieces_ = file.panel;
    }
    CellLayout& layout = field.MutableLayout();
    layout.Clear();
    for (int x = 0; x < columns + 2; ++x) {
        for (int y = 0; y < rows + 2; ++y) {
            // The file counts the ring, so its first number belongs to cell (-1, -1). With 8 rows
            // a column takes 10 numbers, and cell (2, 3) is at 3 * 10 + 4 = 34.
            layout.Set(x - 1, y - 1, file.cells[size_t(x * (rows + 2) + y)]); // the ring stays a hole
        }
    }
    field.CentreOrigin();
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            // The kinds come without the ring: with 8 rows, square (2, 3) is at 2 * 8 + 3 = 19.
            const int kind = file.kinds[size_t(x * rows + y)];
            if (kind != SquareKind::Empty) {
                field.AddSquare(x, y, kind);
            }
        }
    }
    // Comes after the loop, when all the squares of the new field are in place.
    field.RebuildKindGrid();
    field.LightAllCells();
    return true;
}

void HelpPlayer::RunClock(float dt) {
    FieldModel& field = field_;
    LevelClock& clock = field.clock_;
    const float levelTime = field.Parameters().levelTime;
    // A level time of zero or less means no clock, and the clock stands still while a time bonus
    // runs.
    if (levelTime > 0 && !clock.timeBonusRunning && clock.elapsed < levelTime) {
        // The cap stops the clock exactly at the level time, and the condition above then keeps it
        // there.
        clock.elapsed = std::min(levelTime, clock.elapsed + dt);
        // timeOut limits the loss to one life a lesson, even if a time bonus winds the clock back
        // and it runs out again.
        if (clock.elapsed >= levelTime && !state_.timeOut && field.scoring_.lives > 0) {
            state_.timeOut = true;
            field.TakeLife();
            // Lives are read after TakeLife, so the count left is also the place of the lost
            // heart, counted from 0. With 2 left the sparks start at 31 + 15 * 2 = 61, on the
            // third heart.
            field.StartParticles("HeartSparks", float(kHelpHeartX + kHelpHeartStep * field.scoring_.lives),
                                 float(kHelpHeartY));
        }
    }
}

void HelpPlayer::Frame(float dt) {
    // Opens the field to the mouse for this call only; a press step clicks through MouseDown and
    // MouseUp, and the last line closes it again.
    field_.SetCanAcceptMouse(true, "GameFieldObserver::Update");
    state_.progress += dt * state_.speed;
    if (state_.progress >= 1.0f) {
        // Progress beyond 1 is dropped, so each step starts at a frame and none is skipped in a
        // long one. It has to be reset before StartNextStep, which may set it to 1 for a press.
        state_.progress = 0;
        EndStep();
        StartNextStep();
    } else if (state_.type == HelpStep::Move) {
        const float e = Core::ease(state_.progress, 0.5f, 0.5f);
        // Worked out from the start point each time, so rounding does not add up: from 100 to 400
        // at an eased share of 0.25 the cursor is at 175.
        state_.cursorX = state_.startX + int(e * float(state_.targetX - state_.startX));
        state_.cursorY = state_.startY + int(e * float(state_.targetY - state_.startY));
    } else if (state_.type == HelpStep::Fade) {
        state_.alpha = state_.fadeStart + (state_.fadeTarget - state_.fadeStart) * state_.progress;
    }
    field_.SetCanAcceptMouse(false, "GameFieldObserver::Update");
}

void HelpPlayer::EndStep() {
    switch (state_.type) {
    case HelpStep::Move:
        // The frames between stop short of the target, so the end point is set exactly here; a
        // press that follows then hits the intended cell.
        state_.cursorX = state_.targetX;
        state_.cursorY = state_.targetY;
        break;
    case HelpStep::Press: {
        // Lesson coordinates are relative to the field's origin and the mouse calls take them with
        // it added: with the origin at 200, cursor 50 clicks at 250.
        const int x = field_.OriginX() + state_.cursorX;
        const int y = field_.OriginY() + state_.cursorY;
        // Press and release come at the same point in the same frame, which makes one full click.
        field_.MouseDown(x, y);
        field_.MouseUp(x, y);
        break;
    }
    case HelpStep::Fade:
        state_.alpha = state_.fadeTarget;
        break;
    default:
        break;
    }
}

void HelpPlayer::StartNextStep() {
    if (state_.next >= state_.steps.size()) {
        state_.type = HelpStep::Sleep; // with the speed it had: repeats without effect
        return;
    }
    const HelpStep& step = state_.steps[state_.next++];
    state_.type = step.type;
    switch (step.type) {
    case HelpStep::Move:
        // A move starts wherever the cursor is now, so moves follow on from each other and the
        // first one from the lesson's mouse_x and mouse_y.
        state_.startX = state_.cursorX;
        state_.startY = state_.cursorY;
        state_.targetX = step.x;
        state_.targetY = step.y;
        state_.speed = SpeedOf(step.duration);
        break;
    case HelpStep::Press:
        // The speed stays as it was, since progress is already full.
        state_.progress = 1.0f; // acts on the next frame
        break;
    case HelpStep::Fade:
        state_.speed = SpeedOf(step.duration);
        // Fades start from the present alpha, so one after another runs on without a jump.
        state_.fadeStart = state_.alpha;
        state_.fadeTarget = step.alpha;
        break;
    default:
        // A sleep has only its length; EndStep does nothing for it.
        state_.speed = SpeedOf(step.duration);
        break;
    }
}

} // namespace Field
