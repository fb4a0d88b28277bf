/*
 * Kills a process that is busy saving the player file and checks that what is left on disk still
 * loads. Each round forks a child that saves without pause, waits for its byte on a pipe, kills it
 * and loads the file in the parent. Score and tip count rise together, so a file mixed from two
 * saves shows up as a mismatch.
 */
#include "StateFixture.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using Game::GameInfo;
using StateTest::StateEnv;

namespace {

// In a child process: saves again and again with a growing score, and once `signalAfter`
// saves are done reports that through the pipe. Never returns; the parent kills it.
[[noreturn]] void SaveForever(const std::string& dataFolder, int signalAfter, int pipeOut) {
    Core::services().log = nullptr;
    GameInfo info;
    info.SetDataFolder(dataFolder);
    info.Load();
    // Rounds share one data folder, so Load brings back the last round's tips; kept, they would
    // outnumber a score that restarts at 1.
    info.ActiveProfile().shownTips.clear();
    for (int i = 1;; ++i) {
        info.SetScore(i);
        info.ActiveProfile().shownTips.insert("Tip" + std::to_string(i)); // the file grows every time
        if (!info.Save()) {
            ::_exit(3);
        }
        if (i == signalAfter) {
            char done = 1;
            if (::write(pipeOut, &done, 1) != 1) {
                ::_exit(4);
            }
        }
    }
}

} // namespace

TEST(PlayerFileSave, KilledWhileSavingLeavesAFileThatLoads) {
    StateEnv env;
    ASSERT_TRUE(env.info.AddNewPlayer("Ann"));
    ASSERT_TRUE(env.info.Save());

    for (int signalAfter : {1, 3, 10, 40}) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(env.data, signalAfter, fds[1]);
        }
        ::close(fds[1]);
        char done = 0;
        // Blocks until the byte arrives. The parent has closed its own write end, so a child that
        // exits early gives 0 here instead of a hang.
        ssize_t got = ::read(fds[0], &done, 1);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        ASSERT_EQ(got, 1) << "the child stopped before saving " << signalAfter << " times";
        ASSERT_TRUE(WIFSIGNALED(status));

        GameInfo loaded;
        loaded.SetDataFolder(env.data);
        ASSERT_TRUE(loaded.Load()) << "after " << signalAfter << " saves";
        ASSERT_TRUE(loaded.HasPlayer("Ann"));
        // The child goes on saving between its signal and the kill, so the score may be higher.
        EXPECT_GE(loaded.Profiles().at("Ann").score, signalAfter);
        EXPECT_EQ(loaded.Profiles().at("Ann").shownTips.size(), size_t(loaded.Profiles().at("Ann").score))
            << "the file is one whole save, not a mix";
    }
}
