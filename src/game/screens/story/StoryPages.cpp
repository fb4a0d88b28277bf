/*
 * Plays sets of story pages over layered pictures, steered by script messages. Load fills a
 * general set and one set per country; country_ picks the set in Pages() and page_ the page in
 * Current(), whose null result stands for a set without pages. The frame callback runs Update,
 * which moves the clock, the arch colour and the page's text while the pages are shown. A click on
 * a finished page only posts a message; "SetPage" has to come back to start the next one.
 */
#include "game/screens/story/StoryPages.h"

#include "core/ControllerManager.h"
#include "core/DataFile.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "effects/ParticleEffect.h"
#include "gui/CommandTable.h"
#include "gui/GUIManager.h"
#include "gui/Message.h"
#include "gui/MessageQueue.h"
#include "gui/TextResources.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace Screens {

namespace {

constexpr float kPageX = 400;
constexpr float kPageY = 350;
constexpr int kContinueX = 400;
constexpr int kContinueY = 50;
constexpr float kArchX = 400;
constexpr float kArchMirror = 400; // the left half is mirrored from here leftwards
constexpr float kArchDrift = 0.3f; // share of the way to the next colour per second
const float kRainbows[2][2] = {{74, 420}, {716, 420}};

// The result is cut, not rounded: from 100 to 201 at t = 0.5 it is 150.5 and gives 150. t has to
// lie in 0 to 1 to keep the value within a byte, which ArchColour ensures by clamping.
uint8_t Lerp8(uint8_t a, uint8_t b, float t) {
    return uint8_t(float(a) + (float(b) - float(a)) * t);
}

// A bright colour of any hue, so the additive arch always shows.
Core::Color RandomBrightColour() {
    Core::Color c;
    // With a non-negative random number a channel lies in 96 to 255; 96 + 159 just fits the byte,
    // so a larger floor needs a smaller modulus.
    c.r = uint8_t(96 + Core::Rand() % 160);
    c.g = uint8_t(96 + Core::Rand() % 160);
    c.b = uint8_t(96 + Core::Rand() % 160);
    c.a = 255;
    return c;
}

} // namespace

StoryPages::StoryPages(std::string name, const std::string& textFile) : Widget(std::move(name)) {
    SetSize(Core::kScreenWidth, Core::kScreenHeight);
    visible_ = false;
    archFrom_ = RandomBrightColour();
    archTo_ = RandomBrightColour();
    // A failed load is not fatal: the sets stay empty, Current() gives null, and Draw shows the
    // pictures without text.
    Load(textFile);
    if (Core::ControllerManager* controllers = Core::services().controllers) {
        frames_.Start(
            controllers, [this](float dt) { Update(dt); }, "StoryPages");
    }
}

StoryPages::~StoryPages() = default;

CountryStoryPages::CountryStoryPages(std::string name, const pugi::xml_node&)
    : StoryPages(std::move(name), "HistoryTextEffects.xml") {}

VoyageEndPages::VoyageEndPages(std::string name, const pugi::xml_node&)
    : StoryPages(std::move(name), "EndTextEffects.xml") {}

ProloguePages::ProloguePages(std::string name, const pugi::xml_node&)
    : StoryPages(std::move(name), "PrologueTextEffects.xml") {}

bool StoryPages::Load(const std::string& path) {
    // Cleared before the file is opened, so a failed reload leaves no pages instead of the old
    // ones.
    pages_.clear();
    countryPages_.clear();
    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(path, doc, &error)) {
        Core::log().WriteError("Story pages load error", error + "; the pages stay empty");
        return false;
    }
    auto readPages = [this](const pugi::xml_node& parent, PageSet& into) {
        for (pugi::xml_node text : parent.children("Text")) {
            if (int(into.size()) == kPages) {
                break;
            }
            into.emplace_back();
            into.back().Read(text);
            into.back().Attach(&OwnedEffects());
            into.back().SetEffectOrigin(kPageX, kPageY);
        }
    };
    const pugi::xml_node root = doc.document_element();
    readPages(root, pages_);
    for (pugi::xml_node country : root.children("Country")) {
        int number = 0;
        Core::ReadAttr(country, "number", number);
        // Country 0 means the general pages, so a set is never stored under it and Pages() falls
        // through to pages_.
        if (number >= 1) {
            // Two elements with the same number fill one set and share its limit of three pages.
            readPages(country, countryPages_[number]);
        }
    }
    if (pages_.empty() && countryPages_.empty()) {
        Core::log().WriteError("Story pages", path + ": no \"Text\" page; the pages stay empty");
        return false;
    }
    return true;
}

