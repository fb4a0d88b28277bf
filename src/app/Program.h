#pragma once

#include "app/CommandLine.h"

namespace App {

// Marks that the screensaver file is to be opened or installed when the program ends.
void NeedGetScreensaver();
bool ScreensaverRequested();

// The whole life of the program: single instance, settings, data folder, log, player
// file, the kernel, shutdown. Returns the process exit status.
int RunProgram(const CommandLine& options);

} // namespace App
