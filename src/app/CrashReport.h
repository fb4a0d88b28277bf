#pragma once

#include <cstdint>
#include <string>

namespace App {

// Catches fatal processor faults (bad memory access, bus error, division by zero, illegal
// instruction, stack overflow), aborts (failed checks, the C library finding its heap broken)
// and C++ exceptions that nothing catches (std::bad_alloc when memory runs out), writes their
// description as the log's last records and ends the process at once, without the log's
// footer.
void InstallCrashReport();
// Names the log the report writes to; until then a crash writes nothing.
void SetCrashReportLog(const std::string& logPath);

// Windows-style fault codes the report writes.
constexpr uint32_t kAccessViolation = 0xC0000005u;
constexpr uint32_t kInPageError = 0xC0000006u;
constexpr uint32_t kIllegalInstruction = 0xC000001Du;
constexpr uint32_t kIntegerDivideByZero = 0xC0000094u;
constexpr uint32_t kFloatingPointFault = 0xC0000090u;
constexpr uint32_t kStackOverflow = 0xC00000FDu;

constexpr uint32_t kFatalAppExit = 0x40000015u; // abort()
constexpr uint32_t kCppException = 0xE06D7363u; // an uncaught C++ exception

const char* CrashMessage(uint32_t code);

// A "FATAL ERROR" record with the message, written with async-signal-safe calls only (for
// signal handlers); nothing before SetCrashReportLog.
void WriteFatalRecord(const char* message);

// Exit status of a process ended by the report.
constexpr int kCrashExitStatus = 3;

} // namespace App
