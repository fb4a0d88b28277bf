#pragma once

#include <string>
#include <vector>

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

    // What was wrong with the file, one sentence each, for the log once it is open (the
    // settings decide where the log goes, so they are read before it).
    std::vector<std::string> problems;
};

// A value longer than this is no setting but damage (a path, a title: nothing needs more).
constexpr size_t kLongestSettingsLine = 4096;

// Parses the file's text; lines end at a line feed, a CR before it is not part of the value.
// A line that is too long or holds control characters, and a version that is no number, keep
// their defaults and are noted in `problems`.
Settings ParseSettings(const std::string& text);

// Reads "settings.ini" from the given path; a missing file leaves every default, one that is
// there but cannot be read does too and is noted in `problems`.
Settings LoadSettings(const std::string& path);

// 2 when both splash pictures exist, 1 when one does, else 0.
int CountSplashes(bool splash1Exists, bool splash2Exists);

} // namespace Core
