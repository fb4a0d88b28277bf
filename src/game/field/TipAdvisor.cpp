/*
 * Decides when a tip may be shown, where its box goes and how it is put away. Offer checks the
 * general conditions and passes each case to its own method, which tests whether the tip is due
 * and calls Accept or Show. Show opens the box and adds a ShowMessage controller; BoxOpened,
 * RequestClose and BoxClosed then keep box_ in step with it. Short captions run beside this with
 * their own state, and Update drives their fading and the growth of the arrows. The player's
 * record of shown hints keeps a tip from coming back.
 */
#include "game/field/TipAdvisor.h"

#include "core/DataFile.h"
#include "core/EventTrace.h"
#include "core/Log.h"
#include "core/Services.h"
#include "game/field/FieldModel.h"
#include "game/field/ShowMessage.h"
#include "game/field/SquareKind.h"
#include "game/state/GameInfo.h"
#include "gui/Message.h"
#include "gui/MessageQueue.h"

#include <algorithm>

namespace Field {

namespace {

constexpr int kEnterKey = 13;
constexpr int kSpaceKey = 32;
// The middle of the play field on the screen (y upwards).
constexpr int kFieldCentreX = 537;
constexpr int kFieldCentreY = 320;

// The tip of a square's family, or none.
const char* FamilyTipName(int kind) {
    // Kinds without a tip give null, which the caller takes as a reason to look at the next
    // square.
    switch (SquareKind::Family(kind)) {
    case SquareKind::Locked:
        return "locked_chip";
    case SquareKind::DoubleLocked:
        return "double_locked_chip";
    case SquareKind::Stone:
        return "stone";
    case SquareKind::Ice:
        return "ice";
    case SquareKind::FixedLocked:
        return "not_falling_locked_chip";
    case SquareKind::FixedDoubleLocked:
        return "not_falling_double_locked_chip";
    case SquareKind::Bonus:
        switch (SquareKind::Colour(kind)) {
        case 0:
            return "bonus_1";
        case 1:
            return "bonus_2";
        case 2:
            return "bonus_3";
        case 3:
            return "bonus_4";
        case 8:
            return "bonus_5";
        case 9:
            return "bonus_6";
        case 12:
            return "LifeBonus";
        default:
            return nullptr;
        }
    default:
        // Trash is compared as a whole code, so another low nibble in the same family has no tip.
        return kind == SquareKind::Trash ? "thisIsMusor" : nullptr;
    }
}

// bonus_5 and bonus_6 are left out, so their boxes are anchored above the chip and have no arrows.
bool IsPickupTip(const std::string& name) {
    return name == "bonus_1" || name == "bonus_2" || name == "bonus_3" || name == "bonus_4" ||
           name == "LifeBonus";
}

// A text written over several lines without the indentation of its lines.
std::string WithoutIndentation(const std::string& content) {
    std::string cleaned;
    size_t start = 0;
    // The bound includes the size itself, so empty content still makes one pass; the break below
    // ends the loop after the last line.
    while (start <= content.size()) {
        size_t end = content.find('\n', start);
        std::string line = content.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t first = line.find_first_not_of(" \t\r");
        size_t last = line.find_last_not_of(" \t\r");
        line = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
        if (!line.empty()) {
            // Blank lines vanish and the rest are joined by single line breaks: "  A", an empty
            // line and "  B" become "A" and "B" on two lines.
            cleaned += (cleaned.empty() ? "" : "\n") + line;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return cleaned;
}

} // namespace

bool TipAdvisor::LoadTexts(const std::string& path) {
    // Cleared before loading, so after a failure the table is empty and Show refuses every tip.
    texts_.byName.clear();
    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(path, doc, &error)) {
        Core::log().WriteError("Tip texts", path + ": " + error + "; no tips are shown");
        return false;
    }
    pugi::xml_node root = doc.document_element();
    for (pugi::xml_node message = root.child("Message"); message; message = message.next_sibling("Message")) {
        const std::string name = message.attribute("name").value();
        pugi::xml_node text = message.child("Text");
        if (name.empty() || !text) {
            continue;
        }
        texts_.byName.emplace(name, WithoutIndentation(text.child_value()));
    }
    return true;
}

// An empty text counts as missing. The pointer leads into the table and is good only until
// LoadTexts clears it.
const std::string* TipAdvisor::Text(const std::string& name) const {
    auto found = texts_.byName.find(name);
    return found == texts_.byName.end() || found->second.empty() ? nullptr : &found->second;
}

// ---- Offers ----

bool TipAdvisor::MayOffer() const {
    if (field_.GetFlags().endLevelManager || box_.open || field_.Context().helpPlayback ||
        field_.Context().demoPlay || field_.Info().DemoMode()) {
        return false;
    }
    const Game::PlayerProfile& p = field_.Profile();
    // Once the level's time has run out, no new tip may start.
    return p.levelTime < p.timeToLevel;
}

// slot matters only for PickupCollected; the other cases ignore it.
void TipAdvisor::Offer(TipCase tip, ClickBonus slot) {
    if (!MayOffer()) {
        return;
    }
    switch (tip) {
    case TipCase::SunEnergy:
        OfferSunEnergyTip();
        break;
    case TipCase::SunCharged:
        OfferSunChargedTip();
        break;
    case TipCase::FirstPiece:
        OfferPieceTip(true);
        break;
    case TipCase::MorePieces:
        OfferPieceTip(false);
        break;
    case TipCase::WrongMove:
        OfferWrongMoveTip();
        break;
    case TipCase::NewSquare:
        OfferNewSquareTip();
        break;
    case TipCase::PickupCollected:
        OfferSlotTip(slot);
        break;
    case TipCase::GoalCard:
        OfferGoalCard();
        break;
    case TipCase::Timer:
        OfferTimerTip();
        break;
    case TipCase::ArtefactSwap:
        OfferArtefactSwapTip();
        break;
    }
}

bool TipAdvisor::OnFirstLevel() const {
    return field_.GetLevelStart().level == 1 && field_.GetLevelStart().stage == 1;
}

// The hint is recorded only when the box has opened, so a refused tip can be offered again later.
// A refusal also clears pending.
bool TipAdvisor::Accept(const std::string& name, int x, int y, bool anchored, bool arrows) {
    if (Show(name, x, y, anchored, arrows)) {
        field_.Info().ShowHint(name);
        box_.pending = true;
        return true;
    }
    box_.pending = false;
    return false;
}

// (ax, ay) is the arrow point, in the middle of the square's column and one cell below its lower
// edge; (bx, by) is the point given to the box.
void TipAdvisor::PlaceBeside(const Square& square, int threshold, int& ax, int& ay, int& bx, int& by) const {
    ax = field_.OriginX() + kCellSize * square.x + kCellSize / 2;
    ay = field_.OriginY() + kCellSize * (square.y - 1);
    // The box goes to the side with more room: with a threshold of 301, ax = 250 gives 450 and ax
    // = 400 gives 200.
    bx = ax < threshold ? ax + 200 : ax - 200;
    by = ay < 201 ? ay + 150 : ay - 50;
}

// Counts the rows from the lowest existing cell of the column up to the square. For a square in
// row 5 over a column that starts at row 1, arrowCount is 4; with no cell below, it is 0.
void TipAdvisor::SetArrows(const Square& square, int ax, int ay) {
    int bottom = square.y;
    for (int row = 0; row < square.y; ++row) {
        if (field_.Layout().Exists(square.x, row)) {
            bottom = row;
            break;
        }
    }
    box_.arrowX = ax;
    box_.arrowY = ay;
    box_.arrowCount = square.y - bottom;
    box_.arrowGrowth = 0;
    box_.growthTimer = 0;
}

// Searches from the back, so of several pieces the one latest in the field's list is explained.
const Square* TipAdvisor::LastPiece() const {
    const std::vector<SquarePtr>& squares = field_.Squares();
    for (auto it = squares.rbegin(); it != squares.rend(); ++it) {
        if (SquareKind::IsArtefact((*it)->kind)) {
            return it->get();
        }
    }
    return nullptr;
}

void TipAdvisor::OfferSunEnergyTip() {
    Game::GameInfo& info = field_.Info();
    const Sun& sun = field_.GetSun();
    if (sun.energy > 0.02f && !OnFirstLevel() && !info.IsHintShow("soYouCollectSun")) {
        // One try only, even when the box may not open now.
        info.ShowHint("soYouCollectSun");
        Accept("soYouCollectSun", sun.x + 50, sun.y + 101, true, false);
    }
}

// Recorded only through Accept, so a refusal leaves the tip open for a later offer.
void TipAdvisor::OfferSunChargedTip() {
    const Sun& sun = field_.GetSun();
    if (sun.charged && !OnFirstLevel() && !field_.Info().IsHintShow("youTakeSun")) {
        Accept("youTakeSun", sun.x + 50, sun.y + 101, true, false);
    }
}

void TipAdvisor::OfferPieceTip(bool firstLevel) {
    const Game::PlayerProfile& p = field_.Profile();
    Game::GameInfo& info = field_.Info();
    const char* name = firstLevel ? "msg_2" : "msg_4";
    // The first tip is due right after move one of the first level, the second on level 2 when
    // exactly two pieces are listed.
    const bool due = firstLevel ? (p.level == 1 && p.stage == 1 && field_.GetScoring().moveCounter == 1)
                                : (p.level == 2 && p.stage == 1 && field_.ArtefactPieces().size() == 2);
    const Square* piece = due && !info.IsHintShow(name) ? LastPiece() : nullptr;
    if (!piece) {
        return;
    }
    int ax, ay, bx, by;
    PlaceBeside(*piece, 301, ax, ay, bx, by);
    if (Accept(name, bx, by, false, true)) {
        // Flash and arrows start only once the box is accepted; a refused tip leaves them
        // untouched.
        field_.StartArtefactFlash();
        box_.artefactTip = true;
        SetArrows(*piece, ax, ay);
        if (firstLevel) {
            // msg_1 is marked as shown along with msg_2, so neither is offered afterwards.
            info.ShowHint("msg_1");
        }
    }
}

void TipAdvisor::OfferWrongMoveTip() {
    const Game::PlayerProfile& p = field_.Profile();
    Game::GameInfo& info = field_.Info();
    const Selection& selection = field_.GetSelection();
    if (p.level == 1 && p.stage == 1 && p.cycle == 1 && !info.IsHintShow("msg_3") && selection.swapFirst &&
        selection.swapSecond) {
        const Square& a = *selection.swapFirst;
        const Square& b = *selection.swapSecond;
        // The box points midway between the two chips as they are drawn, not as their cells say:
        // 80 and 120 give 100.
        const int x = field_.OriginX() + (int(a.position.x) + int(b.position.x)) / 2;
        const int y = field_.OriginY() + (int(a.position.y) + int(b.position.y)) / 2;
        // The swap back goes on under the box, so the pending state stays as it was.
        if (Show("msg_3", x, y, true, false)) {
            info.ShowHint("msg_3");
        }
    }
}

// Explains at most one new kind per call, taking the first square in the list whose tip has not
// been shown.
void TipAdvisor::OfferNewSquareTip() {
    Game::GameInfo& info = field_.Info();
    for (const SquarePtr& square : field_.Squares()) {
        const char* found = FamilyTipName(square->kind);
        if (!found || info.IsHintShow(found)) {
            continue;
        }
        const std::string name = found;
        if (IsPickupTip(name)) {
            box_.pickupTip = true;
            int ax, ay, bx, by;
            PlaceBeside(*square, 401, ax, ay, bx, by);
            if (Accept(name, bx, by, false, true)) {
                SetArrows(*square, ax, ay);
            }
        } else {
            // The middle of the cell's top edge, so the box is anchored to the upper side of the
            // chip.
            Accept(name, field_.OriginX() + kCellSize * square->x + kCellSize / 2,
                   field_.OriginY() + kCellSize * (square->y + 1), true, false);
        }
        // Leaves the loop even when the tip was refused; the other squares wait for the next
        // offer.
        break;
    }
}

void TipAdvisor::OfferSlotTip(ClickBonus slot) {
    // Tip names count from one, so bonus number 0 looks for clickBonus_1.
    const std::string name = "clickBonus_" + std::to_string(BonusNumber(slot) + 1);
    const ClickBonusSlot& place = field_.GetSelection().slots[slot];
    if (!field_.Info().IsHintShow(name)) {
        Accept(name, place.x + 20, place.y + 48, true, false);
    }
}

void TipAdvisor::OfferGoalCard() {
    const Game::PlayerProfile& p = field_.Profile();
    // The result is kept because Update offers the timer tip once the card has closed; a refused
    // card starts no such follow-up.
    if (p.level == 1 && p.stage == 1 && !field_.Info().IsHintShow(kGoalCard)) {
        // Centred on the field, before anything on it needs explaining.
        timerAfterCard_ = Accept(kGoalCard, kFieldCentreX, kFieldCentreY, false, false);
    }
}

void TipAdvisor::OfferTimerTip() {
    // From the first level on: a player who has never been shown the clock must not lose a
    // life to it first.
    const Game::PlayerProfile& p = field_.Profile();
    if (p.stage == 1 && !field_.Info().IsHintShow("thisIsTimer")) {
        Accept("thisIsTimer", 537, 30, true, false);
    }
}

void TipAdvisor::OfferArtefactSwapTip() {
    const Game::PlayerProfile& p = field_.Profile();
    if (!((p.level > 2 || p.stage > 1) && !p.isArtefactSwapped &&
          !field_.Info().IsHintShow("artefactSwap"))) {
        return;
    }
    // chosen points into this list, so the list must live until ShowMoveHint has been called.
    const std::vector<Move> moves = field_.FindMoves();
    const Move* chosen = nullptr;
    // There is no break, so the last move that involves a piece wins. Either end of a move may
    // have no square, hence the null tests.
    for (const Move& move : moves) {
        const Square* a = field_.SquareAt(move.x1, move.y1);
        const Square* b = field_.SquareAt(move.x2, move.y2);
        if ((a && SquareKind::IsArtefact(a->kind)) || (b && SquareKind::IsArtefact(b->kind))) {
            chosen = &move;
        }
    }
    if (!chosen) {
        return;
    }
    const int ox = field_.OriginX();
    const int oy = field_.OriginY();
    int x, y;
    // A vertical swap is pointed at from above its upper cell. A horizontal one uses the middle of
    // the pair: columns 2 and 3 give 6 / 2 = 3 cell widths, their shared edge.
    if (chosen->x1 == chosen->x2) {
        x = ox + kCellSize * chosen->x1 + kCellSize / 2;
        y = oy + kCellSize * (std::max(chosen->y1, chosen->y2) + 1);
    } else {
        x = ox + (kCellSize * (chosen->x1 + chosen->x2 + 1)) / 2;
        y = oy + kCellSize * (chosen->y1 + 1);
    }
    if (Accept("artefactSwap", x, y, true, false)) {
        field_.ShowMoveHint(*chosen, 10.0f);
    }
}

// ---- The box ----

bool TipAdvisor::Show(const std::string& name, int x, int y, bool anchored, bool arrows) {
    const Game::PlayerProfile& p = field_.Profile();
    const Selection& selection = field_.GetSelection();
    // Tested before the text is looked up, so a missing text is logged only when the tip could
    // otherwise open. Only msg_3 has to wait for running movers.
    if (p.levelTime > p.timeToLevel || !p.hintsEnabled || !field_.GetFalls().settled || box_.open ||
        (name == "msg_3" && selection.squareMoversRunning > 0) || selection.clickBonus) {
        return false;
    }
    const std::string* text = Text(name);
    if (!text) {
        // The game goes on without the tip; the log says once which text is missing.
        if (texts_.missingLogged.insert(name).second) {
            Core::log().WriteError("Tip texts", "no text for the tip \"" + name + "\"; it is skipped");
        }
        return false;
    }
    int width = 0;
    int height = 0;
    // The screen fills in width and height, which ShowMessage needs to place the box, so this has
    // to come first.
    if (!field_.Screen().OpenTipBox(name, *text, field_.Info().HintsOn(), width, height)) {
        return false;
    }
    field_.PlaySample("TipWindow");
    Core::TraceEvent("tip " + name);
    field_.AddController(new ShowMessage(field_, x, y, anchored, width, height));
    box_.name = name;
    box_.arrows = arrows;
    return true;
}

// Resets the state left by the previous box and drops the captions, including a queued one.
void TipAdvisor::BoxOpened(int left, int bottom, int width, int height) {
    box_.left = left;
    box_.bottom = bottom;
    box_.width = width;
    box_.height = height;
    box_.openTime = 0;
    box_.open = true;
    box_.closeRequested = false;
    HideCaption();
}

// Only asks for the close: open stays true until BoxClosed, so no other tip can start while this
// box goes away. The two tip marks are cleared even when no box is open.
void TipAdvisor::RequestClose() {
    if (box_.open) {
        box_.closeRequested = true;
    }
    box_.pickupTip = false;
    box_.artefactTip = false;
}

void TipAdvisor::KeyPressed(int characterCode) {
    // A player at the keyboard puts any tip box away with Enter or Space.
    if ((characterCode == kEnterKey || characterCode == kSpaceKey) && box_.pending && !box_.closeRequested) {
        RequestClose();
    }
}

void TipAdvisor::BoxClosed() {
    // The trace is written only for a box that was open, so a repeated call adds no second entry.
    if (box_.open) {
        Core::TraceEvent("tip closed");
    }
    box_.open = false;
}

void TipAdvisor::CloseGoalCard() {
    if (GoalCardShowing()) {
        RequestClose();
    }
}

void TipAdvisor::CloseFromButton() {
    // The check box is read and stored before the close is requested and before SetShowHints is
    // posted.
    field_.Profile().hintsEnabled = field_.Screen().TipBoxCheckState() > 0;
    RequestClose();
    Gui::messageQueue().Post(Gui::Message("SetShowHints"));
}

// ---- Captions ----

void TipAdvisor::ShowSlotCaption(ClickBonus bonus) {
    Game::GameInfo& info = field_.Info();
    switch (bonus) {
    case ClickBonus::Lightning:
        if (!info.IsHintShow("FlashBonusTip")) {
            ShowCaption("FlashBonusTip");
        }
        break;
    case ClickBonus::Swap:
        // Both swap captions depend on the one hint SwapBonusTip, so marking it silences the pair.
        if (!info.IsHintShow("SwapBonusTip")) {
            ShowCaption("SwapBonusTip1");
        }
        break;
    case ClickBonus::Bomb:
        if (!info.IsHintShow("BombBonusTip")) {
            ShowCaption("BombBonusTip");
        }
        break;
    case ClickBonus::Time:
        break;
    }
}

void TipAdvisor::ShowSecondSwapCaption() {
    if (!field_.Info().IsHintShow("SwapBonusTip")) {
        ShowCaption("SwapBonusTip2");
    }
}

// One caption shows at a time. A new key sends the current one fading out and waits its turn; a
// later key replaces the waiting one.
void TipAdvisor::ShowCaption(const std::string& key) {
    if (caption_.current) {
        caption_.showing = false;
        caption_.queued = key;
        return;
    }
    caption_.current = key;
    caption_.alpha = 0;
    caption_.showing = true;
}

void TipAdvisor::HideCaption() {
    caption_.showing = false;
    // Without this, Update would bring in the waiting caption as soon as the current one had
    // faded.
    caption_.queued.reset();
}

void TipAdvisor::Update(float dt) {
    if (timerAfterCard_ && !box_.open) {
        // Cleared before the offer, so the timer tip is tried just once after the card, whatever
        // the outcome.
        timerAfterCard_ = false;
        Offer(TipCase::Timer);
    }
    box_.growthTimer += dt;
    if (box_.growthTimer >= 0.1f) {
        // The timer restarts from zero, so a long frame still adds a single step. Growth stops at
        // twice the arrow count: 4 arrows take 8 steps.
        box_.growthTimer = 0;
        if (box_.arrowGrowth < 2 * box_.arrowCount) {
            ++box_.arrowGrowth;
        }
    }
    if (caption_.showing) {
        // At 1024 a second a caption appears or disappears in about a quarter of a second.
        caption_.alpha = std::min(255.0f, caption_.alpha + 1024 * dt);
    } else if (caption_.current) {
        caption_.alpha -= 1024 * dt;
        if (caption_.alpha <= 0) {
            caption_.alpha = 0;
            // The waiting caption takes over at zero alpha and fades in from the next update; with
            // none waiting, current becomes empty and showing stays false.
            caption_.current = caption_.queued;
            caption_.queued.reset();
            caption_.showing = caption_.current.has_value();
        }
    }
}

} // namespace Field
