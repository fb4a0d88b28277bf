#pragma once

#include <string>
#include <vector>

namespace Platform {

// Starts a program with an argument vector (never through a shell). Returns the process
// id, or -1 when it could not be started.
int StartProgram(const std::string& program, const std::vector<std::string>& arguments);

// Waits without time limit for a started program to end.
void WaitForProgram(int pid);

} // namespace Platform
