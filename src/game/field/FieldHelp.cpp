// Help playback: the field acts out a recorded lesson. A scripted cursor moves, presses and
// fades the artefact panel while the field's ordinary rules react as in play; the new chips
// come from the lesson's own list, so a lesson plays out the same way every time.
#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Path.h"
#include "core/Random.h"
#include "core/Services.h"
#include "game/field/FieldModel.h"
#include "game/field/PlayScreen.h"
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

// Controller types finished before a state is loaded, so that none of them goes on working on
// squares that are about to be cleared.
const char* const kRemovedByState[] = {"SquareMover",     "BonusMover",       "MusorDestroyer",
                                       "SquareDestroyer", "CheckMatchRunner", "FallingRunner",
                                       "LevelLighting"};

// The numbers of a state file in order; false at the first word that is no number.
bool ReadNumbers(const std::string& text, std::vector<double>& out) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        // strtod sets errno on a range error but does not reset it on success, so an old ERANGE
        // would reject a good word.
        errno = 0;
        const double value = std::strtod(word.c_str(), &end);
        // The whole word must be used up, so "12a" fails. "nan" and "inf" do pass here; AsInt and
        // nextFloat turn them away later.
        if (end == word.c_str() || *end != '\0' || errno == ERANGE) {
            return false;
        }
        out.push_back(value);
    }
    return true;
}

// A whole number that fits an int, from a value read as a number.
bool AsInt(double value, int& out) {
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined.
    if (!(value >= -1e9 && value <= 1e9)) { // NaN too
        return false;
    }
    out = int(value);
    // A fraction is caught by converting back: 2.5 gives out = 2, and 2.0 differs from 2.5. out
    // has been written even then, so callers must heed the result.
    return double(out) == value;
}

HelpStep ReadStep(const pugi::xml_node& action, const HelpStep& before) {
    HelpStep step = before; // a name none of the four keeps the step read before it
    const std::string name = action.attribute("name").value();
    if (name == "mousemove") {
        // Each known name starts from a fresh step, so that a sleep after a move, for instance,
        // carries no old target along.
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
    // The result is progress per second: 0.5 s gives 2. At 1000 any frame of a millisecond or more
    // finishes the step; negative durations and NaN land there too.
    return duration > 0 ? 1.0f / duration : 1000.0f;
}

} // namespace

// Resets the playback state first and reads the lesson afterwards, so a lesson that fails to load
// leaves no steps of an earlier one behind. Returns true only when the field state has been loaded
// and the steps and chips are queued; HelpFrame then plays them.
bool FieldModel::RunHelp(const std::string& lesson, const std::string& lessonsFile) {
    // Must be set before LoadFieldState is called: LoadFieldStateText takes the lesson's time and
    // artefact pieces only when this flag is on.
    context_.helpPlayback = true;
    SetCanAcceptMouse(false, "GameField::RunHelp");
    sun.energy = sun.displayedEnergy = 0.3f;
    sun.charged = false;
    sun.clickable = false;
    help = HelpPlayback();
    help.lesson = lesson;
    flags.isActive = true;
    flags.stopTime = false;
    flags.fieldActive = true;
    flags.fallsEnabled = true;
    flags.endLevelManager = false;
    SetBlocked(false, "GameField::RunHelp");
    // A finished sleep: the next frame takes the first step.
    help.type = HelpStep::Sleep;
    help.progress = 1.0f;

    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(lessonsFile, doc, &error)) {
        Core::log().WriteError(kErrorTitle, lessonsFile + " cannot be read (" + error + "); lesson \"" +
                                                lesson + "\" is skipped");
        ClearSquares();
        SetLayoutSize(0, 0);
        return false;
    }
    pugi::xml_node found;
    // The first element with a matching name wins, and later duplicates are not looked at. The
    // type test passes over comments and text. The node found is only a handle into doc, so doc
    // has to outlive its use.
    for (pugi::xml_node node : doc.document_element().child("help").children()) {
        if (node.type() == pugi::node_element && lesson == node.attribute("name").value()) {
            found = node;
            break;
        }
    }
    if (!found) {
        Core::log().WriteError(kErrorTitle, lessonsFile + " has no lesson \"" + lesson + "\"; it is skipped");
        return false;
    }
    // Every lesson starts with empty slots and full hearts whatever the one before did.
    CancelClickBonus();
    for (ClickBonusSlot& slot : selection.slots) {
        slot.count = 0;
        slot.hover = 0;
    }
    scoring.lives = kHelpLives;
    // The cursor is kept relative to the field's origin; HelpFrame adds originX_ and originY_ when
    // it clicks.
    Core::ReadAttr(found, "mouse_x", help.cursorX);
    Core::ReadAttr(found, "mouse_y", help.cursorY);
    // A missing state attribute reads as an empty string, which LoadFieldState refuses as a path.
    if (!LoadFieldState(found.attribute("state").value())) {
        Core::log().WriteError(kErrorTitle,
                               "lesson \"" + lesson + "\" has no field to play on; it is skipped");
        ClearSquares();
        SetLayoutSize(0, 0);
        return false;
    }
    // Carries the last step into ReadStep, so an unknown action name repeats its predecessor in
    // the queue. If the very first name is unknown, a default HelpStep is queued.
    HelpStep before;
    for (pugi::xml_node action : found.children("action")) {
        before = ReadStep(action, before);
        help.steps.push_back(before);
    }
    falls.helpChips.clear();
    falls.helpChipIndex = 0;
    for (pugi::xml_node rnd : found.children("rnd")) {
        int kind = 0;
        Core::ReadAttr(rnd, "r", kind);
        falls.helpChips.push_back(kind);
    }
    return true;
}

