#pragma once

#include "app/CommandLine.h"

namespace App {

// Marks that the screensaver file is to be opened or installed when the program ends.
void NeedGetScreensaver();
bool ScreensaverRequested();

// Exit statuses: 0 for a normal end (also for a second copy that hands over to the first, and
// after a request to end by signal), kExitCannotStart when the game cannot start or go on
// (no place for the players' data, no display, no usable OpenGL, no window, a start script
// that shows no screen), 2 for a bad command line, 3 after a crash (app/CrashReport), 4 when
// the player bot met a fault (app/AutoplayRun).
constexpr int kExitCannotStart = 1;

// The whole life of the program: single instance, settings, data folder, log, player
// file, the kernel, shutdown. Returns the process exit status.
int RunProgram(const CommandLine& options);

} // namespace App
