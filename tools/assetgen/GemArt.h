#pragma once

#include "Image.h"

namespace AssetGen {

// The seven country gems, shared by the main menu and the artefact shield. Each country has
// its colour and its own cut, so they are told apart without their colours: 0 Phoenicia amber
// brilliant (round), 1 Babylon lapis cushion (square), 2 Egypt sun-yellow hexagon, 3 Carthage
// aquamarine drop, 4 Rome amethyst lozenge, 5 Greece emerald step cut, 6 Troy fire-opal trillion
// (triangle).
constexpr int kGemCount = 7;
Rgba GemColour(int gem);
// A gem of `size` pixels square on a transparent ground, lit from the upper left.
Image GemPicture(int gem, int size);
// A soft round glow in white, drawn additively and tinted by the engine: in the alpha (for PNG)
// or, opaque, in the brightness over black (for JPEG).
Image GlowPicture(int size, float falloff, bool opaque = false);

} // namespace AssetGen
