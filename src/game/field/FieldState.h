#pragma once

#include "game/field/ArtefactPanel.h"
#include "game/field/ClickBonus.h"
#include "game/field/FieldGrids.h"
#include "game/field/PlayScreen.h"
#include "game/field/Square.h"
#include "game/state/BonusRecord.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The play field's state, one struct per concern. The model owns one of each: its rules change
// them, its controllers through the model's operations, and the drawing reads them.

namespace Field {

// What the level is doing and what holds the player back.
struct Flags {
    bool stopTime = true; // the level clock stands (until the first click)
    bool isActive = false;
    int artInFly = 0;             // pick-ups and pieces on their way to the panel
    bool endLevelManager = false; // the end of the level is being counted
    // A press during the end-of-level count ends it at once.
    bool endLevelPress = false;
    bool fieldActive = false; // a match check does nothing while clear
    bool fallsEnabled = true;
    bool levelFrozen = false; // the end of the level has stopped collection
    bool levelCheckEnabled = false;
    bool exitCostsLife = false;
    bool levelEnded = false;
};

// The player's hold on the field: the square pressed or picked, the armed click bonus and the
// swap under way.
struct Selection {
    bool pressed = false;  // a square is held down
    bool selected = false; // a square is picked and waits for its neighbour
    int x = 0;             // the cell pressed or picked
    int y = 0;
    std::optional<ClickBonus> clickBonus; // the armed click bonus
    float armedAt = 0;                    // observer time of the arming; the armed glow pulses from it
    // The player's own swap runs; a swap that makes no line is swapped back.
    bool pendingSwap = false;
    SquarePtr swapFirst;
    SquarePtr swapSecond;
    int squareMoversRunning = 0;
    int swapBonusMoversRunning = 0;
    PerClickBonus<ClickBonusSlot> slots;
};

// The sun at the lower left: the energy the groups of four or more give it, its charge and
// its look.
struct Sun {
    float energy = 0; // 0..1; 1 charges the sun
    float displayedEnergy = 0;
    bool charged = false;
    bool clickable = false;       // a press on the charged sun fires it at the release
    bool running = false;         // its rays strike the field
    int x = PlayScreen::kSunLeft; // top left of its picture
    int y = PlayScreen::kSunTop;
    float pulsePhase = 0;
    float pulseTarget = -100;
    float pulseScale = 1;
    float scale = 1;
    float hoverTime = 0;
    float hoverGlow = 0;
    float sparkleTimer = 0;

    int CentreX() const { return x + PlayScreen::kSunSize / 2; }
    int CentreY() const { return y + PlayScreen::kSunSize / 2; }
    // Whether a press or the pointer at this point is on the sun.
    bool Contains(int px, int py) const {
        float dx = float(px - CentreX());
        float dy = float(py - CentreY());
        return std::sqrt(dx * dx + dy * dy) < PlayScreen::kSunHitRadius;
    }
};

// Points, lives and the chains of the running cascade.
struct Scoring {
    int score = 0;
    int displayedScore = 0; // counts up toward the score
    int lives = 0;
    int chainCounter = 0; // matches of the running cascade
    // Cascades toward the chains of five, nine and twelve.
    std::array<int, 3> chainProgress{};
    int generousRefills = 0; // refills a long chain still owes
    int moveCounter = 0;
    int artefactPiecesThisCascade = 0;
    float lastArtefactStartX = 0;
    float lastArtefactStartY = 0;
    float textAnchorX = 0; // where the chain texts stand
    float textAnchorY = 0;
};

// The squares falling after a match and the refill that follows them.
struct Falls {
    int running = 0;
    // What the last fall to land starts: a match check, or first another refill.
    bool checkAfter = false;
    bool refillAfter = false;
    bool settled = false;
    int lastColourIndex = -1; // the refill never draws the same colour twice in a row
    int trashChanceDivisor = 5;
    float knockTimer = 1; // seconds since the last landing sound, up to 1
};

// The level's clock and the timers the observer keeps each frame.
struct LevelClock {
    float elapsed = 0;        // seconds of the level played
    float sinceCheck = 0;     // toward the once-a-second completion check
    float sinceScoreStep = 0; // toward the next step of the shown score
    float observerTime = 0;   // seconds the observer has run
    // When each of the observer's effect slots fires next, in observer time.
    std::array<float, 20> effectDue{};
    bool hurryUp = false;            // the last tenth of the time has been announced
    bool timeBonusRunning = false;   // it winds the clock back
    float artefactFlashInterval = 0; // until the pieces flash again
};

// The move hint and the reshuffle of a field without moves.
struct Hints {
    float tipTimer = 0; // seconds without a move; the hint shows after the level's tip time
    bool reshuffleRunning = false;
    bool noMovesCheckPending = false; // the field was busy; checked once it is not
};

// What the drawing shows besides the squares: the cells' light, the artefact pieces' flashes,
// the timer gauge and the title. The level flow and the field's effects write it.
struct Display {
    CellTable<int> lights{}; // each cell's light, 0 (edge-on) to 255
    float cellGlow = 2.0f;
    // Brightness of each artefact piece number's flash (2 at rest).
    std::array<float, 80> artefactFlash{};
    bool artefactPanelDrawn = true;
    // The artefact panel's top-left corner: the play screen's, or where a help window shows it.
    float panelLeft = ArtefactPanel::kLeft;
    float panelTop = ArtefactPanel::kTop;
    // While a whole artefact is gathered: how far its pieces have moved from the panel to their
    // places in the picture centred on (assemblyX, assemblyY), and the whole picture's alpha.
    float assembly = 0;
    float assemblyAlpha = 0;
    float assemblyX = 0;
    float assemblyY = 0;
    bool timerVisible = true;
    bool timerFilling = false;
    float timerShownElapsed = 0; // what the gauge shows while it fills
    std::string levelTitle;
    // The last random spin the bomb gave the decorations: when (observer time) and how far
    // (degrees); the drawing eases into it.
    float decorationSpinAt = -100;
    float decorationSpin = 0;
};

// The profile's place and stock when the level view was prepared; a lost level gives the
// bonuses and the level's record back from here.
struct LevelStart {
    int stage = 1;
    int level = 1;
    int maxStage = 1;
    int maxLevel = 1;
    PerClickBonus<int> bonuses;
    std::array<int, 3 * Game::kBonusSlots> record{};
};

// Where the pointer is, the cell under it (-1 for none) and since when, in observer time.
struct Pointer {
    int x = 0;
    int y = 0;
    int cellX = -1;
    int cellY = -1;
    float since = 0;
};

} // namespace Field
