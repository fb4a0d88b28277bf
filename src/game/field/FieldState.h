#pragma once

// The play field's state, one struct per concern. The model owns one of each; its rules, its
// controllers and the drawing read and write them as plain data.

namespace Field {

// What the level is doing and what holds the player back.
struct Flags {
    bool stopTime = true; // the level clock stands (until the first click)
    bool isActive = false;
    int artInFly = 0; // pick-ups and pieces on their way to the panel
    bool isShowMessage = false;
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

} // namespace Field
