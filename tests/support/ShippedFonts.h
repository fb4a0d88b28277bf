#pragma once

#include "render/Font.h"

#include <string>

namespace TestSupport {

// Registers every font the built game's resource file declares, as the game registers it (its
// scale, track and space size), so texts can be measured as a player sees them. False when the
// resource file or a font description cannot be read.
bool RegisterShippedFonts(Render::FontTable& fonts, const std::string& gameDir = ZEPHYRA_GAME_DIR);

} // namespace TestSupport
