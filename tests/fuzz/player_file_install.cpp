// Fuzz target: the player file as the start of the game meets it: checked against the
// required version, kept aside when it is damaged or old, replaced by the installation's
// default, and read by the player data.
#include "app/PlayerFileInstall.h"
#include "core/Path.h"
#include "game/state/GameInfo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A private folder on a memory file system where there is one, so syncing costs nothing.
const std::string& Folder() {
    static const std::string folder = [] {
        std::string base = std::filesystem::exists("/dev/shm")
                               ? "/dev/shm"
                               : std::filesystem::temp_directory_path().string();
        std::string path = base + "/zephyra-fuzz-install-" + std::to_string(::getpid());
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        std::FILE* defaults = std::fopen((path + "/default.xml").c_str(), "wb");
        std::fputs("<GameInfo version=\"3\"><Profiles/><ActivePlayer name=\"\"/></GameInfo>", defaults);
        std::fclose(defaults);
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string folder = Folder() + "/data";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string player = folder + "/GameInfo.xml";
    {
        std::FILE* file = std::fopen(player.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    App::PlayerFileCheck check = App::CheckPlayerFile(bytes, 3);
    App::PlayerFileInstallResult result = App::InstallPlayerFile(player, Folder() + "/default.xml", 3, 0);
    std::string now;
    Core::ReadWholeFile(player, now);
    if (check.usable) {
        // A usable file is never touched.
        if (result.status != App::PlayerFileInstall::Kept || now != bytes || !result.keptAs.empty()) {
            std::abort();
        }
    } else {
        // Anything else is kept, byte for byte, before the default replaces it.
        std::string kept;
        if (result.status != App::PlayerFileInstall::Installed || !Core::ReadWholeFile(result.keptAs, kept) ||
            kept != bytes || App::PlayerFileVersion(player) != 3 || result.notice.empty()) {
            std::abort();
        }
    }

    Game::GameInfo info;
    info.SetDataFolder(folder);
    info.LoadPlayerFileText(now);
    info.PlayerFileText();
    return 0;
}
