#pragma once

namespace Core {

// The fixed picture every screen is drawn into: 800 x 600 units, one unit a pixel.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

} // namespace Core
