/*
 * Writes each trace line to one stream borrowed from the caller, flushing it at once and never
 * closing it.
 */
#include "core/EventTrace.h"

namespace Core {

namespace {
std::FILE* traceStream = nullptr;
} // namespace

void SetEventTrace(std::FILE* stream) {
    traceStream = stream;
}

void TraceEvent(const std::string& line) {
    if (!traceStream) {
        return;
    }
    std::fprintf(traceStream, "%s\n", line.c_str());
    std::fflush(traceStream);
}

} // namespace Core
