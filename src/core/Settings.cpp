/*
 * Turns the text of the settings file into a Settings object, starting from the defaults and
 * replacing only what a readable line gives. LoadSettings fetches the text and hands it to
 * ParseSettings, which splits it, passes over lines that LineDamage objects to and takes the
 * values of the others from ParseLine. Complaints gather in problems while parsing goes on, so a
 * bad line costs only its own setting.
 */
#include "core/Settings.h"

#include "core/Log.h"
#include "core/Path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace Core {

namespace {

const char* const kKeyCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789";

// The value stays unset when there is no equals sign or only blanks follow it, and ParseSettings
// then keeps the default.
struct Line {
    std::string key;
    std::optional<std::string> value;
};

// "path = Data Files" gives the key "path" and the value "Data Files". Whatever stands between the
// key and the equals sign is ignored, and blanks at the end of the line stay in the value.
Line ParseLine(const std::string& line) {
    Line result;
    std::string keyChars = kKeyCharacters;
    size_t keyStart = line.find_first_of(keyChars);
    if (keyStart == std::string::npos) {
        return result;
    }
    size_t keyEnd = line.find_first_not_of(keyChars, keyStart);
    result.key = line.substr(keyStart, keyEnd == std::string::npos ? std::string::npos : keyEnd - keyStart);
    if (keyEnd == std::string::npos) {
        return result;
    }
    size_t equals = line.find('=', keyEnd);
    if (equals == std::string::npos) {
        return result;
    }
    // Blanks and equals signs are skipped; a tab is the value's first character.
    size_t valueStart = line.find_first_not_of(" =", equals + 1);
    if (valueStart == std::string::npos) {
        return result;
    }
    result.value = line.substr(valueStart);
    return result;
}

// The match is exact: "True", "yes" or "1" with a blank after it read as false, even for a setting
// whose default is true.
bool ReadBool(const std::string& value) {
    return value == "true" || value == "1";
}

// A line as a message quotes it: cut short, control characters shown as "?".
std::string Quoted(const std::string& text) {
    std::string shown = Log::Excerpt(text, 40);
    for (char& c : shown) {
        // The cast matters where char is signed: bytes above 0x7F would be negative, and UTF-8
        // letters outside ASCII would turn into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return "\"" + shown + "\"";
}

// Why a line is damage rather than a setting; empty when it reads.
std::string LineDamage(const std::string& line) {
    if (line.size() > kLongestSettingsLine) {
        return "is " + std::to_string(line.size()) + " bytes long, more than a setting can be (" +
               std::to_string(kLongestSettingsLine) + ")";
    }
    for (char c : line) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            return "holds the control character " + std::to_string(unsigned(byte));
        }
    }
    return {};
}

} // namespace

Settings ParseSettings(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        // A CR left from a CR LF ending would count as a control character in LineDamage and cost
        // the line its setting.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }

    Settings s;
    // Blank lines keep their place in the count, so removing a line shifts every later setting.
    // Lines after the fourteenth are not looked at.
    for (size_t index = 0; index < lines.size() && index < 14; ++index) {
        const std::string damage = LineDamage(lines[index]);
        if (!damage.empty()) {
            s.problems.push_back("line " + std::to_string(index + 1) + " (" + Quoted(lines[index]) + ") " +
                                 damage + "; its setting keeps its default");
            continue;
        }
        Line parsed = ParseLine(lines[index]);
        if (!parsed.value) {
            continue;
        }
        const std::string& v = *parsed.value;
        switch (index + 1) {
        case 1:
            if (parsed.key == "path") {
                s.workingFolder = v;
            }
            break;
        case 2:
            s.reserved = ReadBool(v);
            break;
        case 3:
            s.useScreensaver = ReadBool(v);
            break;
        case 4:
            s.screensaverFile = v;
            break;
        case 5:
            s.useExternalScreensaver = ReadBool(v);
            break;
        case 6:
            s.countSplashes = true;
            break;
        case 7:
            s.pngTextures = ReadBool(v);
            break;
        case 8:
            s.parentFolderJpegPairs = ReadBool(v);
            break;
        case 9:
            s.firstLaunchTool = ReadBool(v);
            break;
        case 10:
            s.logInInstallFolder = ReadBool(v);
            break;
        case 11:
            s.truncateLog = ReadBool(v);
            break;
        case 12:
            // A leading number is enough, so "2b" gives 2; without one the field is left untouched
            // and the message shows the default.
            if (std::sscanf(v.c_str(), "%d", &s.playerFileVersion) != 1) {
                s.problems.push_back("line 12 (player-file version) " + Quoted(v) +
                                     " is no number; the version stays " +
                                     std::to_string(s.playerFileVersion));
            }
            break;
        case 13:
            s.windowTitle = v;
            break;
        case 14:
            s.extendedNameLetters = ReadBool(v);
            break;
        }
    }
    return s;
}

Settings LoadSettings(const std::string& path) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        Settings defaults;
        struct stat st;
        // Saved before stat, which may overwrite errno.
        const int why = errno;
        if (::stat(ResolvePath(path).c_str(), &st) == 0) {
            // A folder is named outright because ReadWholeFile reports it as EINVAL, whose text
            // would not say so.
            defaults.problems.push_back(
                "it cannot be read (" +
                (S_ISDIR(st.st_mode) ? std::string("it is a folder") : std::strerror(why)) +
                "); every setting keeps its default");
        }
        return defaults;
    }
    return ParseSettings(text);
}

int CountSplashes(bool splash1Exists, bool splash2Exists) {
    if (splash1Exists && splash2Exists) {
        return 2;
    }
    return (splash1Exists || splash2Exists) ? 1 : 0;
}

} // namespace Core
