#pragma once

#include "game/field/FieldController.h"
#include "game/field/KeyCurve.h"

#include <string>

namespace Field {

// A score or combo text that rises 20 pixels and fades ("scores" font, centred).
class ScoreLevitation : public FieldEffect {
public:
    // Without `plain`, a "ChainLetter" sparkle starts at the point.
    ScoreLevitation(FieldModel& field, float x, float y, const std::string& text, int size, bool plain);

    const std::string& Text() const { return text_; }
    float X() const { return x_; }
    float StartY() const { return y_; }
    int Size() const { return size_; }
    float CurrentY() const { return y_ + 20 * Clamped(); }
    float Alpha() const;
    float Scale() const;

private:
    float Clamped() const { return progress_ < 0 ? 0 : (progress_ > 1 ? 1 : progress_); }

    float x_;
    float y_;
    std::string text_;
    int size_;
    bool plain_;
    KeyCurve alpha_{0, 0.5f, 1, 1, 0.5f, 0};
    KeyCurve scale_;
};

// A chain message picture or a combo text that turns in, holds and fades out.
class ComboText : public FieldEffect {
public:
    // With a texture name the picture is drawn at its own size; otherwise the text in "Letter".
    ComboText(FieldModel& field, float x, float y, const std::string& text, const std::string& texture,
              int width, int height);

    const std::string& Text() const { return text_; }
    const std::string& Texture() const { return texture_; }
    float X() const { return x_; }
    float Y() const { return y_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    float Alpha() const;
    float Scale() const { return scale_.At(progress_); }
    float Rotation() const { return rotation_.At(progress_); }

private:
    float x_;
    float y_;
    std::string text_;
    std::string texture_;
    int width_;
    int height_;
    KeyCurve alpha_{0, 1, 1, 1, 0.5f, 0};
    KeyCurve scale_{0, 1, 1, 1, 1, 0};
    KeyCurve rotation_{180, 0, 0, 0};
};

// A text that appears letter by letter; its optional sample plays when its delay has passed and
// its optional message goes to the field when it ends.
class LetterText : public FieldEffect {
public:
    LetterText(FieldModel& field, float x, float y, const std::string& text, float speed = 0.5f,
               float delay = 0, const std::string& font = "Letter", const std::string& background = "",
               const std::string& sample = "", const std::string& endMessage = "");

    void Update(float dt) override;
    bool IsFinished() override;

    const std::string& Text() const { return text_; }
    const std::string& Font() const { return font_; }
    const std::string& Background() const { return background_; }
    float X() const { return x_; }
    float Y() const { return y_; }
    // The letters shown so far: the text types itself over the first half of the life.
    size_t VisibleLetters() const;

private:
    float x_;
    float y_;
    std::string text_;
    std::string font_;
    std::string background_;
    std::string sample_;
    std::string endMessage_;
    bool samplePlayed_ = false;
};

} // namespace Field
