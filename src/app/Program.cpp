#include "app/Program.h"

#include "app/Application.h"
#include "app/AutoplayRun.h"
#include "app/CrashReport.h"
#include "app/DataFolder.h"
#include "app/PlayerFileInstall.h"
#include "app/StopSignals.h"
#include "app/Subsystems.h"
#include "core/Log.h"
#include "core/MessageBox.h"
#include "core/Path.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "game/state/GameInfo.h"
#include "platform/FileSystem.h"
#include "platform/InstallLayout.h"
#include "platform/Process.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"
#include "render/opengl/GLDisplay.h"
#include "script/ScriptBudget.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace App {

namespace {

bool gScreensaverRequested = false;

// Tells the player about a start that cannot go on, before the window system is set up: a
// message box unless headless, and a line on standard error.
void TellAtStart(const std::string& text, bool headless) {
    std::cerr << "zephyra: " << text << "\n";
    if (!headless) {
        Platform::Window::ShowErrorBox("Zephyra", text);
    }
}

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

void RunFirstLaunchTool(const std::string& dataFolder) {
    std::string marker = dataFolder + "/launch.dat";
    if (Core::FileExists(marker)) {
        return;
    }
    int pid = Platform::StartProgram("./resourcer", {"-u"});
    Platform::WaitForProgram(pid);
    if (std::FILE* file = std::fopen(marker.c_str(), "w")) {
        std::fclose(file);
    }
}

void OpenScreensaver(const Core::Settings& s) {
    std::string target =
        s.useExternalScreensaver ? s.screensaverFile : CurrentFolder() + "/" + s.screensaverFile;
    Platform::StartProgram("xdg-open", {target});
}

// A start that cannot go on once the log is open: the reason goes to the log, as one line to
// standard error, and into a message box where there is a display to show one on.
void TellCannotStart(const std::string& text, const std::string& caption, bool box) {
    Core::log().WriteError(caption, text);
    std::cerr << "zephyra: " << text << "\n";
    if (box) {
        Platform::Window::ShowErrorBox(caption, text);
    }
}

// The window system and a usable OpenGL context; message boxes go through the window
// system from here on unless the run is headless. On failure `told` is what the player
// reads, under `caption`.
bool CheckGraphics(bool headless, std::string& told, std::string& caption) {
    caption = "Display";
    std::string error;
    if (!Platform::Window::StartVideo(headless, &error)) {
        Core::log().WriteError("Video", error);
        told = "There is no display to show the game on (" + error +
               "). Start Zephyra in a desktop session, or with --headless.";
        return false;
    }
    // Without a display the window system falls back to drawing nowhere: a game nobody sees.
    if (!headless && !Platform::Window::HasDisplay()) {
        told = "There is no display to show the game on: DISPLAY and WAYLAND_DISPLAY name none that can "
               "be opened. Start Zephyra in a desktop session, or with --headless.";
        return false;
    }
    if (!headless) {
        Platform::Window::InstallMessageBoxes();
    }
    if (!Platform::Window::WithProbeContext(Render::GLDisplay::CurrentContextIsUsable, &error)) {
        Core::log().WriteError("OpenGL", error);
        told = "Required OpenGL 2.1 or later";
        caption = "OpenGL Version:";
        return false;
    }
    return true;
}

// Files named on the command line belong to the folder the player started the game in, even
// after the game moves to its installation folder.
std::string FromStartFolder(const std::string& startFolder, const std::string& path) {
    if (path.empty() || path[0] == '/' || startFolder.empty()) {
        return path;
    }
    return startFolder + "/" + path;
}

} // namespace

void NeedGetScreensaver() {
    gScreensaverRequested = true;
}
bool ScreensaverRequested() {
    return gScreensaverRequested;
}

