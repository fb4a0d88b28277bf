/*
 * Forks a child that sends itself SIGTERM and then SIGINT, and checks from the parent the child's
 * exit status and the last record in its log.
 */
#include "app/StopSignals.h"

#include "app/CrashReport.h"
#include "core/Log.h"
#include "support/TestSupport.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

// The first request to end only marks it; a second one, while the game has not yet ended,
// ends the process at once with a record.
TEST(StopSignals, TheFirstRequestIsMarkedASecondEndsAtOnceWithARecord) {
    TestSupport::TempDir dir;
    const std::string path = dir / "log.htm";
    pid_t pid = ::fork();
    // The second signal ends the process, so it must not hit the test runner. The child leaves
    // through _exit, since returning would carry on the test run in a second process.
    if (pid == 0) {
        Core::Log log;
        log.Open(path, true);
        App::InstallCrashReport();
        App::SetCrashReportLog(path);
        App::InstallStopSignals();
        if (App::StopSignal() != 0) {
            ::_exit(10);
        }
        ::raise(SIGTERM);
        if (App::StopSignal() != SIGTERM) {
            ::_exit(11);
        }
        log.WriteBlack("still running");
        ::raise(SIGINT);
        ::_exit(12);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // 128 plus the signal number, 130 for SIGINT; a status of 10, 11 or 12 tells which step in the
    // child went wrong.
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
    const std::string log = TestSupport::ReadFile(path);
    const std::string record =
        "<B><Font Size = 1 Color = Red Face = Verdana>FATAL ERROR : </B></Font>"
        "<Font Size = 1 Color = Black Face = Verdana>SIGINT came again before the game "
        "could end: it ends at once, without saving</Font><BR>";
    ASSERT_GE(log.size(), record.size());
    EXPECT_EQ(log.substr(log.size() - record.size()), record) << log;
    EXPECT_NE(log.find("still running"), std::string::npos);
}
