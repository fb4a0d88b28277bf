/*
 * The first stop signal is noted in a flag and starts an alarm; the program polls the flag and
 * ends in order, cancelling the alarm when done. A second signal, or the alarm, writes a record
 * and ends the process from inside the handler.
 */
#include "app/StopSignals.h"

#include "app/CrashReport.h"

#include <csignal>
#include <unistd.h>

namespace App {

namespace {

volatile sig_atomic_t gStopSignal = 0;

// Async-signal-safe: fixed texts into a fixed buffer.
void ForcedEnd(int signal, const char* before, const char* after) {
    char text[256];
    size_t size = 0;
    for (const char* piece : {before, StopSignalName(signal), after, ": it ends at once, without saving"}) {
        // Stops at 255 characters, which leaves a byte for the closing zero.
        for (const char* c = piece; *c && size + 1 < sizeof text; ++c) {
            text[size++] = *c;
        }
    }
    text[size] = 0;
    // Written before _exit, which never returns; SIGTERM (15) gives status 143.
    WriteFatalRecord(text);
    ::_exit(128 + signal);
}

void OnStopSignal(int signal) {
    // Any second stop signal counts, even of another kind.
    if (gStopSignal != 0) {
        ForcedEnd(signal, "", " came again before the game could end");
    }
    gStopSignal = signal;
    ::alarm(kStopGraceSeconds);
}

void OnGraceOver(int) {
    ForcedEnd(gStopSignal, "The game did not end within 10 seconds of ", "");
}

} // namespace

void InstallStopSignals() {
    static_assert(kStopGraceSeconds == 10, "the record above names the grace time");
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    // Each stop signal blocks the others while its handler runs, so none cuts in between the test
    // and the setting of gStopSignal.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaddset(&action.sa_mask, signal);
    }
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
    struct sigaction grace {};
    grace.sa_handler = OnGraceOver;
    grace.sa_flags = SA_RESTART;
    sigemptyset(&grace.sa_mask);
    ::sigaction(SIGALRM, &grace, nullptr);
}

int StopSignal() {
    return gStopSignal;
}

const char* StopSignalName(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

void CancelStopGrace() {
    ::alarm(0);
}

} // namespace App