int RunProgram(const CommandLine& options) {
    const std::string startFolder = CurrentFolder();

    // 1. Single instance: the lock lives in the per-user folder, so that folder comes first.
    // A second copy asks the first to come to the front and ends. Without a folder, or
    // without any lock, the game does not start: two copies would overwrite each other's saves.
    std::string dataFolder = DataFolderPath();
    if (dataFolder.empty()) {
        TellAtStart("There is no folder for the players' data: neither XDG_DATA_HOME nor HOME names one, "
                    "and the account has no home folder. Set HOME and start the game again.",
                    options.headless);
        return 1;
    }
    std::string folderProblem;
    const bool folderWritable = PrepareDataFolder(dataFolder, &folderProblem);
    std::string lockPath = dataFolder + "/instance.lock";
    std::string lockError;
    Platform::SingleInstance instance;
    Platform::SingleInstance::Lock lock = instance.Acquire(lockPath, &lockError);
    if (lock == Platform::SingleInstance::Lock::Failed && !FallbackLockPath(dataFolder).empty()) {
        lockPath = FallbackLockPath(dataFolder);
        std::string fallbackError;
        lock = instance.Acquire(lockPath, &fallbackError);
        lockError += "; " + fallbackError;
    }
    if (lock == Platform::SingleInstance::Lock::HeldByAnother) {
        Platform::SingleInstance::AskToRaise(lockPath);
        return 0;
    }
    if (lock == Platform::SingleInstance::Lock::Failed) {
        TellAtStart("Zephyra cannot make sure that only one copy of it runs (" + lockError +
                        "), so it does not start.",
                    options.headless);
        return 1;
    }
    instance.Listen();
    if (options.headless) {
        setenv("ALSOFT_DRIVERS", "null", 1);
    }

    if (options.seed >= 0) {
        Core::SetFixedSeed(true, uint32_t(options.seed));
    }

    // 2. Fatal faults are reported in the log instead of ending silently; a request to end
    // by signal ends the game as a window close does.
    InstallCrashReport();
    InstallStopSignals();

    // 3. An installed binary runs in its installation folder wherever it was started from; a
    // build-tree binary runs in the current folder. Settings come from there, and a "path"
    // first line moves us again before any other file is opened.
    std::string installedGame = Platform::InstalledGameFolder(Platform::ProgramFolder());
    if (!installedGame.empty() && ::chdir(installedGame.c_str()) != 0) {
        std::cerr << "zephyra: cannot change to the folder " << installedGame << "\n";
    }
    Core::Settings settings = Core::LoadSettings("settings.ini");
    if (!settings.workingFolder.empty()) {
        if (::chdir(Core::ResolvePath(settings.workingFolder).c_str()) != 0) {
            std::cerr << "zephyra: cannot change to the folder " << Core::Log::Excerpt(settings.workingFolder)
                      << "\n";
        }
    }
    if (settings.countSplashes) {
        settings.numOfSplashes = Core::CountSplashes(Core::FileExists("../fsdata/splash1.jpg"),
                                                     Core::FileExists("../fsdata/splash2.jpg"));
    }
    Core::services().settings = &settings;

    // 4. First-launch tool, once per machine.
    if (settings.firstLaunchTool) {
        RunFirstLaunchTool(dataFolder);
    }

    // 5. The log, where it can be written: the place the settings name, else the other one
    // (the installation folder or the data folder), else standard error.
    Core::Log log;
    const std::string dataLog = dataFolder + "/log.htm";
    const std::string preferredLog = settings.logInInstallFolder ? "log.htm" : dataLog;
    const std::string otherLog = settings.logInInstallFolder ? dataLog : "log.htm";
    if (Platform::CanAppendTo(preferredLog)) {
        log.Open(preferredLog, settings.truncateLog);
    } else if (Platform::CanAppendTo(otherLog)) {
        log.Open(otherLog, settings.truncateLog);
    } else {
        log.OpenStandardError();
    }
    Core::services().log = &log;
    SetCrashReportLog(log.Path().empty() ? "/dev/stderr" : log.Path());
    log.WriteBlack(std::string(55, '*'));
    log.Write("Application start!", "Magenta");
    if (log.Path() != preferredLog) {
        log.WriteError("Log", "cannot write " + preferredLog + "; the log is written to " +
                                  (log.Path().empty() ? std::string("standard error") : log.Path()) +
                                  " instead");
    }
    if (!folderWritable) {
        log.WriteError("Data folder", folderProblem + "; the players' progress cannot be saved in this run");
    }
    for (const std::string& problem : settings.problems) {
        log.WriteError("Settings file", "settings.ini: " + problem);
    }

    // 6. The player file.
    PlayerFileInstallResult install =
        InstallPlayerFile(dataFolder + "/GameInfo.xml", "GameInfo.xml", settings.playerFileVersion);

    // 7. Player data, owned here for the whole run.
    Game::GameInfo gameInfo;
    gameInfo.SetDataFolder(dataFolder);
    // Without the splash delay (test and replay runs) the publisher's splash screen is left out
    // as well, so a run reaches the menu in its first frames.
    gameInfo.SetStartupValues(options.noSplashDelay ? 0 : settings.numOfSplashes,
                              settings.useExternalScreensaver, settings.useScreensaver);
    Core::services().gameInfo = &gameInfo;
    gameInfo.Load();

    // 8. Graphics check, then the kernel runs until the window closes. What the player must
    // know about the start (a player file kept aside, a folder where nothing can be saved) is
    // told first, each once.
    std::string graphicsProblem, graphicsCaption;
    const bool graphics = CheckGraphics(options.headless, graphicsProblem, graphicsCaption);
    if (!install.notice.empty()) {
        Core::ShowMessageBox(install.notice, settings.windowTitle);
    }
    if (!folderWritable) {
        gameInfo.WarnCannotSave(folderProblem);
    }
    int status = 0;
    if (!graphics) {
        TellCannotStart(graphicsProblem, graphicsCaption,
                        !options.headless && Platform::Window::HasDisplay());
        status = kExitCannotStart;
    } else {
        KernelOptions kernelOptions;
        kernelOptions.fullScreen = gameInfo.Fullscreen();
        kernelOptions.customCursor = gameInfo.CustomCursor();
        kernelOptions.splashCount = settings.numOfSplashes;
        kernelOptions.windowTitle = settings.windowTitle;
        kernelOptions.fixedDt = options.fixedDt;
        kernelOptions.frames = options.frames;
        kernelOptions.screenshot = FromStartFolder(startFolder, options.screenshot);
        kernelOptions.input = FromStartFolder(startFolder, options.input);
        kernelOptions.noSplashDelay = options.noSplashDelay;
        // A window keeps to the display's pace; a headless run (the tests) stays uncapped.
        kernelOptions.fps = options.fps >= 0   ? int(options.fps)
                            : options.headless ? 0
                                               : KernelOptions::kAutoFps;
        // ZEPHYRA_FRAME_STATS=N prints the run's frame figures at the end, the first N frames
        // left out (for the benchmark).
        if (const char* stats = std::getenv("ZEPHYRA_FRAME_STATS"); stats && *stats) {
            kernelOptions.frameStats = stdout;
            kernelOptions.frameStatsSkip = std::max(0L, std::strtol(stats, nullptr, 10));
        }
        const char* trace = std::getenv("ZEPHYRA_TRACE_INPUT");
        kernelOptions.traceInput = trace && *trace ? stdout : nullptr;
        const char* soundTrace = std::getenv("ZEPHYRA_TRACE_SOUND");
        kernelOptions.traceSound = soundTrace && *soundTrace;

        Application kernel(kernelOptions);
        kernel.SetSingleInstance(&instance);
        Subsystems subsystems(kernel, gameInfo);
        // ZEPHYRA_SCRIPT_CLOCK_STEP=SECONDS: the script budget's clock moves on by SECONDS at
        // each of its checks instead of keeping to real time (runs that must not depend on
        // the machine's speed).
        if (const char* step = std::getenv("ZEPHYRA_SCRIPT_CLOCK_STEP"); step && *step) {
            subsystems.SetScriptClock(std::make_unique<Script::ScriptBudget::SteppingClock>(std::atof(step)));
        }
        // The player bot gives the game its input and judges the run.
        std::unique_ptr<AutoplayRun> autoplay;
        if (options.autoplay) {
            Autoplay::PlayerOptions bot;
            bot.seed = uint32_t(options.autoplaySeed);
            bot.countries = int(options.autoplayCountries);
            autoplay = std::make_unique<AutoplayRun>(bot, kernel, log,
                                                     FromStartFolder(startFolder, options.autoplayReport));
        }
        std::string error;
        if (kernel.StartUp(&error)) {
            kernel.Run();
        } else {
            log.WriteError("Window", error);
            std::cerr << "zephyra: cannot open the window: " << error << "\n";
            status = kExitCannotStart;
        }
        kernel.Shutdown();
        if (autoplay) {
            const int verdict = autoplay->Finish();
            autoplay.reset();
            if (status == 0) {
                status = verdict;
            }
        }
        if (!subsystems.Failure().empty()) {
            std::cerr << "zephyra: " << subsystems.Failure() << "\n";
            if (!options.headless) {
                Platform::Window::ShowErrorBox(settings.windowTitle, subsystems.Failure());
            }
            status = kExitCannotStart;
        }
    }
    Core::services().gameInfo = nullptr;

    // 9. The screensaver, when the game asked for it.
    if (gScreensaverRequested) {
        OpenScreensaver(settings);
    }

    // 10. The footer closes the log at a normal end.
    Core::services().log = nullptr;
    Core::services().settings = nullptr;
    SetCrashReportLog("");
    log.Close();
    CancelStopGrace();
    return status;
}

} // namespace App