// Falls back to the general pages when the country has no set or an empty one.
StoryPages::PageSet& StoryPages::Pages() {
    auto it = countryPages_.find(country_);
    return it != countryPages_.end() && !it->second.empty() ? it->second : pages_;
}

const StoryPages::PageSet& StoryPages::Pages() const {
    auto it = countryPages_.find(country_);
    return it != countryPages_.end() && !it->second.empty() ? it->second : pages_;
}

Gui::TextEffectDocument* StoryPages::Current() {
    PageSet& pages = Pages();
    return page_ >= 0 && page_ < int(pages.size()) ? &pages[size_t(page_)] : nullptr;
}

const Gui::TextEffectDocument* StoryPages::CurrentPage() const {
    const PageSet& pages = Pages();
    return page_ >= 0 && page_ < int(pages.size()) ? &pages[size_t(page_)] : nullptr;
}

void StoryPages::AcceptMessage(const Gui::Message& message) {
    static const Gui::CommandTable<StoryPages> kCommands{
        {"SetPage",
         [](StoryPages& p, const Gui::Message& m) {
             // Has to come before page_ changes, because StopFlames acts on whatever page
             // Current() gives at that moment.
             p.StopFlames();
             // With three pages, 5 becomes 2 and -1 becomes 0. For an empty set PageCount() - 1 is
             // -1; the max lifts it to 0, since clamp needs an upper bound not below the lower
             // one.
             p.page_ = std::clamp(m.IntegerParam(), 0, std::max(0, p.PageCount() - 1));
             p.clock_ = 0;
             if (Gui::TextEffectDocument* next = p.Current()) {
                 next->Start();
             }
         }},
        {"Finish", [](StoryPages& p, const Gui::Message&) { p.StopFlames(); }},
        {"Show", [](StoryPages& p, const Gui::Message& m) { p.ShowPages(m.IntegerParam() > 0); }},
        {"SetCountry",
         [](StoryPages& p, const Gui::Message& m) {
             // The old country's page is still current here; once country_ changes, its flames
             // could no longer be reached. The new first page is selected but not started, which
             // is left to "SetPage".
             p.StopFlames();
             p.country_ = std::max(0, m.IntegerParam());
             p.page_ = 0;
         }},
    };
    kCommands.Run(*this, message);
}

void StoryPages::StopFlames() {
    if (Gui::TextEffectDocument* current = Current()) {
        current->StopFlames();
    }
}

void StoryPages::ShowPages(bool on) {
    // A repeated "Show" with the same state is ignored, so the rainbows are not restarted.
    if (on == shown_) {
        return;
    }
    shown_ = on;
    visible_ = on;
    if (on) {
        StartRainbows();
    } else {
        StopRainbows();
        if (Gui::TextEffectDocument* current = Current()) {
            current->StopFlames();
        }
    }
}

void StoryPages::StartRainbows() {
    // Lets go of an earlier pair first, so a second start does not leave two sets running.
    StopRainbows();
    for (const auto& at : kRainbows) {
        if (Effects::ParticleEffect* effect = AddEffect("HistoryRainbow")) {
            effect->posX = at[0];
            effect->posY = at[1];
            effect->Reset();
            // The shared link is kept instead of the effect's pointer, so StopRainbows can tell
            // when an effect no longer exists.
            rainbows_.push_back(effect->Link());
        }
    }
}

void StoryPages::StopRainbows() {
    for (const auto& link : rainbows_) {
        if (link && *link) {
            (*link)->Stop();
        }
    }
    rainbows_.clear();
}

bool StoryPages::MouseDown(const Core::Point& point) {
    return shown_ && HitTest(point);
}

void StoryPages::MouseUp(const Core::Point& point) {
    if (!shown_ || !HitTest(point)) {
        return;
    }
    Gui::TextEffectDocument* current = Current();
    // The first click completes the text and stops there; it takes another click to ask for the
    // next page. With no current page the request goes out at once.
    if (current && !current->Finished()) {
        current->FinishNow();
        return;
    }
    Gui::messageQueue().Post(Gui::Message("Next", "press"));
}

void StoryPages::NextArchColour() {
    // The new fade begins at the colour just reached, so the arch does not jump. Any overshoot is
    // dropped: a progress of 1.02 restarts at 0.
    archFrom_ = archTo_;
    archTo_ = RandomBrightColour();
    archProgress_ = 0;
}

