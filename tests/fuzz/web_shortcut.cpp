// Fuzz target: "website.url", the internet shortcut the logo opens. Whatever the bytes, either an
// address comes back that the desktop opener may be given, or a reason and no address.
#include "platform/WebLink.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string url, error;
    const bool ok = Platform::ParseInternetShortcut(bytes, "website.url", url, error);
    // The opener is only ever handed a plain web address, and a refusal always says why.
    if (ok != !url.empty() || ok == !error.empty() || (ok && !Platform::IsSafeWebAddress(url))) {
        std::abort();
    }
    return 0;
}
