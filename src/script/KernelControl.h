#pragma once

namespace Script {

// The kernel's operations that scripts may call: display mode, cursor, splash, closing and
// the screensaver request. The program's kernel implements it and installs itself in the
// services; without one the script functions do nothing.
class KernelControl {
public:
    virtual ~KernelControl() = default;
    virtual void SetFullscreenMode() = 0;
    virtual void SetWindowedMode() = 0;
    virtual void SetCustomCursor(bool on) = 0;
    virtual void CloseApplication() = 0;
    virtual int ShowWindowIfNoSplashes() = 0;
    virtual void ResetSplash() = 0;
    virtual void RequestScreensaver() = 0;
};

} // namespace Script
