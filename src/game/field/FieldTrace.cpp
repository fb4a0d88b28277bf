#include "game/field/FieldTrace.h"

#include "core/Log.h"
#include "platform/FileSystem.h"

namespace Field {

FieldTrace::FieldTrace(Clock clock) {
    SetClock(std::move(clock));
}

void FieldTrace::SetClock(Clock clock) {
    clock_ = clock ? std::move(clock) : Clock([] { return std::time(nullptr); });
}

void FieldTrace::Add(const std::string& note) {
    std::time_t now = clock_();
    std::tm local{};
    localtime_r(&now, &local);
    if (notes_.size() >= kCapacity) {
        notes_.pop_front();
    }
    notes_.push_back("<" + Core::Log::StampText(local) + "> " + note);
}

bool FieldTrace::WriteTo(const std::string& path) const {
    std::string text;
    for (const std::string& note : notes_) {
        text += note;
        text += '\n';
    }
    return Platform::WriteFileAtomically(path, text);
}

} // namespace Field
