/*
 * Steps a chip's frame animation and holds its cell, selection and idle phase. Select and Deselect
 * only set the animation up, and Advance has to be called with the elapsed time to move it.
 */
#include "game/field/Square.h"

#include "core/Random.h"
#include "game/field/FieldGrids.h"

namespace Field {

void SquareAnimation::Advance(float dt) {
    if (!playing) {
        return;
    }
    float span = float(last - first + 1);
    frame += (backwards ? -dt : dt) * framesPerSecond;
    // With frames 0 to 35 the span is 36, so running forwards 36.5 wraps to 0.5 and running
    // backwards -0.5 wraps to 35.5.
    if (looping && span > 0) {
        while (frame >= float(last + 1)) {
            frame -= span;
        }
        while (frame < float(first)) {
            frame += span;
        }
    } else if (frame > float(last) || frame < float(first)) {
        frame = backwards ? float(first) : float(last);
        playing = false;
    }
}

Square::Square(int cellX, int cellY, int squareKind) : x(cellX), y(cellY), kind(squareKind) {
    position = Core::Vector3(float(kCellSize * cellX), float(kCellSize * cellY), 0);
    phase = float(Core::Rand() % 1000) * 0.001f;
    phaseSpeed = float(Core::Rand() % 250) * 0.001f + 0.6f;
}

void Square::MoveToCell(int cellX, int cellY) {
    x = cellX;
    y = cellY;
}

void Square::Select() {
    selected = true;
    if (kind < 16) {
        animation.Play(0, 35, true);
    }
}

void Square::Deselect(bool keepFrame) {
    selected = false;
    // Wider than the test in Select, so locked and double-locked chips are stopped too.
    if (kind < 48) {
        if (keepFrame) {
            animation.playing = false;
        } else {
            animation.Rest();
        }
    }
}

} // namespace Field
