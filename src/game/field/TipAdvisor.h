#pragma once

#include "game/field/ClickBonus.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace Field {

class FieldModel;
struct Square;

// The moments of play at which a one-time tip may be due. Each has its own rule for which tip,
// if any, it gives.
enum class TipCase {
    FirstPiece,      // the first move of the first level: the piece that must come down
    MorePieces,      // two pieces home on the second level
    WrongMove,       // a swap that made no line, on the first level of the first voyage
    NewSquare,       // a square of a kind the player has not been told about yet
    PickupCollected, // a pick-up reached its click-bonus slot
    GoalCard,        // before the first move of a player's first level: the goal and the clock
    Timer,           // the level clock, on the first country's levels
    ArtefactSwap,    // a move that swaps an artefact piece itself
    SunEnergy,       // the sun's first energy
    SunCharged,      // the sun charged and ready to fire
};

// The one-time tip box: whether it is open, its close request, what the open tip asked for,
// and the column of arrows that shows a pick-up or a piece the way down.
struct TipBox {
    std::string name;     // the tip the box shows
    bool open = false;    // the box is on the field and holds it (until it has faded out)
    bool pending = false; // open and not yet asked to close
    float openTime = 0;   // seconds since it opened, or since it started to fade out
    bool closeRequested = false;
    bool arrows = false;      // the open tip asked for the arrow column
    bool pickupTip = false;   // pick-up chips pulse while it is open
    bool artefactTip = false; // the tip is about an artefact piece
    int arrowX = 0;           // screen point where the column starts
    int arrowY = 0;
    int arrowCount = 0;  // cell steps from the anchor down to the bottom of its column
    int arrowGrowth = 0; // grows one half-step every 0.1 s up to 2 x arrowCount
    float growthTimer = 0;
    // Where the box stands on the screen (lower-left corner, y upwards) and its size.
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
};

// The caption that follows the pointer while an armed click bonus has never been used.
struct CursorCaption {
    std::optional<std::string> current; // text resource key
    std::optional<std::string> queued;
    float alpha = 0; // 0..255
    bool showing = false;
};

// The tips' texts by name, read from "Messages.xml" when the field is made.
struct TipTexts {
    std::map<std::string, std::string> byName;
    std::set<std::string> missingLogged; // a missing text is logged once per name
};

// Decides the field's one-time tips: whether a tip is due at a moment of play, where its box
// goes, and the pointer captions of the armed click bonuses. The box itself runs as the
// "ShowMessage" controller and is drawn by the field's screen.
class TipAdvisor {
public:
    explicit TipAdvisor(FieldModel& field) : field_(field) {}
    TipAdvisor(const TipAdvisor&) = delete;
    TipAdvisor& operator=(const TipAdvisor&) = delete;

    // Reads the tips' texts; false (logged, no tips) when the file is missing or damaged.
    bool LoadTexts(const std::string& path = "Messages.xml");
    void SetTexts(std::map<std::string, std::string> texts) { texts_.byName = std::move(texts); }
    // Null when the tip has no text.
    const std::string* Text(const std::string& name) const;

    // The tip the moment calls for, if one is due; `slot` is the click bonus of PickupCollected.
    void Offer(TipCase tip, ClickBonus slot = ClickBonus::Lightning);
    // Opens the box for the tip at the point; false when it may not open now.
    bool Show(const std::string& name, int x, int y, bool anchored, bool arrows);
    // Asks the open box to close (a press on the field, the end of the level, a reset).
    void RequestClose();
    // The box's button: keeps the check box state as the profile's hintsEnabled and closes.
    void CloseFromButton();

    // The goal card is open and not yet asked to close.
    bool GoalCardShowing() const { return box_.pending && !box_.closeRequested && box_.name == kGoalCard; }
    // Enter and Space close an open tip box (Escape closes only the goal card, and reaches it through the
    // screen's script, which would otherwise leave the level).
    void KeyPressed(int characterCode);
    void CloseGoalCard();

    static constexpr const char* kGoalCard = "goalCard";

    // The pointer caption for an armed click bonus, unless its tip was shown.
    void ShowSlotCaption(ClickBonus bonus);
    void ShowSecondSwapCaption();
    void HideCaption();
    // The observer's share: arrow growth and caption fade.
    void Update(float dt);

    const TipBox& Box() const { return box_; }
    const CursorCaption& Caption() const { return caption_; }
    // Pick-up chips pulse harder while a pick-up tip is open.
    bool PickupTipShowing() const { return box_.pending && box_.pickupTip; }
    bool ArrowsShowing() const { return box_.pending && box_.arrows; }

    // The box's controller reports its life: opened (where it stands), its age, the fade-out
    // begun, gone.
    void BoxOpened(int left, int bottom, int width, int height);
    void SetBoxAge(float seconds) { box_.openTime = seconds; }
    void BoxClosing() { box_.pending = false; }
    void BoxClosed();

private:
    bool MayOffer() const;
    bool OnFirstLevel() const;
    // Opens the tip's box and marks it shown; the box is pending only when it opened.
    bool Accept(const std::string& name, int x, int y, bool anchored, bool arrows);
    // The box point beside a square that must come down (ax, ay: the arrows' anchor above it).
    void PlaceBeside(const Square& square, int threshold, int& ax, int& ay, int& bx, int& by) const;
    // The arrow column from the anchor down to the bottom of the square's column.
    void SetArrows(const Square& square, int ax, int ay);
    const Square* LastPiece() const;
    void ShowCaption(const std::string& key);

    void OfferPieceTip(bool firstLevel);
    void OfferWrongMoveTip();
    void OfferNewSquareTip();
    void OfferSlotTip(ClickBonus slot);
    void OfferGoalCard();
    void OfferTimerTip();
    void OfferArtefactSwapTip();
    void OfferSunEnergyTip();
    void OfferSunChargedTip();

    friend struct FieldStateAccess; // tests set states up through it

    FieldModel& field_;
    TipBox box_;
    CursorCaption caption_;
    TipTexts texts_;
    // The clock's tip follows the goal card as soon as the card has gone.
    bool timerAfterCard_ = false;
};

} // namespace Field
