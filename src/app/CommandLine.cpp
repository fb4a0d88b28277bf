/*
 * Turns the argument list into settings in one pass from left to right, and holds the help text.
 * The first bad argument ends the pass with a message in error and a false result. Numbers are all
 * read the same strict way: the whole text must be a number within the option's range. Options
 * that exclude each other are compared only after the pass.
 */
#include "app/CommandLine.h"

#include "core/Error.h"

#include <cerrno>
#include <cstdlib>

namespace App {

const char* UsageText() {
    return "Usage: zephyra [options]\n"
           "Plays Zephyra, a match-3 puzzle game. An installed binary PREFIX/bin/zephyra runs in its\n"
           "game folder PREFIX/share/zephyra/game wherever it is started; a binary without one runs\n"
           "in the current folder. Player files and the log live in $XDG_DATA_HOME/Korvane/Zephyra.\n"
           "\n"
           "  --headless            no window or sound device: offscreen drawing, silent audio,\n"
           "                        message boxes go to the log and standard error\n"
           "  --fixed-dt SECONDS    every frame advances the game by exactly SECONDS\n"
           "  --frames N            close after N frames\n"
           "  --screenshot FILE.png write the last presented frame to FILE.png at exit\n"
           "  --input FILE          replay recorded mouse and key events from FILE\n"
           "  --seed N              deal the same chips every run (N from 0 to 4294967295)\n"
           "  --no-splash-delay     no 4-second splash picture, no publisher splash\n"
           "  --fps N               draw at most N frames a second (0: as fast as possible);\n"
           "                        without it a window follows the display's refresh (or 60)\n"
           "                        and a headless run is uncapped\n"
           "  --autoplay [SEED]     a bot plays the game through the mouse and keyboard, from a\n"
           "                        new player to the first level of the second voyage, and\n"
           "                        ends with status 4 when it meets a fault\n"
           "  --autoplay-countries N  the bot stops after the Nth country's artefact\n"
           "  --autoplay-report FILE  the bot's report as Markdown (also printed as text)\n"
           "  -h, --help            show this text\n"
           "  --version             show the version\n";
}

// Fields of options that do not appear keep the values the caller gave them, and a repeated option
// overwrites the earlier one. After a failure out may be partly filled.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. It is taken whatever it looks like: in "--input --headless" the
        // file name is "--headless".
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                return Core::Fail(error, "option " + a + " needs a value");
            }
            into = args[++i];
            return true;
        };
        std::string text;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--no-splash-delay") {
            out.noSplashDelay = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--fixed-dt") {
            if (!value(text)) {
                return false;
            }
            char* end = nullptr;
            // The conversion sets errno on a range error but does not clear it on success, so an
            // old value would make a good number fail.
            errno = 0;
            out.fixedDt = std::strtof(text.c_str(), &end);
            // Refuses in turn a value out of range, text without a number, trailing characters as
            // in "0.5s", and anything not above zero. Written as !(x > 0), the last test also
            // catches NaN, which x <= 0 would let through.
            if (errno || end == text.c_str() || *end || !(out.fixedDt > 0)) {
                return Core::Fail(error,
                                  "--fixed-dt needs a positive number of seconds, not \"" + text + "\"");
            }
        } else if (a == "--frames") {
            if (!value(text)) {
                return false;
            }
            char* end = nullptr;
            errno = 0;
            out.frames = std::strtol(text.c_str(), &end, 10);
            // Zero is allowed and makes the main loop draw nothing. Negative numbers are refused,
            // so "no limit" is had by leaving the option out.
            if (errno || end == text.c_str() || *end || out.frames < 0) {
                return Core::Fail(error, "--frames needs a whole number of frames, not \"" + text + "\"");
            }
        } else if (a == "--seed") {
            if (!value(text)) {
                return false;
            }
            char* end = nullptr;
            errno = 0;
            out.seed = std::strtol(text.c_str(), &end, 10);
            // The upper bound is the largest unsigned 32-bit value; reading it with strtol relies
            // on a long of 64 bits.
            if (errno || end == text.c_str() || *end || out.seed < 0 || out.seed > 0xFFFFFFFFL) {
                return Core::Fail(error,
                                  "--seed needs a whole number from 0 to 4294967295, not \"" + text + "\"");
            }
        } else if (a == "--fps") {
            if (!value(text)) {
                return false;
            }
            char* end = nullptr;
            errno = 0;
            out.fps = std::strtol(text.c_str(), &end, 10);
            // 0 is a real choice here, meaning no cap; following the display is had by leaving the
            // option out.
            if (errno || end == text.c_str() || *end || out.fps < 0 || out.fps > 1000) {
                return Core::Fail(error, "--fps needs a whole number from 0 to 1000, not \"" + text + "\"");
            }
        } else if (a == "--autoplay") {
            out.autoplay = true;
            // The seed is optional: only a number that follows is taken.
            if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') {
                text = args[++i];
                char* end = nullptr;
                errno = 0;
                out.autoplaySeed = std::strtol(text.c_str(), &end, 10);
                // The sign test still matters, because strtol skips leading blanks and " -5" gets
                // past the dash check.
                if (errno || end == text.c_str() || *end || out.autoplaySeed < 0 ||
                    out.autoplaySeed > 0xFFFFFFFFL) {
                    return Core::Fail(error, "--autoplay takes a whole number from 0 to 4294967295, not \"" +
                                                 text + "\"");
                }
            }
        } else if (a == "--autoplay-countries") {
            if (!value(text)) {
                return false;
            }
            char* end = nullptr;
            errno = 0;
            out.autoplayCountries = std::strtol(text.c_str(), &end, 10);
            if (errno || end == text.c_str() || *end || out.autoplayCountries < 1 ||
                out.autoplayCountries > 7) {
                return Core::Fail(error,
                                  "--autoplay-countries needs a number from 1 to 7, not \"" + text + "\"");
            }
        } else if (a == "--autoplay-report") {
            // File names are stored as given, without looking at the disk.
            if (!value(out.autoplayReport)) {
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) {
                return false;
            }
        } else if (a == "--input") {
            if (!value(out.input)) {
                return false;
            }
        } else {
            // Names are compared whole, so "--fps=60" and stray words end up here too.
            return Core::Fail(error, "unknown option " + a);
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (out.autoplay && !out.input.empty()) {
        return Core::Fail(error, "--autoplay and --input both give the game its input; choose one");
    }
    return true;
}

} // namespace App
