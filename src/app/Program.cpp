#include "app/Program.h"

#include "app/CrashReport.h"
#include "app/DataFolder.h"
#include "app/Log.h"
#include "app/PlayerFileInstall.h"
#include "app/Services.h"
#include "app/Settings.h"
#include "game/state/GameInfo.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/SingleInstance.h"

#include <climits>
#include <iostream>
#include <unistd.h>

namespace Core {

namespace {

bool gScreensaverRequested = false;

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

void RunFirstLaunchTool(const std::string& dataFolder) {
    std::string marker = dataFolder + "/launch.dat";
    if (Platform::FileExists(marker)) {
        return;
    }
    int pid = Platform::StartProgram("./resourcer", {"-u"});
    Platform::WaitForProgram(pid);
    if (std::FILE* file = std::fopen(marker.c_str(), "w")) {
        std::fclose(file);
    }
}

void OpenScreensaver(const Settings& s) {
    std::string target =
        s.useExternalScreensaver ? s.screensaverFile : CurrentFolder() + "/" + s.screensaverFile;
    Platform::StartProgram("xdg-open", {target});
}

} // namespace

void NeedGetScreensaver() {
    gScreensaverRequested = true;
}
bool ScreensaverRequested() {
    return gScreensaverRequested;
}

int RunProgram(const CommandLine& options) {
    (void)options;

    // 1. Single instance: the lock lives in the per-user folder, so that folder comes first.
    std::string dataFolder = DataFolderPath();
    PrepareDataFolder(dataFolder);
    Platform::SingleInstance instance;
    if (!instance.Acquire(dataFolder + "/instance.lock")) {
        return 0;
    }

    // 2. Fatal faults are reported in the log instead of ending silently.
    InstallCrashReport();

    // 3. Settings; a "path" first line moves us before any other file is opened.
    Settings settings = LoadSettings("settings.ini");
    if (!settings.workingFolder.empty()) {
        if (::chdir(Platform::ResolvePath(settings.workingFolder).c_str()) != 0) {
            std::cerr << "zephyra: cannot change to the folder " << settings.workingFolder << "\n";
        }
    }
    if (settings.countSplashes) {
        settings.numOfSplashes = CountSplashes(Platform::FileExists("../fsdata/splash1.jpg"),
                                               Platform::FileExists("../fsdata/splash2.jpg"));
    }
    services().settings = &settings;

    // 5. First-launch tool, once per machine.
    if (settings.firstLaunchTool) {
        RunFirstLaunchTool(dataFolder);
    }

    // 6. The log.
    Log log;
    log.Open(settings.logInInstallFolder ? "log.htm" : dataFolder + "/log.htm", settings.truncateLog);
    services().log = &log;
    SetCrashReportLog(log.Path());
    log.WriteBlack(std::string(55, '*'));
    log.Write("Application start!", "Magenta");

    // 7. The player file.
    InstallPlayerFile(dataFolder + "/GameInfo.xml", "GameInfo.xml", settings.playerFileVersion);

    // 8. Player data, owned here for the whole run.
    Game::GameInfo gameInfo;
    gameInfo.SetDataFolder(dataFolder);
    gameInfo.SetStartupValues(settings.numOfSplashes, settings.useExternalScreensaver,
                              settings.useScreensaver);
    services().gameInfo = &gameInfo;
    gameInfo.Load();

    // 9-12. The kernel.

    // Player data is saved first thing at shutdown.
    gameInfo.Save();
    services().gameInfo = nullptr;
    log.Write("Application shutdown!", "DarkBlue");

    // 13. The screensaver, when the game asked for it.
    if (gScreensaverRequested) {
        OpenScreensaver(settings);
    }

    // 14. The footer closes the log at a normal end.
    services().log = nullptr;
    services().settings = nullptr;
    SetCrashReportLog("");
    log.Close();
    return 0;
}

} // namespace Core
