/*
 * Puts pictures and flat colour on the screen through the render device. Centred and Beam only
 * work out where the rectangle goes and leave the drawing to Picture. The colour a helper sets is
 * not put back afterwards.
 */
#include "game/screens/common/ScreenDrawing.h"

#include "core/ScreenSize.h"
#include "gui/SolidRect.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Screens::Draw {

namespace {

uint8_t Byte(float v) {
    // The clamp comes before the cast, since a float outside the byte's range has no defined
    // result; fractions are cut off, so 254.9 gives 254.
    return uint8_t(std::clamp(v, 0.0f, 255.0f));
}

} // namespace

uint32_t Argb(float alpha, float r, float g, float b) {
    return (uint32_t(Byte(alpha)) << 24) | (uint32_t(Byte(r)) << 16) | (uint32_t(Byte(g)) << 8) |
           uint32_t(Byte(b));
}

void Picture(Render::RenderDevice& device, Render::PaddedTexture& texture, float x, float y, float w, float h,
             uint32_t argb) {
    device.SetColor(argb);
    device.BindTexture(texture);
    device.DrawQuadUV(x, y, w, h, texture.MaxU(), texture.MaxV());
}

void Centred(Render::RenderDevice& device, Render::PaddedTexture& texture, float x, float y, float scale,
             uint32_t argb) {
    const float w = float(texture.imageWidth) * scale;
    const float h = float(texture.imageHeight) * scale;
    Picture(device, texture, x - w / 2, y - h / 2, w, h, argb);
}

void Beam(Render::RenderDevice& device, Render::PaddedTexture& texture, float x, float y, float w, float h,
          float radians, uint32_t argb) {
    device.PushMatrix();
    // The origin moves to the foot before the turn, so the turn is about (x, y); the factor makes
    // degrees of radians.
    device.Translate(x, y, 0);
    device.Rotate(0, 0, 1, radians * 57.29578f);
    Picture(device, texture, -w / 2, 0, w, h, argb);
    device.PopMatrix();
}

void Screen(Render::RenderDevice& device, uint32_t argb) {
    device.SetColor(argb);
    Gui::DrawUntexturedRect(0, 0, float(Core::kScreenWidth), float(Core::kScreenHeight));
}

} // namespace Screens::Draw