// Ends playback. With no steps left and next at 0, a further HelpFrame could only idle. isActive
// is cleared after Restart, so the field ends inactive whatever Restart does to the flag.
void FieldModel::StopHelp() {
    Restart();
    help.alpha = 0;
    help.steps.clear();
    help.next = 0;
    flags.isActive = false;
}

// The old squares go before the file is opened, so an unreadable file leaves an empty 0 x 0 field,
// not the previous one.
bool FieldModel::LoadFieldState(const std::string& path) {
    for (const char* type : kRemovedByState) {
        FinishControllers(type);
    }
    hints.tipTimer = 0;
    ClearSquares();

    std::string text;
    if (path.empty() || !Core::ReadWholeFile(path, text)) {
        Core::log().WriteError(kErrorTitle, "field state file \"" + path + "\" cannot be read");
        SetLayoutSize(0, 0);
        return false;
    }
    return LoadFieldStateText(text, path);
}

// Reads a field from whitespace-separated numbers: a header of eleven, then artefact pieces, chip
// colours, chip kinds and cell values. All of it is parsed into locals and checked before the
// layout, clock and parameters are changed. The path serves only the error messages.
bool FieldModel::LoadFieldStateText(const std::string& text, const std::string& path) {
    for (const char* type : kRemovedByState) {
        FinishControllers(type);
    }
    hints.tipTimer = 0;
    ClearSquares();
    std::vector<double> v;
    if (!ReadNumbers(text, v)) {
        Core::log().WriteError(kErrorTitle,
                               "field state file \"" + path + "\" holds a word that is no number");
        return false;
    }
    size_t at = 0;
    auto fail = [&](const std::string& what) {
        Core::log().WriteError(kErrorTitle, "field state file \"" + path + "\": " + what);
        SetLayoutSize(0, 0);
        return false;
    };
    // Checks the end before reading, and moves on even past a bad value; that does no harm, since
    // every failure abandons the load.
    auto nextInt = [&](int& out) { return at < v.size() && AsInt(v[at++], out); };
    auto nextFloat = [&](float& out) {
        if (at >= v.size() || !std::isfinite(v[at]) || std::fabs(v[at]) > 1e6) {
            return false;
        }
        out = float(v[at++]);
        return true;
    };

    int columns = 0, rows = 0, colours = 0, artefact = 0, pieces = 0;
    float elapsed = 0, levelTime = 0, tipTime = 0;
    float inc[3] = {};
    // The || chain reads strictly from left to right, so the order of these calls is the file
    // format. A value of the wrong sort ends here too, not just a missing one.
    if (!nextInt(columns) || !nextInt(rows) || !nextFloat(elapsed) || !nextInt(colours) ||
        !nextFloat(levelTime) || !nextFloat(tipTime) || !nextFloat(inc[0]) || !nextFloat(inc[1]) ||
        !nextFloat(inc[2]) || !nextInt(artefact) || !nextInt(pieces)) {
        return fail("the header is cut short");
    }
    // Has to come before the products below: with sides of at most 20 they stay at 400 and 484,
    // far from overflowing an int.
    if (columns < 1 || rows < 1 || columns > kMaxFieldSize || rows > kMaxFieldSize) {
        return fail(std::to_string(columns) + " x " + std::to_string(rows) + " is no field (1 to 20 a side)");
    }
    // The piece limit leaves room for one of each number from 0 to MaxArtefactPiece; repeats are
    // not looked for.
    if (colours < 1 || colours > 16 || pieces < 0 || pieces > SquareKind::MaxArtefactPiece + 1) {
        return fail("colour or piece count out of range");
    }
    // A 3 x 2 field with 4 colours and 5 pieces needs 5 + 4 + 6 + 20 = 35 more numbers, the 20
    // being (3 + 2) * (2 + 2). Surplus numbers at the end are ignored.
    const size_t needed =
        size_t(pieces) + size_t(colours) + size_t(columns * rows) + size_t((columns + 2) * (rows + 2));
    if (v.size() - at < needed) {
        return fail("the file ends before the field does");
    }
    std::vector<int> panel;
    for (int i = 0; i < pieces; ++i) {
        int piece = 0;
        if (!nextInt(piece) || piece < 0 || piece > SquareKind::MaxArtefactPiece) {
            return fail("an artefact piece number out of range");
        }
        panel.push_back(piece);
    }
    std::vector<int> chipColours;
    for (int i = 0; i < colours; ++i) {
        int colour = 0;
        if (!nextInt(colour) || colour < 0 || colour > 15) {
            return fail("a chip colour out of range");
        }
        chipColours.push_back(colour);
    }
    std::vector<int> kinds;
    for (int i = 0; i < columns * rows; ++i) {
        int kind = 0;
        if (!nextInt(kind) || kind < -1 || kind > 255) {
            return fail("a chip kind out of range");
        }
        kinds.push_back(kind);
    }
    std::vector<int> cells;
    for (int i = 0; i < (columns + 2) * (rows + 2); ++i) {
        int cell = 0;
        // No range is set for cell values: CellLayout::Exists treats zero and anything negative as
        // a hole.
        if (!nextInt(cell)) {
            return fail("a cell value that is no whole number");
        }
        cells.push_back(cell);
    }

    // The whole file is good: the field takes it.
    SetLayoutSize(columns, rows);
    clock.elapsed = elapsed;
    params_.levelTime = levelTime;
    params_.tipTime = tipTime;
    params_.sunIncrements[4] = inc[0];
    params_.sunIncrements[5] = inc[1];
    params_.sunIncrements[6] = inc[2];
    params_.chipColours = chipColours;
    // The file counts from 0 and the stage from 1: 0 becomes 1, 6 becomes 7, and values beyond
    // either end are held at 1 or 7.
    context_.stage = std::clamp(artefact + 1, 1, 7);
    // Outside help playback the host's level time and the present artefact pieces are left alone.
    if (context_.helpPlayback) {
        host_->SetTimeToLevel(levelTime); // what a time bonus in the lesson winds back
        std::sort(panel.begin(), panel.end());
        artefactPieces_ = panel;
    }
    // Without this, cells of a larger earlier layout would survive outside the area written below.
    layout_.cells.Clear();
    for (int x = 0; x < columns + 2; ++x) {
        for (int y = 0; y < rows + 2; ++y) {
            // Values run column by column and include the border, hence the -1. In a 3 x 2 field,
            // index 1 * 4 + 1 = 5 is cell (0, 0).
            layout_.cells.Set(x - 1, y - 1, cells[size_t(x * (rows + 2) + y)]); // the ring stays a hole
        }
    }
    // Centres the field in the play area. HelpFrame's clicks depend on this origin.
    originX_ = (PlayScreen::kPlayAreaWidth - kCellSize * columns) / 2 + PlayScreen::kPlayAreaLeft;
    originY_ = PlayScreen::kPlayAreaCentreY - (kCellSize * rows) / 2;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            // Also column by column, but without a border: in a 3 x 2 field, index 3 is column 1,
            // row 1.
            const int kind = kinds[size_t(x * rows + y)];
            if (kind != SquareKind::Empty) {
                AddSquare(x, y, kind);
            }
        }
    }
    // Comes after the loop so that the grid can take in the squares just added.
    RebuildKindGrid();
    // Full light at once, as the LevelLighting controller was finished above.
    FillTable(display.lights, 255);
    return true;
}

