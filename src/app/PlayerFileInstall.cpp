#include "app/PlayerFileInstall.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Path.h"
#include "core/Services.h"
#include "platform/FileSystem.h"

#include <sstream>

namespace App {

int PlayerFileVersion(const std::string& path) {
    pugi::xml_document doc;
    if (!Core::LoadDataFile(path, doc)) {
        return 0;
    }
    int version = 0;
    Core::ReadAttr(doc.document_element(), "version", version);
    return version;
}

PlayerFileInstall InstallPlayerFile(const std::string& playerFile, const std::string& defaultFile,
                                    int requiredVersion) {
    if (Core::FileExists(playerFile) && PlayerFileVersion(playerFile) >= requiredVersion) {
        return PlayerFileInstall::Kept;
    }
    pugi::xml_document defaults;
    std::string error;
    if (!Core::LoadDataFile(defaultFile, defaults, &error)) {
        Core::log().WriteError("Player file install error", error);
        return PlayerFileInstall::Failed;
    }
    std::ostringstream text;
    defaults.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    if (!Platform::WriteFileAtomically(playerFile, text.str(), &error)) {
        Core::log().WriteError("Player file install error", error);
        return PlayerFileInstall::Failed;
    }
    return PlayerFileInstall::Installed;
}

} // namespace App
