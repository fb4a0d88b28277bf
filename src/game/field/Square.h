#pragma once

#include "core/Vector3.h"

#include <memory>

namespace Field {

// Where a chip's frame animation stands. The drawing binds it to the chip's "ChipAnim" + colour
// frames; the rules only start, stop and rewind it.
struct SquareAnimation {
    float frame = 0;
    int first = 0;
    int last = 0;
    float framesPerSecond = 30;
    bool playing = false;
    bool looping = false;
    bool backwards = false;

    void Play(int from, int to, bool loop) {
        first = from;
        last = to;
        looping = loop;
        playing = true;
        if (frame < float(from) || frame > float(to)) {
            frame = float(from);
        }
    }
    void Rest() {
        frame = 0;
        first = 0;
        last = 0;
        playing = false;
    }
    void Advance(float dt);
};

// One chip on the field.
struct Square {
    int x = 0;
    int y = 0;
    int kind = 0;
    SquareAnimation animation;
    float alpha = 255;
    Core::Vector3 position; // pixels from the field origin; at rest (40 x, 40 y, 0)
    bool selected = false;
    float phase = 0;
    float phaseSpeed = 0;
    float scale = 1;
    bool landed = false;
    // Left by the last fall for the chip's own small settle movement.
    float settleSpeed = 0;
    float settleClock = 0;
    float settleTime = 0;
    float settleGravity = 0;
    float settleFloor = 0;

    // Draws the phase and its speed from the game's generator.
    Square(int cellX, int cellY, int squareKind);

    void MoveToCell(int cellX, int cellY);
    // Shown selected: an ordinary chip plays its 36 frames in a loop.
    void Select();
    // Back to rest; with keepFrame the animation stops where it is.
    void Deselect(bool keepFrame = false);
};

using SquarePtr = std::shared_ptr<Square>;

} // namespace Field
