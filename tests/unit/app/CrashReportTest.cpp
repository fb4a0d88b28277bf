/*
 * Crashes child processes on purpose and checks what the crash report leaves in their log.
 * CrashChild forks, sets up a log and the report in the child, runs the fault there, and hands
 * back the log text and the wait status. ExpectCrashRecords then compares that text with the
 * records expected for the fault. A child is needed because the fault ends the process it runs in,
 * which would otherwise be the test program.
 */
#include "app/CrashReport.h"

#include "core/Log.h"
#include "support/TestSupport.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Volatile, so the compiler has to read the divisor at run time and cannot fold or drop the
// division.
volatile int gZero = 0;
// The pointer itself is volatile, not what it points to, so the compiler cannot assume that it is
// null.
int* volatile gNull = nullptr;

// The faults must reach the processor, not the undefined-behaviour checks of a sanitizer build.
__attribute__((no_sanitize("undefined"))) void DivideByZero() {
    gZero = 10 / gZero;
}
__attribute__((no_sanitize("undefined"))) void WriteThroughNull() {
    *gNull = 1;
}

void ThrowOutOfMemory() {
    throw std::bad_alloc();
}

// Recurses until the stack runs out; the bound only keeps the compiler from calling it infinite.
int Recurse(int depth) {
    // Four kilobytes a call use up the stack quickly; volatile keeps the array from being removed.
    volatile char pad[4096];
    pad[0] = char(depth);
    if (depth > (1 << 30)) {
        return 0;
    }
    // Adding pad[0] after the call returns keeps this from being a tail call, which could become a
    // loop that uses no more stack.
    return Recurse(depth + 1) + pad[0];
}

// Runs `fault` in a child that has a log and the crash report, and returns the log's text.
template <typename Fault> std::string CrashChild(Fault fault, int& status) {
    TestSupport::TempDir dir;
    std::string path = dir / "log.htm";
    pid_t pid = ::fork();
    if (pid == 0) {
        Core::Log log;
        log.Open(path, true);
        log.WriteBlack("before");
        App::InstallCrashReport();
        App::SetCrashReportLog(path);
        // The _exit below runs no destructors, so a fault that returns neither removes the folder
        // the parent has yet to read nor closes the log.
        fault();
        ::_exit(0);
    }
    ::waitpid(pid, &status, 0);
    // Read before dir goes out of scope and takes the log with it.
    return TestSupport::ReadFile(path);
}

std::string Tail(const std::string& message) {
    return "<B><Font Size = 1 Color = Red Face = Verdana>FATAL ERROR : </B></Font>"
           "<Font Size = 1 Color = Black Face = Verdana>" +
           message +
           "</Font><BR><Font Size = 1 Color = Black Face = Verdana>Exception information</Font><BR>";
}

// Checks the records from the message onward, whatever comes before them. The address can differ
// from run to run, so it is checked by its form; the rest must match exactly to the end of the
// log.
void ExpectCrashRecords(const std::string& log, const std::string& message, const std::string& code) {
    size_t error = log.find(Tail(message));
    ASSERT_NE(error, std::string::npos) << log;
    std::string rest = log.substr(error + Tail(message).size());
    const std::string addressPrefix = "<Font Size = 1 Color = Black Face = Verdana>Exception adress : ";
    // With position 0, rfind matches at the very start or not at all, so nothing may stand between
    // the message and the address.
    ASSERT_EQ(rest.rfind(addressPrefix, 0), 0u) << rest;
    size_t addressEnd = rest.find("</Font><BR>");
    std::string address = rest.substr(addressPrefix.size(), addressEnd - addressPrefix.size());
    EXPECT_GE(address.size(), 8u);
    EXPECT_EQ(address.find_first_not_of("0123456789ABCDEF"), std::string::npos) << address;
    EXPECT_EQ(rest.substr(addressEnd),
              "</Font><BR><Font Size = 1 Color = Black Face = Verdana>Exception flags : 0"
              "</Font><BR><Font Size = 1 Color = Black Face = Verdana>Exception code : " +
                  code + "</Font><BR>")
        << "the code is the last record and no footer follows";
}

} // namespace

TEST(CrashReport, DivideByZeroLeavesTheFourRecordsAndNoFooter) {
    int status = 0;
    std::string log = CrashChild(DivideByZero, status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), App::kCrashExitStatus);
    ExpectCrashRecords(log, "Divide by zero!", "3221225620");
}

TEST(CrashReport, NullPointerWriteIsAnAccessViolation) {
    int status = 0;
    std::string log = CrashChild(WriteThroughNull, status);
    ExpectCrashRecords(log, "Access violation!", "3221225477");
}

TEST(CrashReport, StackOverflowIsCaughtOnTheAlternateStack) {
    int status = 0;
    // Storing the result in the volatile gZero keeps the recursion from being dropped as unused.
    std::string log = CrashChild([] { gZero = Recurse(0); }, status);
    ASSERT_TRUE(WIFEXITED(status)) << "the handler must run even with the stack exhausted";
    ExpectCrashRecords(log, "Stack overflow!", "3221225725");
}

TEST(CrashReport, AnAbortIsRecorded) {
    int status = 0;
    std::string log = CrashChild([] { std::abort(); }, status);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the report, not by the signal";
    EXPECT_EQ(WEXITSTATUS(status), App::kCrashExitStatus);
    ExpectCrashRecords(log, "Abnormal program termination!", "1073741845");
}

TEST(CrashReport, AnUncaughtExceptionIsRecordedWithItsText) {
    int status = 0;
    // Nothing catches what leaves a noexcept function: std::terminate runs at once.
    std::string log = CrashChild([]() noexcept { ThrowOutOfMemory(); }, status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), App::kCrashExitStatus);
    // The exception text comes after the code record, so it is checked here and cut off before
    // ExpectCrashRecords, which wants the code last.
    const std::string text =
        "<Font Size = 1 Color = Black Face = Verdana>Exception text : std::bad_alloc</Font><BR>";
    // Checked first because the unsigned subtraction below would wrap round for a shorter log.
    ASSERT_GE(log.size(), text.size());
    EXPECT_EQ(log.substr(log.size() - text.size()), text) << log;
    ExpectCrashRecords(log.substr(0, log.size() - text.size()), "Unhandled exception!", "3765269347");
}

TEST(CrashReport, MessagesByCode) {
    EXPECT_STREQ(App::CrashMessage(App::kInPageError), "In page error!");
    EXPECT_STREQ(App::CrashMessage(App::kIllegalInstruction), "Unhandled exception!");
}
