/*
 * Texts that float over the field and take their look from the effect's progress, through key
 * curves or a count of letters. The score and combo texts only compute alpha, scale or rotation on
 * request. The letter text also acts on the field, playing its sample at progress 0 and sending
 * its end message from IsFinished.
 */
#include "game/field/FieldTexts.h"

#include <algorithm>

namespace Field {

ScoreLevitation::ScoreLevitation(FieldModel& field, float x, float y, const std::string& text, int size,
                                 bool plain)
    : FieldEffect(field, "ScoreLevitation", 3, 0.85f), x_(x), y_(y), text_(text), size_(size), plain_(plain) {
    if (plain_) {
        scale_.Set({0, 1, 1, 1, 1, 0});
    } else {
        // Ends at full scale, so only the alpha curve takes this text away, while a plain one also
        // shrinks.
        scale_.Set({0, 1, 1, 1, 1});
        field.StartParticles("ChainLetter", x, y);
    }
}

float ScoreLevitation::Alpha() const {
    return std::min(255.0f, 255.0f * alpha_.At(Clamped()));
}

float ScoreLevitation::Scale() const {
    return (0.4f + 0.08f * float(size_)) * scale_.At(Clamped());
}

ComboText::ComboText(FieldModel& field, float x, float y, const std::string& text, const std::string& texture,
                     int width, int height)
    : FieldEffect(field, "ComboText", 3, 0.45f), x_(x), y_(y), text_(text), texture_(texture), width_(width),
      height_(height) {}

float ComboText::Alpha() const {
    return std::min(255.0f, 255.0f * alpha_.At(progress_));
}

LetterText::LetterText(FieldModel& field, float x, float y, const std::string& text, float speed, float delay,
                       const std::string& font, const std::string& background, const std::string& sample,
                       const std::string& endMessage)
    : FieldEffect(field, "LetterText", 3, speed), x_(x), y_(y), text_(text), font_(font),
      background_(background), sample_(sample), endMessage_(endMessage) {
    // The delay is held as negative progress, so Update and VisibleLetters both treat 0 as the
    // start.
    progress_ = -delay;
}

void LetterText::Update(float dt) {
    Advance(dt, speed_);
    if (!samplePlayed_ && progress_ >= 0) {
        samplePlayed_ = true;
        if (!sample_.empty()) {
            if (FieldModel* field = Field()) {
                field->PlaySample(sample_);
            }
        }
    }
}

bool LetterText::IsFinished() {
    if (finished_) {
        return true;
    }
    if (progress_ < 1.0f) {
        return false;
    }
    // An effect already marked finished has returned above and sends no message from here.
    if (FieldModel* field = Field(); field && !endMessage_.empty()) {
        field->AcceptMessage(Gui::Message(endMessage_));
    }
    return true;
}

size_t LetterText::VisibleLetters() const {
    if (progress_ <= 0) {
        return 0;
    }
    // Adding 0.999 rounds a started letter up: ten letters at progress 0.22 give 5.399, so 5 show.
    // From 0.5 on, the minimum holds the count at the full text.
    return std::min(text_.size(), size_t(float(text_.size()) * progress_ * 2.0f + 0.999f));
}

} // namespace Field
