#pragma once

#include <cstdint>

namespace Render {

// The one vertex layout of the engine: position, packed ARGB colour (alpha in the top
// byte), one pair of texture coordinates.
struct Vertex {
    float x = 0, y = 0, z = 0;
    uint32_t color = 0xFFFFFFFF;
    float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 24, "vertices are uploaded as 24-byte records");

// A rectangle of drawing space: bottom-left corner and size.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

} // namespace Render
