// Fuzz target: "settings.ini", read by line position.
#include "core/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Core::Settings settings = Core::ParseSettings(text);
    // Reading is a pure function of the text, and a value never holds a line break.
    Core::Settings again = Core::ParseSettings(text);
    if (again.playerFileVersion != settings.playerFileVersion || again.windowTitle != settings.windowTitle ||
        settings.windowTitle.find('\n') != std::string::npos ||
        settings.workingFolder.find('\n') != std::string::npos) {
        std::abort();
    }
    Core::CountSplashes(settings.countSplashes, settings.useScreensaver);
    return 0;
}
