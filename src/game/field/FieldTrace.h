#pragma once

#include <ctime>
#include <deque>
#include <functional>
#include <string>

namespace Field {

// The field's own trace of what its rules did, kept in memory and written on request, so a
// stuck field can be diagnosed after the fact.
class FieldTrace {
public:
    using Clock = std::function<std::time_t()>;
    static constexpr size_t kCapacity = 1000;

    explicit FieldTrace(Clock clock = nullptr);
    void SetClock(Clock clock);

    // Appends "<dd.mm.yyyy - hh:mm:ss> " + note (local time); the oldest note goes at 1001.
    void Add(const std::string& note);
    const std::deque<std::string>& Notes() const { return notes_; }
    // One note a line.
    bool WriteTo(const std::string& path) const;

private:
    Clock clock_;
    std::deque<std::string> notes_;
};

} // namespace Field
