#pragma once

#include "render/Texture.h"

#include <memory>

namespace Gui {

// The three cursor images the engine draws itself, and which one is shown. Widgets under
// the pointer switch it during the frame; the kernel puts it back to normal each frame.
class CursorSet {
public:
    enum Image { kNormal, kActive, kPress };

    CursorSet();
    ~CursorSet();

    // Loads and uploads the three images; their pixel copies are dropped at once. An image
    // that cannot be loaded is logged, and the set is then incomplete.
    void Load();
    // All three images loaded: only then may the engine draw its own cursor.
    bool Complete() const { return complete_; }
    void Release();

    void SetNormalCursor();
    void SetActiveCursor(bool pressed);
    void SetPressedCursor();

    Image Current() const { return current_; }
    bool Hover() const { return hover_; }
    bool Pressed() const { return pressed_; }
    // The texture of an image; an empty one when it was not loaded.
    Render::PaddedTexture& Texture(Image image);

private:
    std::unique_ptr<Render::PaddedTexture> images_[3];
    Image current_ = kNormal;
    bool hover_ = false;
    bool pressed_ = false;
    bool complete_ = false;
};

} // namespace Gui
