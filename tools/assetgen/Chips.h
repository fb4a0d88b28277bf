#pragma once

#include "Image.h"

#include <string>

namespace AssetGen {

constexpr int kChipColours = 16;
constexpr int kChipFrame = 40;       // frame and cell size in pixels
constexpr int kChipFrames = 72;      // 0..35 selected loop, 36..71 lit loop
constexpr int kChipSheetSize = 1024; // square sheet, 25 frames per row
constexpr int kColoursPerSheet = 8;  // 8 · 72 = 576 of the 625 places

// Straight colour and a shape of its own per chip colour, so colours never rely on hue alone.
Rgba ChipColour(int colour);
const char* ChipShapeName(int colour);

// One 40 × 40 frame of a chip's animation (frame 0 is the rest picture). Every frame keeps the
// rest picture's outline: only light moves over it.
Image RenderChipFrame(int colour, int frame);

// The rest picture of a chip centred on (x, y), drawn `scale` times the size of a cell's.
void DrawChipAt(Image& img, int colour, float x, float y, float scale);

// Sheet k (0 or 1) holds colours 8k .. 8k + 7, each a run of 72 frames from first = 72·(colour mod 8);
// frame f sits at column f mod 25, row f div 25 counted from the top.
Image RenderChipSheet(int sheet);
int ChipSheetOf(int colour);
int ChipFirstFrame(int colour);

// The 256 × 256 atlas of 40 × 40 cells, six per row, rows counted from the top.
Image RenderSquaresAtlas();
// Shatter pieces: 12 rows of 20 px (colours 0..11) in 256 × 256; 3 rows of 40 px (12..14) in 256 × 128.
Image RenderSquarePieces(bool large);

} // namespace AssetGen
