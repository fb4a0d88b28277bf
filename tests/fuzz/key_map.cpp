// Fuzz target: "KeyMap.xml", the scripts bound to keys.
#include "app/KeyMap.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    App::KeyScripts keys;
    keys.LoadText(std::string(reinterpret_cast<const char*>(data), size));
    size_t total = 0;
    for (int code = -1; code <= App::KeyScripts::kCount; ++code) {
        total += keys.Script(code).size();
    }
    // Nothing outside the table is bound, and no key holds more than the file gave.
    if (!keys.Script(-1).empty() || !keys.Script(App::KeyScripts::kCount).empty() || total > size) {
        std::abort();
    }
    return 0;
}
