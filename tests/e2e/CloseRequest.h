#pragma once
// What a window manager sends when the player clicks a window's close button.
#include <string>

namespace E2E {

// Sends the window the WM_DELETE_WINDOW request; false when the display cannot be reached.
bool AskWindowToClose(const std::string& display, unsigned long window);

} // namespace E2E
