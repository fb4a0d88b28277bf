#pragma once

#include "core/Color.h"
#include "gui/FrameDriver.h"
#include "gui/TextEffectDocument.h"
#include "gui/Widget.h"

#include <array>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Gui {
class WidgetFactory;
}
namespace Render {
struct PaddedTexture;
}
namespace Effects {
class ParticleEffect;
}

namespace Screens {

// Full-screen story pages: a few pages of text with effects over the story picture, under an
// arch of light whose colour drifts. A click while a page is still burning in shows it whole;
// a click on a finished page posts ("Next", "press") and the layer's script turns the page.
// The elements "History" (the voyage between countries), "CompleteScreen" (the end of the game)
// and "Prologue" (the night before the voyage) differ only in their text file.
class StoryPages : public Gui::Widget {
public:
    static constexpr int kPages = 3;

    StoryPages(std::string name, const std::string& textFile);
    ~StoryPages() override;

    // "SetPage" n (0 to 2), "Finish", "Show" n (> 0 shows, 0 hides), "SetCountry" n (1 to 7:
    // that country's pages when the file has them, 0: the general ones).
    void AcceptMessage(const Gui::Message& message) override;
    bool MouseDown(const Core::Point& point) override;
    void MouseUp(const Core::Point& point) override;
    void Draw() override;
    void Update(float dt);

    // Reads the pages from a text-with-effects file: the root's first three "Text" elements,
    // and per "Country" element (attribute "number") its own first three. False (logged) when
    // the file gives no page at all.
    bool Load(const std::string& path);

    bool Shown() const { return shown_; }
    int Page() const { return page_; }
    int Country() const { return country_; }
    // The page on show in the current set, or null.
    const Gui::TextEffectDocument* CurrentPage() const;
    int PageCount() const { return int(Pages().size()); }
    Core::Color ArchColour() const;

private:
    using PageSet = std::vector<Gui::TextEffectDocument>;
    PageSet& Pages();
    const PageSet& Pages() const;
    Gui::TextEffectDocument* Current();
    void ShowPages(bool on);
    // The shown page's flames go out.
    void StopFlames();
    void StartRainbows();
    void StopRainbows();
    void NextArchColour();
    void LookUpTextures();
    void DrawArch(float alpha);
    void DrawClickToContinue();

    PageSet pages_;
    std::map<int, PageSet> countryPages_;
    int country_ = 0;
    int page_ = 0;
    bool shown_ = false;
    float clock_ = 0;
    // The arch's colour moves from one random colour to the next.
    Core::Color archFrom_;
    Core::Color archTo_;
    float archProgress_ = 0;
    std::vector<std::shared_ptr<Effects::ParticleEffect*>> rainbows_; // null once an effect is gone
    Render::PaddedTexture* back_ = nullptr;                           // the night sea
    Render::PaddedTexture* plane_ = nullptr;                          // the columns in front of it
    Render::PaddedTexture* arch_ = nullptr;
    bool looked_ = false;
    Gui::FrameLink frames_;
};

class CountryStoryPages : public StoryPages {
public:
    CountryStoryPages(std::string name, const pugi::xml_node& element);
};

class VoyageEndPages : public StoryPages {
public:
    VoyageEndPages(std::string name, const pugi::xml_node& element);
};

class ProloguePages : public StoryPages {
public:
    ProloguePages(std::string name, const pugi::xml_node& element);
};

} // namespace Screens
