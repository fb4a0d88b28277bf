/*
 * Reads the service pointers afresh on every call, so a replacement takes effect at once, with
 * local static fallbacks for null.
 */
#include "core/Services.h"

#include "core/Log.h"
#include "core/Settings.h"

namespace Core {

Services& services() {
    static Services instance;
    return instance;
}

Log& log() {
    static Log closedLog;
    Log* current = services().log;
    return current ? *current : closedLog;
}

const Settings& settings() {
    static const Settings defaults;
    const Settings* current = services().settings;
    return current ? *current : defaults;
}

} // namespace Core
