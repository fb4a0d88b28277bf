#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace Core {

// A line-per-event trace of what the game does, for programs driving a real window (the
// input trace's stream): which layer takes the input, when the play field waits for a move,
// and, when asked for, which sounds start and stop.
// Nothing is written while no stream is set.
void SetEventTrace(std::FILE* stream);
void TraceEvent(const std::string& line);
// Also hands every line to a listener (the input replay waits for some), stream or not; an
// empty function takes the listener away.
void SetEventListener(std::function<void(const std::string& line)> listener);
// The sounds' lines are many, so they are written only when asked for.
void SetSoundTrace(bool on);
bool SoundTraceOn();

} // namespace Core
