#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

namespace Field {

// The one-time tip box beside the Hints: its close request, what the open tip asked for, and
// the column of arrows that shows a pick-up or a piece the way down.
struct TipBox {
    bool closeRequested = false;
    bool arrows = false;      // the open tip asked for the arrow column
    bool pickupTip = false;   // pick-up chips pulse while it is open
    bool artefactTip = false; // the tip is about an artefact piece
    int arrowX = 0;           // screen point where the column starts
    int arrowY = 0;
    int arrowCount = 0;  // cell steps from the anchor down to the bottom of its column
    int arrowGrowth = 0; // grows one half-step every 0.1 s up to 2 x arrowCount
    float growthTimer = 0;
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

} // namespace Field
