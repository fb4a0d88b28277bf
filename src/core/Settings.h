#pragma once

#include <string>

namespace Core {

// Installation settings from "settings.ini", read by line position once at start-up.
struct Settings {
    std::string workingFolder;           // line 1, only when its key is "path"
    bool reserved = false;               // line 2
    bool useScreensaver = false;         // line 3
    std::string screensaverFile;         // line 4
    bool useExternalScreensaver = false; // line 5
    bool countSplashes = false;          // line 6 had a value
    bool pngTextures = false;            // line 7
    bool parentFolderJpegPairs = true;   // line 8
    bool firstLaunchTool = false;        // line 9
    bool logInInstallFolder = false;     // line 10
    bool truncateLog = true;             // line 11
    int playerFileVersion = 1;           // line 12
    std::string windowTitle = "Zephyra"; // line 13
    bool extendedNameLetters = false;    // line 14

    int numOfSplashes = 0; // counted from the splash files when line 6 has a value
};

// Parses the file's text; lines end at a line feed, a CR before it is not part of the value.
Settings ParseSettings(const std::string& text);

// Reads "settings.ini" from the given path; a missing file leaves every default.
Settings LoadSettings(const std::string& path);

// 2 when both splash pictures exist, 1 when one does, else 0.
int CountSplashes(bool splash1Exists, bool splash2Exists);

} // namespace Core
