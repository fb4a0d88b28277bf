#pragma once

#include "game/field/FieldController.h"

namespace Field {

// One open tip box: placed beside the point it explains, it fades in, holds the field's
// movement while it is open and fades out once asked to close. The box widget itself stands
// behind the field's screen.
class ShowMessage : public FieldController {
public:
    static constexpr float kFadeIn = 0.5f;
    static constexpr float kFadeOut = 0.25f;

    // The box (width x height) for a point; anchored places it beside the point rather than
    // centred on it.
    ShowMessage(FieldModel& field, int x, int y, bool anchored, int width, int height);
    ~ShowMessage() override;

    void Update(float dt) override;
    bool IsFinished() override;

    // Lower-left corner of a box of this size for the point (y upwards); arrowX is the arrow
    // column's x, which a vertically centred box keeps clear of.
    static void Place(int x, int y, bool anchored, int width, int height, int arrowX, int& left, int& bottom);
    int Left() const { return left_; }
    int Bottom() const { return bottom_; }
    float Age() const { return age_; }

private:
    float age_ = 0;
    bool closing_ = false;
    bool ended_ = false;
    int left_ = 0;
    int bottom_ = 0;
};

} // namespace Field
