#pragma once

#include <cstdint>

namespace Render {
class RenderDevice;
struct PaddedTexture;
} // namespace Render

namespace Screens {

// Small drawing helpers the screen widgets share. Positions are drawing units (y upwards);
// every picture is drawn over its own image area (the power-of-two padding stays out).
namespace Draw {

// ARGB from a colour and an alpha given as floats, each clamped to 0..255.
uint32_t Argb(float alpha, float r = 255, float g = 255, float b = 255);

// The picture with its lower-left corner at (x, y) in the given size.
void Picture(Render::RenderDevice& device, Render::PaddedTexture& texture, float x, float y, float w, float h,
             uint32_t argb);
// The picture in its own size times `scale`, centred on (x, y).
void Centred(Render::RenderDevice& device, Render::PaddedTexture& texture, float x, float y, float scale,
             uint32_t argb);
// The picture stretched over a quad with its bottom edge centred on (x, y), turned by
// `radians` around that point (a beam standing on its foot).
void Beam(Render::RenderDevice& device, Render::PaddedTexture& texture, float x, float y, float w, float h,
          float radians, uint32_t argb);
// An untextured full-screen quad.
void Screen(Render::RenderDevice& device, uint32_t argb);

} // namespace Draw

} // namespace Screens
