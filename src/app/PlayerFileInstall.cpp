/*
 * Makes sure a usable player file is in place, replacing a damaged or outdated one only after it
 * has been kept aside. InstallPlayerFile has CheckPlayerFile judge the existing bytes and returns
 * at once when they are good. Otherwise it loads the default copy, keeps the old file aside and
 * writes the new one, in that order. The result starts out as Failed, so each early return after a
 * problem reports failure without setting anything.
 */
#include "app/PlayerFileInstall.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Path.h"
#include "core/Services.h"
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

namespace App {

// There are three outcomes: usable, damaged (empty or not parseable), or neither flag set, which
// means the file parses but is too old. The caller picks the kept file's suffix and the wording of
// its messages from that difference.
PlayerFileCheck CheckPlayerFile(const std::string& bytes, int requiredVersion) {
    PlayerFileCheck check;
    if (bytes.empty()) {
        check.damaged = true;
        check.problem = "it is empty";
        return check;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        check.damaged = true;
        check.problem = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return check;
    }
    Core::ReadAttr(doc.document_element(), "version", check.version);
    // With 3 required, a file of version 2 is refused and one of version 5 is accepted. A root
    // without a version counts as 0, so it is treated as old, not as damaged.
    if (check.version < requiredVersion) {
        check.problem = "it has version " + std::to_string(check.version) + ", this game needs " +
                        std::to_string(requiredVersion);
        return check;
    }
    check.usable = true;
    return check;
}

int PlayerFileVersion(const std::string& path) {
    pugi::xml_document doc;
    if (!Core::LoadDataFile(path, doc)) {
        return 0;
    }
    int version = 0;
    Core::ReadAttr(doc.document_element(), "version", version);
    return version;
}

PlayerFileInstallResult InstallPlayerFile(const std::string& playerFile, const std::string& defaultFile,
                                          int requiredVersion, std::time_t when) {
    PlayerFileInstallResult result;
    const std::string resolved = Core::ResolvePath(playerFile);
    struct stat st;
    // lstat does not follow links, so a symbolic link whose target is gone still counts as an
    // existing file. It then fails to read and takes the damaged path instead of being overwritten
    // as if nothing were there.
    const bool exists = ::lstat(resolved.c_str(), &st) == 0;
    PlayerFileCheck check;
    if (exists) {
        std::string bytes;
        if (Core::ReadWholeFile(resolved, bytes)) {
            check = CheckPlayerFile(bytes, requiredVersion);
        } else {
            check.damaged = true;
            // errno belongs to the failed read, so no other library call should be put between the
            // two.
            check.problem = std::string("it cannot be read: ") + std::strerror(errno);
        }
        if (check.usable) {
            result.status = PlayerFileInstall::Kept;
            return result;
        }
    }

    pugi::xml_document defaults;
    std::string error;
    // The default is loaded before the old file is touched: if it is missing or broken, the
    // function returns with the old file still in place.
    if (!Core::LoadDataFile(defaultFile, defaults, &error)) {
        Core::log().WriteError("Player file install error",
                               error + (exists ? "; " + resolved + " is left as it is" : std::string()));
        return result;
    }
    // On a first start this block is skipped, so keptAs and notice stay empty and the player is
    // told nothing.
    if (exists) {
        // The player's progress is never thrown away: the old file stays beside the new one.
        if (!Platform::KeepAside(resolved, check.damaged ? "damaged" : "old", when, &result.keptAs, &error)) {
            Core::log().WriteError("Player file install error",
                                   resolved + " (" + check.problem + ") is not replaced: " + error);
            return result;
        }
        if (check.damaged) {
            Core::log().WriteError("Player file damaged", resolved + " cannot be read (" + check.problem +
                                                              "); it is kept as " + result.keptAs +
                                                              " and a new player file is installed");
            result.notice = "The player file " + resolved + " could not be read (" + check.problem +
                            ").\nIt has been kept as " + result.keptAs +
                            ", and the game starts with a new player file.";
        } else {
            Core::log().WriteError("Player file replaced", resolved + ": " + check.problem +
                                                               "; it is kept as " + result.keptAs +
                                                               " and a new player file is installed");
            result.notice = "The player file " + resolved + " was made for an older version of the game (" +
                            check.problem + ").\nIt has been kept as " + result.keptAs +
                            ", and the game starts with a new player file.";
        }
    }
    std::ostringstream text;
    // The parsed default is written out anew, not copied byte for byte, so the installed file is
    // tab-indented UTF-8 whatever the layout of the default.
    defaults.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    if (!Platform::WriteFileAtomically(resolved, text.str(), &error)) {
        Core::log().WriteError("Player file install error", error);
        return result;
    }
    result.status = PlayerFileInstall::Installed;
    return result;
}

} // namespace App
