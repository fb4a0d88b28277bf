#include "app/Program.h"

#include "app/Application.h"
#include "app/CrashReport.h"
#include "app/DataFolder.h"
#include "app/PlayerFileInstall.h"
#include "app/Subsystems.h"
#include "core/Log.h"
#include "core/MessageBox.h"
#include "core/Path.h"
#include "core/Random.h"
#include "core/Services.h"
#include "core/Settings.h"
#include "game/state/GameInfo.h"
#include "platform/InstallLayout.h"
#include "platform/Process.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"
#include "render/opengl/GLDisplay.h"

#include <climits>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace App {

namespace {

bool gScreensaverRequested = false;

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

// The window system and a usable OpenGL context; message boxes go through the window
// system from here on unless the run is headless.
bool CheckGraphics(bool headless) {
    std::string error;
    if (!Platform::Window::StartVideo(headless, &error)) {
        Core::log().WriteError("Video", error);
        return false;
    }
    if (!headless) {
        Platform::Window::InstallMessageBoxes();
    }
    if (!Platform::Window::WithProbeContext(Render::GLDisplay::CurrentContextIsUsable, &error)) {
        Core::log().WriteError("OpenGL", error);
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
    // A second copy asks the first to come to the front and ends.
    std::string dataFolder = DataFolderPath();
    PrepareDataFolder(dataFolder);
    std::string lockPath = dataFolder + "/instance.lock";
    Platform::SingleInstance instance;
    if (!instance.Acquire(lockPath)) {
        Platform::SingleInstance::AskToRaise(lockPath);
        return 0;
    }
    instance.Listen();
    if (options.headless) {
        setenv("ALSOFT_DRIVERS", "null", 1);
    }

    if (options.seed >= 0) {
        Core::SetFixedSeed(true, uint32_t(options.seed));
    }

    // 2. Fatal faults are reported in the log instead of ending silently.
    InstallCrashReport();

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
            std::cerr << "zephyra: cannot change to the folder " << settings.workingFolder << "\n";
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

    // 5. The log.
    Core::Log log;
    log.Open(settings.logInInstallFolder ? "log.htm" : dataFolder + "/log.htm", settings.truncateLog);
    Core::services().log = &log;
    SetCrashReportLog(log.Path());
    log.WriteBlack(std::string(55, '*'));
    log.Write("Application start!", "Magenta");

    // 6. The player file.
    InstallPlayerFile(dataFolder + "/GameInfo.xml", "GameInfo.xml", settings.playerFileVersion);

    // 7. Player data, owned here for the whole run.
    Game::GameInfo gameInfo;
    gameInfo.SetDataFolder(dataFolder);
    gameInfo.SetStartupValues(settings.numOfSplashes, settings.useExternalScreensaver,
                              settings.useScreensaver);
    Core::services().gameInfo = &gameInfo;
    gameInfo.Load();

    // 8. Graphics check, then the kernel runs until the window closes.
    if (!CheckGraphics(options.headless)) {
        Core::ShowMessageBox("Required OpenGL 2.1 or later", "OpenGL Version:");
    } else {
        KernelOptions kernelOptions;
        kernelOptions.fullScreen = gameInfo.getFullscreen();
        kernelOptions.customCursor = gameInfo.getCustomCursor();
        kernelOptions.splashCount = settings.numOfSplashes;
        kernelOptions.windowTitle = settings.windowTitle;
        kernelOptions.fixedDt = options.fixedDt;
        kernelOptions.frames = options.frames;
        kernelOptions.screenshot = FromStartFolder(startFolder, options.screenshot);
        kernelOptions.input = FromStartFolder(startFolder, options.input);
        kernelOptions.noSplashDelay = options.noSplashDelay;
        const char* trace = std::getenv("ZEPHYRA_TRACE_INPUT");
        kernelOptions.traceInput = trace && *trace ? stdout : nullptr;

        Application kernel(kernelOptions);
        kernel.SetSingleInstance(&instance);
        Subsystems subsystems(kernel, gameInfo);
        std::string error;
        if (kernel.StartUp(&error)) {
            kernel.Run();
        } else {
            log.WriteError("Window", error);
            std::cerr << "zephyra: cannot open the window: " << error << "\n";
        }
        kernel.Shutdown();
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
    return 0;
}

} // namespace App
