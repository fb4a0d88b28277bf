#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Field {
class FieldModel;
}

namespace Autoplay {

// A window pixel of the 800 x 600 picture, y downwards, as the mouse reports it.
struct WindowPoint {
    int x = 0;
    int y = 0;
};

// What the bot does next on the field: the pointer clicks it makes, in order (each one a move
// there, a press and a release), and a short description for the report.
struct FieldAction {
    enum class Kind { Wait, Swap, ClickBonus, Sun };
    Kind kind = Kind::Wait;
    std::vector<WindowPoint> clicks;
    std::string what;
};

// Chooses the bot's moves from what a player sees of the field.
class FieldPlanner {
public:
    explicit FieldPlanner(uint32_t seed) : seed_(seed) {}
    // Called while the field waits for the player's move.
    FieldAction Plan(const Field::FieldModel& field);

private:
    uint32_t seed_;
};

} // namespace Autoplay
