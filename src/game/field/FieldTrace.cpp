/*
 * Keeps the latest field notes in a ring of strings and joins them into one text when asked to
 * write them. Both ways of adding a note first take a stamped slot, new or reused, and then append
 * to it, so each note starts with its local time.
 */
#include "game/field/FieldTrace.h"

#include "platform/FileSystem.h"

#include <cstdio>

namespace Field {

FieldTrace::FieldTrace(Clock clock) {
    SetClock(std::move(clock));
}

void FieldTrace::SetClock(Clock clock) {
    // An empty clock is replaced by the system time, so Stamped can call clock_ without a test.
    clock_ = clock ? std::move(clock) : Clock([] { return std::time(nullptr); });
}

std::string& FieldTrace::Stamped() {
    std::string* slot = nullptr;
    if (ring_.size() < kCapacity) {
        if (ring_.empty()) {
            ring_.reserve(kCapacity);
        }
        ring_.emplace_back();
        slot = &ring_.back();
    } else {
        slot = &ring_[oldest_];
        // With the ring full, note 1001 overwrites slot 0 and slot 1 becomes the oldest; after
        // slot 999 it wraps to 0.
        oldest_ = (oldest_ + 1) % kCapacity;
    }
    std::time_t now = clock_();
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[48];
    const int n =
        std::snprintf(stamp, sizeof stamp, "<%02d.%02d.%04d - %02d:%02d:%02d> ", local.tm_mday,
                      local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    slot->assign(stamp, n > 0 ? size_t(n) : 0);
    return *slot;
}

void FieldTrace::Add(std::string_view note) {
    Stamped().append(note);
}

void FieldTrace::Add(std::initializer_list<std::string_view> parts) {
    std::string& slot = Stamped();
    for (std::string_view part : parts) {
        slot.append(part);
    }
}

bool FieldTrace::WriteTo(const std::string& path) const {
    std::string text;
    for (const std::string& note : Notes()) {
        text += note;
        text += '\n';
    }
    return Platform::WriteFileAtomically(path, text);
}

} // namespace Field
