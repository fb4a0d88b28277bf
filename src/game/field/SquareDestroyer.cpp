/*
 * Plays a chip's end in one of three styles. Flyer and Shatter build the effect through the
 * private constructor, which takes the chip from the field, and then fill in speeds or pieces.
 * Update moves that state on by dt, and IsFinished reads it to tell when the effect is over. A
 * shattered chip leaves square_ empty, so that style must be handled before code that uses the
 * chip.
 */
#include "game/field/SquareDestroyer.h"

#include "core/Random.h"

#include <algorithm>
#include <cmath>

namespace Field {

SquareDestroyer::SquareDestroyer(FieldModel& field, Square& square, Style style)
    : FieldEffect(field, "SquareDestroyer", 1, style == Style::Shattering ? 0.2f : 0.1f), style_(style),
      square_(field.TakeSquare(&square)), colour_(square.kind & 0x0F) {
    // TakeSquare may hand nothing back; a copy then stands in, so both factories can dereference
    // square_.
    if (!square_) {
        square_ = std::make_shared<Square>(square);
    }
}

SquareDestroyer* SquareDestroyer::Flyer(FieldModel& field, Square& square, bool shrinking, float vx, float vy,
                                        float ay, float spin) {
    auto* destroyer = new SquareDestroyer(field, square, shrinking ? Style::Shrinking : Style::Flying);
    destroyer->vx_ = vx;
    destroyer->vy_ = vy;
    destroyer->ay_ = ay;
    destroyer->spin_ = spin;
    Square& chip = *destroyer->square_;
    if (chip.kind < 16) {
        // The rate follows vx: at 60 it is 30 + 10 plus a draw of 0 to 19, so 40 to 59 frames per
        // second.
        chip.animation.framesPerSecond = float(Core::Rand() % 20 + int(std::floor(vx / 2)) + 10);
        chip.animation.backwards = vx <= 0;
        chip.animation.Play(0, 35, true);
    }
    return destroyer;
}

SquareDestroyer* SquareDestroyer::Shatter(FieldModel& field, Square& square, float a, float b) {
    auto* destroyer = new SquareDestroyer(field, square, Style::Shattering);
    const Square& chip = *destroyer->square_;
    int n = a != 0 ? 4 : 8;
    float radius = destroyer->colour_ > 11 ? 17.0f : 10.0f;
    float theta = float(Core::Rand() % 360) * 3.14159265f / 180.0f;
    destroyer->pieces_.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        float m = std::floor(radius * std::cos(theta));
        float t = std::floor(radius * std::sin(theta));
        Piece piece{};
        piece.x = float(field.OriginX()) + m + chip.position.x + 10;
        piece.y = float(field.OriginY()) + t + chip.position.y + 10;
        // With radius 10 and theta 0, m is 10 and t is 0, so the piece leaves at 150 sideways plus
        // 90 for each unit of a.
        piece.vx = 15 * m + 90 * a;
        piece.vy = float(Core::Rand() % 200) + 5 * t + 60 * b + 150;
        piece.angularSpeed = float(Core::Rand() % 720);
        Core::Rand(); // one draw the pieces have always made and never used
        piece.gravity = -900;
        destroyer->pieces_.push_back(piece);
        theta += 2 * 3.14159265f / float(n);
    }
    // Only the pieces remain.
    destroyer->square_.reset();
    return destroyer;
}

void SquareDestroyer::Update(float dt) {
    FieldModel* field = Field();
    if (!field) {
        return;
    }
    if (style_ == Style::Shattering) {
        progress_ += 0.2f * dt;
        float s = 0.75f * dt;
        for (Piece& piece : pieces_) {
            piece.angle += s * piece.angularSpeed;
            piece.x += s * piece.vx;
            piece.y += s * piece.vy;
            piece.vy += s * piece.gravity;
            // Dividing slows the sideways motion without turning it round, however long the step.
            piece.vx = piece.vx / (1 + 0.5f * s);
            // Progress gains 0.2 a second, so after half a second the downward pull grows from 900
            // to 1900.
            if (progress_ > 0.1f) {
                piece.vy -= 1000 * s;
            }
        }
        return;
    }
    if (style_ == Style::Flying && !field->GetFlags().isActive) {
        return;
    }
    progress_ += dt * speed_;
    Square& chip = *square_;
    chip.position.x += dt * vx_;
    chip.position.y += dt * vy_;
    vy_ += dt * ay_;
    angle_ += dt * spin_;
    if (vy_ < -100) {
        chip.alpha = std::clamp(chip.alpha - 200 * dt, 0.0f, 255.0f);
    }
    if (chip.kind < 16) {
        chip.animation.Advance(dt);
    }
    if (style_ == Style::Shrinking) {
        size_ -= 80 * dt;
    }
}

bool SquareDestroyer::IsFinished() {
    if (finished_ || progress_ >= 1.0f) {
        return true;
    }
    FieldModel* field = Field();
    if (!field) {
        return true;
    }
    if (style_ == Style::Shattering) {
        return false;
    }
    if (style_ == Style::Flying && !field->GetFlags().isActive) {
        return true;
    }
    if (style_ == Style::Shrinking && size_ <= 0) {
        return true;
    }
    float screenX = float(field->OriginX()) + square_->position.x;
    float screenY = float(field->OriginY()) + square_->position.y;
    // No upper limit: a chip thrown above the screen can still come back down.
    return screenX < 40 || screenX > 840 || screenY < -40;
}

float SquareDestroyer::Alpha() const {
    if (style_ != Style::Shattering) {
        return square_ ? square_->alpha : 0;
    }
    // Opaque for the first fifth, then 0.8 * 318.75 = 255 brings it to zero just as progress
    // reaches 1.
    return progress_ < 0.2f ? 255.0f : std::max(0.0f, 255.0f - (progress_ - 0.2f) * 318.75f);
}

} // namespace Field
