#pragma once

namespace Gui {

// A widget advanced once per frame by the main loop itself, apart from the controllers (the
// logo link registers itself so that its fade follows the frame). One at a time: the last
// registration wins.
class FrameHook {
public:
    virtual ~FrameHook() = default;
    virtual void FrameUpdate(float dt) = 0;
};

void SetFrameHook(FrameHook* hook);
// Clears the slot only when it still holds `hook` (a later widget may have taken it).
void ClearFrameHook(FrameHook* hook);
FrameHook* CurrentFrameHook();

} // namespace Gui