// Advances the lesson by one frame: clock and sun first, then the current step. help.progress runs
// from 0 to 1 over a step; on reaching 1 the step's final effect is applied and the next one is
// set up, otherwise a move or fade is drawn part way.
void FieldModel::HelpFrame(float dt) {
    // The lesson's clock runs as in play and stops at its end, where it costs one heart once.
    const float levelTime = params_.levelTime;
    if (levelTime > 0 && !clock.timeBonusRunning && clock.elapsed < levelTime) {
        clock.elapsed = std::min(levelTime, clock.elapsed + dt);
        // timeOut is needed besides the clock test: if a time bonus winds the clock back, it can
        // reach the end a second time.
        if (clock.elapsed >= levelTime && !help.timeOut && scoring.lives > 0) {
            help.timeOut = true;
            TakeLife();
            // lives is read after TakeLife, so it is the index of the heart just lost: with 2
            // left, x = 31 + 15 * 2 = 61, the third heart.
            host_->StartParticleEffect("HeartSparks", float(kHelpHeartX + kHelpHeartStep * scoring.lives),
                                       float(kHelpHeartY));
        }
    }
    UpdateSunCharge(dt);
    PulseSun(dt);
    // The mouse is open only until the end of this call, which lets the scripted clicks in while
    // the player's stay out between frames.
    SetCanAcceptMouse(true, "GameFieldObserver::Update");
    help.progress += dt * help.speed;
    if (help.progress >= 1.0f) {
        // Time beyond the end of the step is dropped, so at most one step finishes per frame.
        help.progress = 0;
        switch (help.type) {
        case HelpStep::Move:
            // Sets the exact target, since the last eased position may fall short of it.
            help.cursorX = help.targetX;
            help.cursorY = help.targetY;
            break;
        case HelpStep::Press:
            // Press and release happen in the same frame at the same point, so the script cannot
            // drag.
            MouseDown(originX_ + help.cursorX, originY_ + help.cursorY);
            MouseUp(originX_ + help.cursorX, originY_ + help.cursorY);
            break;
        case HelpStep::Fade:
            help.alpha = help.fadeTarget;
            break;
        default:
            break;
        }
        if (help.next < help.steps.size()) {
            const HelpStep& step = help.steps[help.next++];
            help.type = step.type;
            switch (step.type) {
            case HelpStep::Move:
                help.startX = help.cursorX;
                help.startY = help.cursorY;
                help.targetX = step.x;
                help.targetY = step.y;
                help.speed = SpeedOf(step.duration);
                break;
            case HelpStep::Press:
                help.progress = 1.0f; // acts on the next frame
                break;
            case HelpStep::Fade:
                help.speed = SpeedOf(step.duration);
                help.fadeStart = help.alpha;
                help.fadeTarget = step.alpha;
                break;
            default:
                help.speed = SpeedOf(step.duration);
                break;
            }
        } else {
            // If the last step kept its type, a final Press would click again whenever progress
            // filled up.
            help.type = HelpStep::Sleep; // with the speed it had: repeats without effect
        }
    } else if (help.type == HelpStep::Move) {
        const float e = Core::ease(help.progress, 0.5f, 0.5f);
        // Measured from the fixed start, so truncation does not build up from frame to frame. From
        // 100 to 40 with e = 0.51, int(-30.6) is -30 and the cursor stands at 70.
        help.cursorX = help.startX + int(e * float(help.targetX - help.startX));
        help.cursorY = help.startY + int(e * float(help.targetY - help.startY));
    } else if (help.type == HelpStep::Fade) {
        // Linear, unlike the move: from 0 to 0.8, a quarter of the way gives 0.2.
        help.alpha = help.fadeStart + (help.fadeTarget - help.fadeStart) * help.progress;
    }
    SetCanAcceptMouse(false, "GameFieldObserver::Update");
}

} // namespace Field
