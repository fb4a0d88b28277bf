#pragma once

#include "support/TestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A throw-away installation folder ("game"), the folder above it (for "../fsdata"), and a
// private per-user data folder, for running the real program headless.
// A number attribute of a Player element of a player file: the first player's, or the named
// player's; -1 when there is none.
int PlayerNumber(const std::string& playerFile, const std::string& attribute, const std::string& player = "");

// Start-script lines that show the empty screen of "blank.xml" (layer "Blank"), for start
// scripts that have nothing of their own to show.
inline constexpr const char* kBlankScreen =
    "GUI:LoadLayers(\"blank.xml\")\nScreen:pushLayer(GUI:getLayer(\"Blank\"))\n";

struct Installation {
    TempDir root;
    std::string game = root / "game";
    std::string home = root / "home";
    std::string dataFolder = home + "/Korvane/Zephyra";
    std::vector<std::string> env{"XDG_DATA_HOME=" + home};

    // Starts with a default player file holding one player, "Default", who is active, and a
    // start script that shows an empty screen (kBlankScreen).
    Installation();

    RunResult Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) const;
    // The same, in the background (its standard output on a pipe).
    std::unique_ptr<RunningProgram> Start(const std::vector<std::string>& args,
                                          const std::vector<std::string>& extraEnv = {}) const;
    // The usual headless run: no splash wait, fixed steps, `frames` frames.
    RunResult RunHeadless(int frames, const std::vector<std::string>& extraArgs = {},
                          const std::vector<std::string>& extraEnv = {}) const;
    // Copies the whole built game; `playerFile` replaces its default player file when given.
    void CopyWholeGame(const std::string& playerFile = "") const;
    // Copies the generated fonts, pictures, resource files and sounds of the built game.
    void CopyGeneratedContent() const;
    // The generated content, the given levels and a one-country map of the named levels, and a
    // start script that shows nothing but a play field ("pole1" of layer "Play") and sends it
    // `firstCommand` and then "Start".
    void PrepareFieldOnly(const std::string& levelFile, const std::vector<std::string>& levels,
                          const std::string& firstCommand) const;
    std::string Log() const { return ReadFile(dataFolder + "/log.htm"); }
    std::string PlayerFile() const { return ReadFile(dataFolder + "/GameInfo.xml"); }
};

} // namespace TestSupport