Core::Color StoryPages::ArchColour() const {
    const float t = std::clamp(archProgress_, 0.0f, 1.0f);
    Core::Color c;
    c.r = Lerp8(archFrom_.r, archTo_.r, t);
    c.g = Lerp8(archFrom_.g, archTo_.g, t);
    c.b = Lerp8(archFrom_.b, archTo_.b, t);
    c.a = 255;
    return c;
}

void StoryPages::Update(float dt) {
    // While hidden, the clock, the arch colour and the page's text all stand still and go on from
    // there when shown again.
    if (!shown_) {
        return;
    }
    clock_ += dt;
    // At 0.3 per second a fade takes about 3.3 seconds.
    archProgress_ += dt * kArchDrift;
    if (archProgress_ >= 1) {
        NextArchColour();
    }
    if (Gui::TextEffectDocument* current = Current()) {
        current->Update(dt);
    }
}

void StoryPages::LookUpTextures() {
    // Set before the search, so the lookup runs once even when it finds nothing; missing pictures
    // stay null and are skipped when drawing.
    looked_ = true;
    if (Resources::ResourceManager* resources = Core::services().resources) {
        back_ = resources->FindTexture2D("HISTORY_BACK");
        plane_ = resources->FindTexture2D("HISTORY_FIRST_PLANE");
        arch_ = resources->FindTexture2D("HISTORY_ARC_MASK");
    }
}

void StoryPages::DrawArch(float alpha) {
    Render::RenderDevice* device = Render::Device();
    if (!arch_) {
        return;
    }
    Core::Color colour = ArchColour();
    // Replaces the full alpha from ArchColour, so the arch fades together with the widget.
    colour.a = uint8_t(std::clamp(alpha, 0.0f, 255.0f));
    device->BindTexture(*arch_);
    device->SetBlendMode(Render::kBlendAdditive);
    device->SetColor(colour.Argb());
    const float w = float(arch_->imageWidth);
    const float h = float(arch_->imageHeight);
    device->DrawQuadRegion({kArchX, 0, w, h}, 0, arch_->MaxU(), 0, arch_->MaxV(), 0);
    // The swapped u coordinates mirror the picture, and both halves meet at x = 400: with a width
    // of 300, the left one covers 100 to 400 and the right one 400 to 700.
    device->DrawQuadRegion({kArchMirror - w, 0, w, h}, arch_->MaxU(), 0, 0, arch_->MaxV(), 0);
    device->SetBlendMode(Render::kBlendNormal);
}

void StoryPages::DrawClickToContinue() {
    const Gui::GUIManager* gui = Core::services().gui;
    Render::RenderDevice* device = Render::Device();
    if (!gui) {
        return;
    }
    const std::string text = gui->ResolveText("#ClickToContinue");
    if (text.empty()) {
        return;
    }
    // The glow beneath breathes; the letters stay steady over it.
    const float pulse = 0.5f + 0.5f * std::sin(clock_ * 4.0f);
    Core::Color glow = GetColor();
    // The pulse runs from 0 to 1, so the alpha swings between 80 and 230 and stays within a byte,
    // about once every 1.6 seconds.
    glow.a = uint8_t(80 + 150 * pulse);
    device->SetBlendMode(Render::kBlendAdditive);
    device->SetColor(glow.Argb());
    Gui::GuiFonts::DrawText("TitleLight", kContinueX, kContinueY, text, 1.0f, 2);
    device->SetBlendMode(Render::kBlendNormal);
    device->SetColor(GetColor().Argb());
    Gui::GuiFonts::DrawText("Title", kContinueX, kContinueY, text, 1.0f, 2);
}

void StoryPages::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!device || !shown_) {
        return;
    }
    if (!looked_) {
        LookUpTextures();
    }
    device->EnableBlending(true);
    device->SetBlendMode(Render::kBlendNormal);
    device->SetColor(GetColor().Argb());
    // The night sea, then the first plane's columns over it.
    for (Render::PaddedTexture* picture : {back_, plane_}) {
        if (picture) {
            device->BindTexture(*picture);
            device->DrawQuadRegion({0, 0, float(picture->imageWidth), float(picture->imageHeight)}, 0,
                                   picture->MaxU(), 0, picture->MaxV(), 0);
        }
    }
    DrawArch(GetColor().a);
    Gui::TextEffectDocument* current = Current();
    if (current) {
        // DrawArch leaves its own tint on the device, so the widget's colour is set again before
        // the text.
        device->SetColor(GetColor().Argb());
        current->Draw(kPageX, kPageY);
        if (current->Finished()) {
            DrawClickToContinue();
        }
    }
    // Back to opaque white, so what is drawn next does not inherit the page's tint or alpha.
    device->SetColor(0xFFFFFFFF);
}

} // namespace Screens
