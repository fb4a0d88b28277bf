#pragma once

#include "gui/FrameHook.h"
#include "gui/Widget.h"

#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Render {
struct PaddedTexture;
}

namespace Screens {

// The cross-fade between a logo's pictures: the current picture, the pictures still to fade
// to (front first) and the blend of the front one, which runs from 1 down to 0 at seven
// units per second, so one fade takes a seventh of a second.
class LogoFade {
public:
    static constexpr float kFadeSpeed = 7.0f;

    explicit LogoFade(Render::PaddedTexture* current) : current_(current) {}

    // Asks for a picture: nothing when nothing is pending and it is already shown; otherwise
    // any pending entries from its first occurrence on are dropped and it is appended, so
    // quick moves on and off never queue more than one entry per picture.
    void Request(Render::PaddedTexture* picture);
    void Update(float dt);
    // Draws at (x, y) in the pictures' own image size, then resets the colour to white.
    void Draw(float x, float y) const;

    Render::PaddedTexture* Current() const { return current_; }
    const std::vector<Render::PaddedTexture*>& Pending() const { return pending_; }
    float Blend() const { return blend_; }
    float Opacity() const { return opacity_; }

private:
    float opacity_ = 1.0f;
    Render::PaddedTexture* current_;
    std::vector<Render::PaddedTexture*> pending_;
    float blend_ = 1.0f;
};

// The publisher's logo: brightens under the pointer and opens the project's home page (the
// address of "..\website.url") with the desktop's opener when clicked. Both pictures are
// needed for it to react; a missing picture or address is logged and the logo stays a plain
// picture (or, without an address, a picture that fades but opens nothing).
class KestrelLogo : public Gui::Widget, public Gui::FrameHook {
public:
    static constexpr const char* kNormalPicture = "..\\fsdata\\logo_na.png";
    static constexpr const char* kActivePicture = "..\\fsdata\\logo_a.png";
    static constexpr const char* kShortcut = "..\\website.url";
    static constexpr int kDefaultSize = 100;

    using Opener = std::function<bool(const std::string& url)>;

    KestrelLogo(std::string name, const pugi::xml_node& element);
    // With given pictures and address (tests); the pictures may be empty.
    KestrelLogo(std::string name, const Core::Point& filePosition,
                std::unique_ptr<Render::PaddedTexture> normal, std::unique_ptr<Render::PaddedTexture> active,
                std::string url);
    ~KestrelLogo() override;

    bool MouseDown(const Core::Point& point) override;
    void MouseUp(const Core::Point& point) override;
    void MouseMove(const Core::Point& point) override;
    void Draw() override;
    void FrameUpdate(float dt) override;

    // Replaces the desktop opener (tests record the address instead).
    void SetOpener(Opener opener) { opener_ = std::move(opener); }
    void SetEnabled(bool on) { enabled_ = on; }
    const LogoFade* Fade() const { return fade_.get(); }
    const std::string& Url() const { return url_; }
    Render::PaddedTexture* NormalPicture() const { return normal_.get(); }
    Render::PaddedTexture* ActivePicture() const { return active_.get(); }

private:
    void Init(const Core::Point& filePosition);
    bool Reacts() const { return fade_ && enabled_; }

    std::unique_ptr<Render::PaddedTexture> normal_;
    std::unique_ptr<Render::PaddedTexture> active_;
    std::unique_ptr<LogoFade> fade_;
    bool enabled_ = true;
    std::string url_;
    Opener opener_;
};

} // namespace Screens
