/*
 * Shows a clickable picture that fades to a second one while the pointer is over it, and opens an
 * address when the button is released there. MouseMove asks LogoFade for the fitting picture,
 * FrameUpdate advances the fade, and Draw shows the mix. The widget owns both pictures while
 * LogoFade holds plain pointers, so the pictures must outlive their use by the fade. Without both
 * of them no fade is created, and Draw falls back to the normal picture if there is one.
 */
#include "game/screens/menu/KestrelLogo.h"

#include "core/Log.h"
#include "core/Path.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "game/screens/common/ScreenDrawing.h"
#include "gui/WidgetFactory.h"
#include "platform/WebLink.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "sound/SoundSystem.h"

#include <algorithm>

namespace Screens {

namespace {

// Answers null after logging when the file is absent or unreadable; callers must allow for that.
std::unique_ptr<Render::PaddedTexture> LoadPicture(const char* path) {
    if (!Core::FileExists(path)) {
        Core::log().WriteError("Logo", std::string("missing picture ") + path + "; the logo does not react");
        return nullptr;
    }
    std::unique_ptr<Render::PaddedTexture> picture = Render::LoadPaddedTexture(path);
    if (!picture) {
        Core::log().WriteError("Logo",
                               std::string("cannot read picture ") + path + "; the logo does not react");
        return nullptr;
    }
    Render::Upload(*picture, true);
    return picture;
}

void DrawPicture(Render::RenderDevice& device, Render::PaddedTexture* picture, float x, float y,
                 float alpha) {
    if (picture && alpha > 0) {
        Draw::Picture(device, *picture, x, y, float(picture->imageWidth), float(picture->imageHeight),
                      Draw::Argb(alpha));
    }
}

} // namespace

// --- LogoFade ---------------------------------------------------------------------------------

void LogoFade::Request(Render::PaddedTexture* picture) {
    if (pending_.empty() && picture == current_) {
        return;
    }
    // A picture already waiting is not queued twice: the queue is cut from its place on and it
    // becomes the last. With A shown and B, A waiting, asking for B leaves just B. The running
    // blend is kept, so the fade goes on without a jump.
    auto first = std::find(pending_.begin(), pending_.end(), picture);
    pending_.erase(first, pending_.end());
    pending_.push_back(picture);
}

void LogoFade::Update(float dt) {
    if (pending_.empty()) {
        return;
    }
    // blend_ is the share of the current picture, falling from 1 to 0. At 0 the first waiting
    // picture becomes current and the next fade starts from 1.
    blend_ -= dt * kFadeSpeed;
    if (blend_ <= 0) {
        current_ = pending_.front();
        pending_.erase(pending_.begin());
        blend_ = 1.0f;
    }
}

void LogoFade::Draw(float x, float y) const {
    Render::RenderDevice* device = Render::Device();
    if (!device) {
        return;
    }
    const float full = 255.0f * opacity_;
    // The stronger picture is drawn in full and the weaker one over it, so the mix does not turn
    // transparent halfway. At a blend of 0.75 the new picture lies on top at 0.25; at 0.25 the old
    // one does.
    if (pending_.empty()) {
        DrawPicture(*device, current_, x, y, full);
    } else if (blend_ >= 0.5f) {
        DrawPicture(*device, current_, x, y, full);
        DrawPicture(*device, pending_.front(), x, y, full * (1 - blend_));
    } else {
        DrawPicture(*device, pending_.front(), x, y, full);
        DrawPicture(*device, current_, x, y, full * blend_);
    }
    // Back to opaque white, so that the fade's alpha does not carry over to later drawing.
    device->SetColor(0xFFFFFFFF);
}

// --- KestrelLogo ------------------------------------------------------------------------------

KestrelLogo::KestrelLogo(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    normal_ = LoadPicture(kNormalPicture);
    active_ = LoadPicture(kActivePicture);
    std::string error;
    // A failure here is only logged; the pictures can still fade, and MouseUp opens nothing while
    // url_ is empty.
    if (!Platform::ReadInternetShortcut(kShortcut, url_, error)) {
        Core::log().WriteError("Logo", error + "; the logo opens nothing");
    }
    Init(Gui::WidgetFile::ReadPosition(element));
}

KestrelLogo::KestrelLogo(std::string name, const Core::Point& filePosition,
                         std::unique_ptr<Render::PaddedTexture> normal,
                         std::unique_ptr<Render::PaddedTexture> active, std::string url)
    : Widget(std::move(name)), normal_(std::move(normal)), active_(std::move(active)), url_(std::move(url)) {
    Init(filePosition);
}

KestrelLogo::~KestrelLogo() {
    // Init registered this object as a frame hook, so it must be withdrawn before the object goes.
    Gui::ClearFrameHook(this);
}

void KestrelLogo::Init(const Core::Point& filePosition) {
    Gui::SetFrameHook(this);
    freeze_ = true;
    opener_ = &Platform::OpenWithDesktop;
    if (normal_ && active_) {
        fade_ = std::make_unique<LogoFade>(normal_.get());
    }
    // The file counts y from the top of the screen, the widget from the bottom: 100 becomes
    // kScreenHeight - 100.
    SetAbsolute(filePosition.x, Core::kScreenHeight - filePosition.y);
    SetRelative(absX_, absY_);
    if (normal_) {
        SetSize(normal_->imageWidth, normal_->imageHeight);
    } else {
        SetSize(kDefaultSize, kDefaultSize);
    }
}

bool KestrelLogo::MouseDown(const Core::Point& point) {
    // pressed_ is tested before the base class handles the press, so a repeated press while it is
    // set makes no second click sound. The rectangle's edges count as inside.
    if (Reacts() && !pressed_ && rectX_ <= point.x && point.x <= rectX_ + rectW_ && rectY_ <= point.y &&
        point.y <= rectY_ + rectH_) {
        if (Sound::SoundSystem* sound = Core::services().sound) {
            sound->PlaySample("ButtonClick");
        }
    }
    return Widget::MouseDown(point);
}

void KestrelLogo::MouseUp(const Core::Point& point) {
    // The release is judged before the base class handles it, while pressed_ still tells of the
    // press. Letting go away from the logo opens nothing.
    if (Reacts() && mouseOver_ && pressed_ && !url_.empty() && opener_) {
        if (!opener_(url_)) {
            Core::log().WriteError("Logo", "the desktop opener (xdg-open) could not be started");
        }
    }
    Widget::MouseUp(point);
}

void KestrelLogo::MouseMove(const Core::Point& point) {
    // The base class goes first, so that mouseOver_ is read after this move has been handled.
    Widget::MouseMove(point);
    if (Reacts()) {
        fade_->Request(mouseOver_ ? active_.get() : normal_.get());
    }
}

void KestrelLogo::FrameUpdate(float dt) {
    // fade_ is used on the word of Reacts() alone, here and in MouseMove, so Reacts() must not be
    // true without a fade.
    if (Reacts()) {
        fade_->Update(dt);
    }
}

void KestrelLogo::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    if (fade_) {
        fade_->Draw(float(absX_), float(absY_));
    } else if (normal_) {
        DrawPicture(*device, normal_.get(), float(absX_), float(absY_), 255);
        device->SetColor(0xFFFFFFFF);
    }
}

} // namespace Screens
