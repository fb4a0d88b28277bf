/*
 * Builds, places and draws a tip's framed box and turns mouse input on it into a single close
 * signal. The constructor splits and measures the text and fixes the size in whole tiles; PlaceAt
 * then needs that size to centre the controls. SetLook feeds in alpha, age and input state, from
 * which PopOffset and PopScale derive the pop-in that Draw applies to frame, text and controls
 * together. Alpha starts at 0, so nothing is drawn before the first SetLook. A completed click on
 * the button is kept as a flag until TakeButtonPress collects it.
 */
#include "game/field/TipMessageBox.h"

#include "core/Log.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "game/field/QuadBatch.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/Message.h"
#include "gui/TextResources.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"

#include <algorithm>

namespace Field {

namespace {

constexpr float kPopTime = 0.5f; // the pop-in runs with the fade-in
constexpr float kShadowShift = 6.0f;
constexpr int kTextTop = 22;     // from the box's top edge to the first line's top
constexpr int kRowBottom = 22;   // from the box's bottom edge to the controls' row
constexpr int kCaptionRoom = 90; // the check box's caption between it and the button
// The limits round down to whole tiles, so a box cut to them is never larger than the screen.
constexpr int kMaxColumns = Core::kScreenWidth / TipMessageBox::kTile;
constexpr int kMaxRows = Core::kScreenHeight / TipMessageBox::kTile;

// A smooth curve through three keys at the start, the middle and the end of the pop-in.
float ThroughKeys(float a, float b, float c, float age) {
    // Clamping holds the last key once the pop-in time is over, so a growing age can't carry the
    // curve past its end.
    const float t = std::clamp(age / kPopTime, 0.0f, 1.0f);
    // The quadratic through the three keys: t = 0 gives a, t = 0.5 gives b and t = 1 gives c, as
    // the other two weights are zero at each of those points.
    return a * (1 - t) * (1 - 2 * t) + b * 4 * t * (1 - t) + c * t * (2 * t - 1);
}

// Null without a resource service; DrawFrame then skips that layer and the text and controls are
// still drawn.
Render::PaddedTexture* FindTexture(const char* name) {
    Resources::ResourceManager* resources = Core::services().resources;
    return resources ? resources->FindTexture2D(name) : nullptr;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The test is <= so that an empty text still gives one empty line, and "a\n" gives "a" and "":
    // the last pass starts exactly at the end of the text.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

} // namespace

TipMessageBox::TipMessageBox(const std::string& text, const pugi::xml_node& checkElement,
                             const pugi::xml_node& buttonElement, bool hintsEnabled)
    : Widget("MessageBox"), lines_(SplitLines(text)) {
    check_ = std::make_unique<Gui::CheckBox>("MessageBoxBtn1", checkElement);
    button_ = std::make_unique<Gui::Button>("MessageBoxBtn2", buttonElement);
    check_->AcceptMessage(Gui::Message("SetState", hintsEnabled ? "1" : "0"));
    // At least 1, so a font that reports no height still gives each line some room.
    lineHeight_ = std::max(1, Gui::GuiFonts::Height(kTextFont));
    for (const std::string& line : lines_) {
        textWidth_ = std::max(textWidth_, Gui::GuiFonts::TextWidth(kTextFont, line));
    }
    const int textHeight = lineHeight_ * int(lines_.size());
    // The 130 covers the 90 units PlaceAt leaves between the controls and 40 more at the sides.
    // Change it together with kCaptionRoom, or the row may outgrow the frame.
    const float w = std::max(float(check_->Width() + button_->Width() + 130), float(textWidth_ + 39));
    const int controlHeight = std::max(check_->Height(), button_->Height());
    // Rounded down after adding two tiles, so the box ends up more than one tile wider than w:
    // text 361 wide gives w = 400, 12 columns and a width of 480.
    int columns = int(w / kTile + 2);
    // Five lines of 20 make 100 / 40 + 2 = 4.5, so 4 rows; controls 40 high add one more, and the
    // box is 200 high. The control height is divided in whole numbers.
    int rows = int(float(textHeight) / kTile + 2) + controlHeight / kTile;
    // The frame is drawn tile by tile: a damaged text or control file must not make a box of
    // millions of them. What does not fit on the screen is cut off.
    if (columns > kMaxColumns || rows > kMaxRows) {
        Core::log().WriteError("Tip box",
                               "the tip's text and controls do not fit on the screen; the box is cut "
                               "to the screen");
        columns = std::min(columns, kMaxColumns);
        rows = std::min(rows, kMaxRows);
    }
    SetSize(columns * kTile, rows * kTile);
    SetHoverCursor(false);
}

TipMessageBox::~TipMessageBox() = default;

void TipMessageBox::PlaceAt(int left, int bottom) {
    SetAbsolute(left, bottom);
    // The check box, the gap for its caption and the button are centred as one row; in that row
    // the lower control is centred against the higher one.
    const int row = check_->Width() + kCaptionRoom + button_->Width();
    const int rowLeft = left + (Width() - row) / 2;
    const int controlHeight = std::max(check_->Height(), button_->Height());
    const int rowBottom = bottom + kRowBottom;
    check_->SetAbsolute(rowLeft, rowBottom + (controlHeight - check_->Height()) / 2);
    button_->SetAbsolute(rowLeft + check_->Width() + kCaptionRoom,
                         rowBottom + (controlHeight - button_->Height()) / 2);
}

void TipMessageBox::SetLook(int alpha, float age, bool input) {
    alpha_ = std::clamp(alpha, 0, 255);
    // The first change from input to no input marks the fade-out, and nothing clears the mark. The
    // age given during the fade-out counts from zero again, and without the mark it would replay
    // the pop-in.
    if (!input && input_) {
        closing_ = true;
    }
    input_ = input;
    age_ = age;
    const Core::Color colour(255, 255, 255, uint8_t(alpha_));
    SetColor(colour);
    check_->SetColor(colour);
    button_->SetColor(colour);
}

float TipMessageBox::PopOffset() const {
    // Rises from below, overshoots and settles where it was placed.
    return closing_ ? 0.0f : ThroughKeys(-10, 15, 12, age_) - 12;
}

float TipMessageBox::PopScale() const {
    return closing_ ? 1.0f : ThroughKeys(0.5f, 1.1f, 1.0f, age_);
}

bool TipMessageBox::MouseDown(const Core::Point& point) {
    if (!input_ || !visible_) {
        return false;
    }
    // The controls are asked first because they lie inside the box; a press elsewhere on the box
    // is still reported as taken, so it need not fall through to what is behind.
    if (check_->MouseDown(point) || button_->MouseDown(point)) {
        return true;
    }
    return HitTest(point);
}

void TipMessageBox::MouseUp(const Core::Point& point) {
    // Read before the release is passed on, since handling the release may change the button's
    // pressed state.
    const bool wasPressed = button_->Enabled() && button_->Pressed();
    check_->MouseUp(point);
    button_->MouseUp(point);
    // A click counts when it began on the enabled button, ends over it and the box still takes
    // input. The controls get the release in any case, so a press begun before the fade-out isn't
    // left hanging.
    if (input_ && wasPressed && button_->HitTest(point)) {
        buttonPressed_ = true;
    }
}

void TipMessageBox::MouseMove(const Core::Point& point) {
    if (!input_) {
        return;
    }
    check_->MouseMove(point);
    button_->MouseMove(point);
}

int TipMessageBox::CheckState() {
    return Gui::WidgetFile::ParseDecimal(check_->QueryState(Gui::Message("GetState")).Data());
}

// Reading clears the flag, so one click closes the box once even when this is polled every frame.
bool TipMessageBox::TakeButtonPress() {
    const bool pressed = buttonPressed_;
    buttonPressed_ = false;
    return pressed;
}

void TipMessageBox::DrawFrame(Render::PaddedTexture* texture, float shift) {
    Render::RenderDevice* device = Render::Device();
    if (!texture || !device) {
        return;
    }
    device->BindTexture(*texture);
    const int columns = Width() / kTile;
    const int rows = Height() / kTile;
    // One tile's share of the texture; an unset texture size gives 0 instead of a division by
    // zero.
    const float du = texture->textureWidth > 0 ? float(kTile) / float(texture->textureWidth) : 0;
    const float dv = texture->textureHeight > 0 ? float(kTile) / float(texture->textureHeight) : 0;
    const float top = texture->MaxV();
    QuadBatch batch(*device);
    for (int j = 0; j < rows; ++j) {
        // Tile rows count from the top of the picture: the top edge, the middle, the bottom edge.
        const int tileRow = j == rows - 1 ? 0 : (j == 0 ? 2 : 1);
        for (int i = 0; i < columns; ++i) {
            // The corners and edges are used once and the middle repeats: with 12 columns, column
            // 0 takes tile 0, columns 1 to 10 take tile 1 and column 11 takes tile 2.
            const int tileColumn = i == 0 ? 0 : (i == columns - 1 ? 2 : 1);
            const float u0 = du * float(tileColumn);
            const float v1 = top - dv * float(tileRow);
            batch.Add(float(AbsX() + kTile * i + kTile / 2) + shift,
                      float(AbsY() + kTile * j + kTile / 2) - shift, kTile / 2.0f, kTile / 2.0f, 0, u0,
                      u0 + du, v1 - dv, v1, Core::Color(255, 255, 255, uint8_t(alpha_)).Argb());
        }
    }
}

void TipMessageBox::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!device || !visible_ || alpha_ <= 0) {
        return;
    }
    const float cx = float(AbsX()) + float(Width()) / 2;
    const float cy = float(AbsY()) + float(Height()) / 2;
    const int matrixMode = device->CurrentMatrixMode();
    device->MatrixMode(Render::kWorld);
    device->PushMatrix();
    // Moving to the centre, scaling and moving back makes the box grow about its own middle;
    // scaling alone would also shift it across the screen.
    device->Translate(cx, cy + PopOffset(), 0);
    device->Scale(PopScale());
    device->Translate(-cx, -cy, 0);

    // The shadow goes first so that the frame covers it, leaving the strip shifted 6 units right
    // and down.
    DrawFrame(FindTexture("message_tile_shadow"), kShadowShift);
    DrawFrame(FindTexture("message_tile_texture"), 0);

    // Dark ink on the light parchment of the frame.
    device->SetColor(Core::Color(58, 34, 18, uint8_t(alpha_)).Argb());
    // Every line starts at the same left edge; it is the block, as wide as its longest line, that
    // is centred.
    const int textLeft = AbsX() + (Width() - textWidth_) / 2;
    int y = AbsY() + Height() - kTextTop;
    for (const std::string& line : lines_) {
        y -= lineHeight_;
        Gui::GuiFonts::DrawText(kTextFont, textLeft, y, line, 1.0f, 0);
    }
    check_->Draw();
    button_->Draw();

    // The matrix, its mode and the white colour are put back so that the pop-in and the ink don't
    // carry over into whatever is drawn next.
    device->PopMatrix();
    device->MatrixMode(matrixMode);
    device->SetColor(0xFFFFFFFF);
}

} // namespace Field
