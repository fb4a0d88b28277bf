#include "core/EventTrace.h"

namespace Core {

namespace {
std::FILE* traceStream = nullptr;
bool soundTrace = false;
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

void TraceEvent(const std::string& line) {
    if (!traceStream) {
        return;
    }
    std::fprintf(traceStream, "%s\n", line.c_str());
    std::fflush(traceStream);
}

} // namespace Core
