#pragma once

namespace App {

// SIGTERM, SIGINT and SIGHUP ask the game to end the way a window close does: the main loop
// ends, the player data is saved, the log closes, the exit status is 0; a script that is
// running is stopped first (script/ScriptBudget). The handlers only set a flag; the main loop
// and the script budget look at it.
//
// A game that has not ended kStopGraceSeconds after the first signal is stuck outside any
// script, and a second signal says the sender will not wait: either ends the process at once
// with a record in the log, without saving (saving from a signal handler is not safe; the
// player file on disk stays whole, as every save replaces it in one step).
constexpr int kStopGraceSeconds = 10;

void InstallStopSignals();
// The signal that asked the game to end, 0 while none has.
int StopSignal();
// "SIGTERM", "SIGINT", "SIGHUP" (or "a signal").
const char* StopSignalName(int signal);
// The game ended in order: no forced end after all.
void CancelStopGrace();

} // namespace App
