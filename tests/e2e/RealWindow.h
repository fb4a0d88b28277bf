#pragma once
// Driving the real game in a real window: an X server of our own, the game as a child
// process whose trace we read, and xdotool for the player's hands.
#include "support/TestSupport.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace E2E {

inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        std::string folder =
            folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

// A child process whose standard output we read.
struct Child {
    pid_t pid = -1;
    int out = -1;

    ~Child() { Stop(SIGTERM); }

    void Start(const std::vector<std::string>& args, const std::string& folder,
               const std::vector<std::string>& env, bool captureOutput) {
        int pipeFds[2] = {-1, -1};
        if (captureOutput && ::pipe(pipeFds) != 0) {
            return;
        }
        pid = ::fork();
        if (pid == 0) {
            if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
                ::_exit(126);
            }
            if (captureOutput) {
                ::dup2(pipeFds[1], 1);
                ::close(pipeFds[0]);
                ::close(pipeFds[1]);
            }
            for (const std::string& entry : env) {
                ::putenv(const_cast<char*>(entry.c_str()));
            }
            std::vector<char*> argv;
            for (const std::string& a : args) {
                argv.push_back(const_cast<char*>(a.c_str()));
            }
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        if (captureOutput) {
            ::close(pipeFds[1]);
            out = pipeFds[0];
        }
    }

    // Reads until `text` has appeared in the output; false at the end of the output.
    bool WaitFor(const std::string& text, std::string& seen) {
        char buffer[512];
        while (seen.find(text) == std::string::npos) {
            ssize_t n = ::read(out, buffer, sizeof buffer);
            if (n <= 0) {
                return false;
            }
            seen.append(buffer, size_t(n));
        }
        return true;
    }

    int Stop(int signal) {
        if (pid <= 0) {
            return -1;
        }
        pid_t child = pid;
        pid = -1;
        if (signal) {
            ::kill(child, signal);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (out >= 0) {
            ::close(out);
            out = -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
};

// An X server of our own, on the first free display number.
struct XServer {
    Child server;
    std::string display;

    bool Start() {
        int fds[2];
        if (::pipe(fds) != 0) {
            return false;
        }
        server.pid = ::fork();
        if (server.pid == 0) {
            ::close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                     "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(fds[0]);
        display = ":" + number;
        return !number.empty();
    }
    ~XServer() { server.Stop(SIGTERM); }
};

inline std::string RunXdotool(const std::string& display, const std::vector<std::string>& args) {
    Child tool;
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    tool.Start(argv, "", {"DISPLAY=" + display}, true);
    std::string output;
    tool.WaitFor("\x01never", output);
    tool.Stop(0);
    return output;
}

// The built game started in a window of `server`, from a copy of the installation in
// `root` with a splash picture beside it (so the window opens visible), its event trace read.
struct GameWindow {
    Child process;
    std::string window; // the X window id, in decimal
    std::string seen;   // the trace read so far

    // False when the game did not reach its main loop or its window was not found.
    bool Start(const XServer& server, const TestSupport::TempDir& root,
               const std::vector<std::string>& extraArgs) {
        CopyGame(root);
        TestSupport::WriteFile(root / "fsdata/splash1.jpg", "");
        if (!Launch(server, root, extraArgs)) {
            return false;
        }
        window = RunXdotool(server.display, {"search", "--sync", "--onlyvisible", "--name", "^Zephyra$"});
        window = window.substr(0, window.find('\n'));
        return !window.empty();
    }

    static void CopyGame(const TestSupport::TempDir& root) {
        std::filesystem::copy(ZEPHYRA_GAME_DIR, root / "game", std::filesystem::copy_options::recursive);
    }
    // Starts the game copied into `root`; false when it did not reach its main loop.
    bool Launch(const XServer& server, const TestSupport::TempDir& root,
                const std::vector<std::string>& extraArgs) {
        std::vector<std::string> args{ZEPHYRA_BINARY, "--no-splash-delay"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        process.Start(args, root / "game",
                      {"DISPLAY=" + server.display, "XDG_DATA_HOME=" + (root / "home"),
                       "ZEPHYRA_TRACE_INPUT=1", "ALSOFT_DRIVERS=null", "SDL_AUDIODRIVER=dummy"},
                      true);
        // Events sent before the main loop runs could reach a window still being set up.
        return process.WaitFor("input ready\n", seen);
    }
    bool WaitFor(const std::string& text) { return process.WaitFor(text, seen); }
};

} // namespace E2E
