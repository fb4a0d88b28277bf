/*
 * Holds one unowned pointer to the current hook, so a hook must be cleared before it is destroyed.
 */
#include "gui/FrameHook.h"

namespace Gui {

namespace {
FrameHook* g_hook = nullptr;
}

void SetFrameHook(FrameHook* hook) {
    g_hook = hook;
}

void ClearFrameHook(FrameHook* hook) {
    if (g_hook == hook) {
        g_hook = nullptr;
    }
}

FrameHook* CurrentFrameHook() {
    return g_hook;
}

} // namespace Gui
