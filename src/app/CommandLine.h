#pragma once

#include <string>
#include <vector>

namespace App {

// The Linux program's own options; without any of them it behaves as the game always does.
struct CommandLine {
    bool headless = false;
    float fixedDt = 0;          // > 0: every frame advances the game by exactly this
    long frames = -1;           // >= 0: close after this many frames
    std::string screenshot;     // write the last presented frame here at exit
    std::string input;          // replay recorded input events from this file
    bool noSplashDelay = false; // skip the minimum splash time
    long seed = -1;             // >= 0: the random generator always starts from this
    long fps = -1;              // >= 0: frame cap (0 uncapped); -1: the display's pace
    bool autoplay = false;      // the player bot plays the game
    long autoplaySeed = 1;      // the bot's own choices
    long autoplayCountries = 0; // > 0: the bot stops once this many countries are completed
    std::string autoplayReport; // the bot's report (Markdown) goes here
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad option returns false and says why in `error`.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string* error);

const char* UsageText();

} // namespace App
