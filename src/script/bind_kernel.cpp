// The kernel's free functions for scripts: display mode, cursor, splash, closing, screensaver.
// They find the kernel at call time and do nothing while there is none.

#include "core/Services.h"
#include "script/Binding.h"
#include "script/KernelControl.h"
#include "script/ScriptInterface.h"

namespace Script {

namespace {

// Lets scripts steer the application through free functions, each of which looks up the kernel
// service and forwards one call to it. The lookup is shared here, so registration can come before
// the kernel exists. These functions are separate from the script global "kernel", which is a
// ControllerManager and not a KernelControl.
template <class F> void WithKernel(F f) {
    if (KernelControl* kernel = Core::services().kernel) {
        f(*kernel);
    }
}

void SetFullscreenModeFn() {
    WithKernel([](KernelControl& k) { k.SetFullscreenMode(); });
}
void SetWindowedModeFn() {
    WithKernel([](KernelControl& k) { k.SetWindowedMode(); });
}
// The flag is captured by value, though the lambda runs before this function returns.
void SetCustomCursorFn(bool on) {
    WithKernel([on](KernelControl& k) { k.SetCustomCursor(on); });
}
void CloseApplicationFn() {
    WithKernel([](KernelControl& k) { k.CloseApplication(); });
}
void ShowWindowIfNoSplashesFn() {
    WithKernel([](KernelControl& k) { k.ShowWindowIfNoSplashes(); });
}
void ResetSplashFn() {
    WithKernel([](KernelControl& k) { k.ResetSplash(); });
}
// The script name differs from the method it reaches, RequestScreensaver.
void NeedGetScreensaverFn() {
    WithKernel([](KernelControl& k) { k.RequestScreensaver(); });
}

} // namespace

// The wrappers return nothing, so a script cannot tell a forwarded call from one dropped for want
// of a kernel.
void BindKernel(lua_State* L) {
    Function(L, "SetFullscreenMode", {Fn<&SetFullscreenModeFn>()});
    Function(L, "SetWindowedMode", {Fn<&SetWindowedModeFn>()});
    Function(L, "SetCustomCursor", {Fn<&SetCustomCursorFn>()});
    Function(L, "CloseApplication", {Fn<&CloseApplicationFn>()});
    Function(L, "ShowWindowIfNoSplashes", {Fn<&ShowWindowIfNoSplashesFn>()});
    Function(L, "ResetSplash", {Fn<&ResetSplashFn>()});
    Function(L, "NeedGetScreensaver", {Fn<&NeedGetScreensaverFn>()});
}

} // namespace Script
