/*
 * Loads three cursor textures and keeps track of which one is current. The constructor gives each
 * slot a texture object, so Texture and Release can dereference a slot even before Load has run.
 * Load then replaces the objects and uploads those that have a picture. The setters touch only the
 * state, so switching cursors costs no texture work.
 */
#include "gui/CursorSet.h"

#include "core/Log.h"
#include "core/Services.h"

namespace Gui {

namespace {

// Indexed by Image, so the order must stay normal, active, press.
const char* const kImageFiles[3] = {"textures\\cur_normal.tga", "textures\\cur_active.tga",
                                    "textures\\cur_press.tga"};

} // namespace

CursorSet::CursorSet() {
    for (auto& image : images_) {
        image = std::make_unique<Render::PaddedTexture>();
    }
}

CursorSet::~CursorSet() = default;

// Completeness is assumed first and one failure revokes it, yet the loop goes on, so each bad file
// gets its own log entry.
void CursorSet::Load() {
    complete_ = true;
    for (int i = 0; i < 3; ++i) {
        images_[i] = Render::LoadPaddedTexture(kImageFiles[i]);
        if (images_[i]->imageWidth <= 0) {
            complete_ = false;
            Core::log().WriteError("Cursor load error",
                                   std::string(kImageFiles[i]) +
                                       " cannot be used; the system cursor is shown instead");
            continue;
        }
        Render::Upload(*images_[i], true);
    }
}

void CursorSet::Release() {
    for (auto& image : images_) {
        Render::Release(*image);
    }
}

void CursorSet::SetNormalCursor() {
    hover_ = false;
    pressed_ = false;
    current_ = kNormal;
}

void CursorSet::SetActiveCursor(bool pressed) {
    hover_ = true;
    pressed_ = pressed;
    current_ = kActive;
}

// Hover stays as it was, unlike in the other two setters.
void CursorSet::SetPressedCursor() {
    pressed_ = true;
    current_ = kPress;
}

Render::PaddedTexture& CursorSet::Texture(Image image) {
    return *images_[image];
}

} // namespace Gui
