/*
 * Hands each event line to an optional listener and then to an optional stream, both kept as
 * file-wide state that the setters replace.
 */
#include "core/EventTrace.h"

#include <utility>

namespace Core {

namespace {
std::FILE* traceStream = nullptr;
bool soundTrace = false;
std::function<void(const std::string&)> traceListener;
} // namespace

void SetEventTrace(std::FILE* stream) {
    traceStream = stream;
}

void SetSoundTrace(bool on) {
    soundTrace = on;
}

bool SoundTraceOn() {
    return soundTrace && traceStream != nullptr;
}

void SetEventListener(std::function<void(const std::string& line)> listener) {
    traceListener = std::move(listener);
}

void TraceEvent(const std::string& line) {
    if (traceListener) {
        traceListener(line);
    }
    if (!traceStream) {
        return;
    }
    std::fprintf(traceStream, "%s\n", line.c_str());
    // Flushed line by line, so a program reading through a pipe sees each event at once.
    std::fflush(traceStream);
}

} // namespace Core
