// The kernel's free functions for scripts: display mode, cursor, splash, closing, screensaver.
// They find the kernel at call time and do nothing while there is none.

#include "app/Application.h"
#include "app/Program.h"
#include "app/Services.h"
#include "script/Binding.h"
#include "script/ScriptInterface.h"

namespace Core::Script {

namespace {

template <class F> void WithKernel(F f) {
    if (Application* kernel = services().kernel) {
        f(*kernel);
    }
}

void SetFullscreenModeFn() {
    WithKernel([](Application& k) { k.SetFullscreenMode(); });
}
void SetWindowedModeFn() {
    WithKernel([](Application& k) { k.SetWindowedMode(); });
}
void SetCustomCursorFn(bool on) {
    WithKernel([on](Application& k) { k.SetCustomCursor(on); });
}
void CloseApplicationFn() {
    WithKernel([](Application& k) { k.CloseApplication(); });
}
void ShowWindowIfNoSplashesFn() {
    WithKernel([](Application& k) { k.ShowWindowIfNoSplashes(); });
}
void ResetSplashFn() {
    WithKernel([](Application& k) { k.ResetSplash(); });
}
void NeedGetScreensaverFn() {
    NeedGetScreensaver();
}

} // namespace

void BindKernel(lua_State* L) {
    Function(L, "SetFullscreenMode", {Fn<&SetFullscreenModeFn>()});
    Function(L, "SetWindowedMode", {Fn<&SetWindowedModeFn>()});
    Function(L, "SetCustomCursor", {Fn<&SetCustomCursorFn>()});
    Function(L, "CloseApplication", {Fn<&CloseApplicationFn>()});
    Function(L, "ShowWindowIfNoSplashes", {Fn<&ShowWindowIfNoSplashesFn>()});
    Function(L, "ResetSplash", {Fn<&ResetSplashFn>()});
    Function(L, "NeedGetScreensaver", {Fn<&NeedGetScreensaverFn>()});
}

} // namespace Core::Script
