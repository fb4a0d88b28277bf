/*
 * Shows a card for the player whose row the pointer rests on. The list box's hover hook hands each
 * reported row to Show, which keeps the name only when GameInfo knows it, and an empty player_
 * means that no card is drawn. Nothing else about the player is stored: Profile looks the name up
 * again on each call, so the cycle and the lit countries follow the current profile data and no
 * pointer into the map outlives its use.
 */
#include "game/screens/menu/ProfilePreview.h"

#include "core/DataFile.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "game/screens/common/ScreenDrawing.h"
#include "game/screens/menu/MenuEffect.h"
#include "game/screens/menu/MenuGems.h"
#include "game/state/GameInfo.h"
#include "gui/CommandTable.h"
#include "gui/GUIManager.h"
#include "gui/ListBox.h"
#include "gui/TextResources.h"
#include "gui/TooltipFrame.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>

namespace Screens {

namespace {

// The hover hook captures nothing, so it reaches the widget through this pointer and must find it
// null once the holder is gone.
ProfilePreview* gHolder = nullptr;

constexpr int kWidth = 140;
constexpr int kHeight = 330;
constexpr int kRowStep = 34;
constexpr int kGemSize = 26;
constexpr int kMargin = 12; // between the name and the card's edges

const Core::Color kBright(255, 236, 190);
const Core::Color kDim(150, 150, 165);

} // namespace

ProfilePreview::ProfilePreview(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    static_ = true;
    SetHoverCursor(false);
    int width = kWidth, height = kHeight;
    Core::ReadAttr(element, "width", width);
    Core::ReadAttr(element, "height", height);
    // The height may grow but not fall below 330, because the rows stand at fixed steps from the
    // top: at 330 the seventh row's line is 330 - 26 - 20 - 30 - 6 * 34 = 50 above the card's
    // lower edge. A width of at least 60 leaves the name 36 after both margins.
    SetSize(std::clamp(width, 60, Core::kScreenWidth), std::clamp(height, kHeight, Core::kScreenHeight));
    Gui::WidgetFile::Place(*this, Gui::WidgetFile::ReadPosition(element));
    // The card shows the menu's own gems; "gem" children may name others.
    const std::array<std::string, MenuGems::kCount> menuGems =
        MenuGems::PictureNames(MenuEffect::kEffectsFile);
    // Bounded by both arrays, since their sizes come from separate constants.
    for (size_t c = 0; c < menuGems_.size() && c < menuGems.size(); ++c) {
        menuGems_[c].Load(menuGems[c]);
    }
    int i = 0;
    for (pugi::xml_node gem : element.children("gem")) {
        // Children fill the slots in document order, so the third one always belongs to the third
        // country; those past the seventh are ignored.
        if (i < kCountries) {
            gems_[size_t(i++)].Load(gem.attribute("texture").value());
        }
    }
    gHolder = this;
    Gui::ListBox::SetHoverHook([](const std::string& row) {
        if (gHolder) {
            gHolder->Show(row);
        }
    });
}

ProfilePreview::~ProfilePreview() {
    // An older preview may die after a newer one has taken the hook over; it must then leave both
    // the pointer and the hook alone.
    if (gHolder == this) {
        gHolder = nullptr;
        Gui::ListBox::SetHoverHook(nullptr);
    }
}

void ProfilePreview::AcceptMessage(const Gui::Message& message) {
    static const Gui::CommandTable<ProfilePreview> kCommands{
        {"Clear", [](ProfilePreview& p, const Gui::Message&) { p.player_.clear(); }},
    };
    kCommands.Run(*this, message);
}

void ProfilePreview::Show(const std::string& row) {
    const Game::GameInfo* info = Core::services().gameInfo;
    // The list may hold anything; only a player's name gives a card.
    player_ = info && !row.empty() && info->HasPlayer(row) ? row : std::string();
}

const Game::PlayerProfile* ProfilePreview::Profile() const {
    const Game::GameInfo* info = Core::services().gameInfo;
    if (player_.empty() || !info) {
        return nullptr;
    }
    // The name was known when Show stored it, but the profile may have been removed since. The
    // callers treat null as zero countries and cycle 0.
    const auto it = info->Profiles().find(player_);
    return it == info->Profiles().end() ? nullptr : &it->second;
}

int ProfilePreview::CountriesReached() const {
    const Game::PlayerProfile* p = Profile();
    if (!p) {
        return 0;
    }
    // In the first cycle a maxStage of 4 gives 3 countries, and a maxStage of 0 gives 0 instead of
    // -1. From cycle 2 on the stage no longer counts.
    return p->cycle > 1 ? kCountries : std::clamp(p->maxStage - 1, 0, kCountries);
}

int ProfilePreview::NameRoom() const {
    return std::max(0, width_ - 2 * kMargin);
}

int ProfilePreview::Cycle() const {
    const Game::PlayerProfile* p = Profile();
    return p ? p->cycle : 0;
}

void ProfilePreview::Draw() {
    Render::RenderDevice* device = Render::Device();
    const Gui::GUIManager* gui = Core::services().gui;
    if (!visible_ || !device || player_.empty() || !gui) {
        return;
    }
    const float x = float(absX_), y = float(absY_);
    const float a = color_.a / 255.0f;
    device->SetColor(Draw::Argb(235 * a));
    Gui::DrawTooltipFrame(x, y, float(width_), float(height_));

    const int centre = absX_ + width_ / 2;
    // Y grows upwards here, so the layout starts at the upper edge and subtracts its way down.
    int top = absY_ + height_ - 26;
    device->SetColor(Draw::Argb(255 * a, kBright.r, kBright.g, kBright.b));
    Gui::GuiFonts::DrawFitted("text", centre, top, player_, NameRoom(), 2, true);
    top -= 20;
    device->SetColor(Draw::Argb(255 * a, kDim.r, kDim.g, kDim.b));
    Gui::GuiFonts::DrawText("text", centre, top, gui->String("Cycle") + " " + std::to_string(Cycle()), 1.0f,
                            2, true);

    const int reached = CountriesReached();
    // The gems and the countries' names stand in a column in the middle of a wider card.
    const int column = absX_ + std::max(0, width_ - kWidth) / 2;
    for (int c = 0; c < kCountries; ++c) {
        const int rowY = top - 30 - kRowStep * c;
        const bool lit = c < reached;
        // The choice is made for each gem on its own, so an element may replace some pictures and
        // keep the menu's for the rest.
        Render::PaddedTexture* gem = gems_[size_t(c)].Get();
        if (!gem) {
            gem = menuGems_[size_t(c)].Get();
        }
        if (gem) {
            // Countries not reached show a dark, empty setting.
            const uint32_t tint = lit ? Draw::Argb(255 * a) : Draw::Argb(110 * a, 40, 40, 60);
            Draw::Picture(*device, *gem, float(column + 12), float(rowY - kGemSize / 2), kGemSize, kGemSize,
                          tint);
        }
        const Core::Color& ink = lit ? kBright : kDim;
        device->SetColor(Draw::Argb(255 * a, ink.r, ink.g, ink.b));
        // The text keys count from 1 while c counts from 0: the first row reads "Country1", the
        // last "Country7".
        Gui::GuiFonts::DrawText("text", column + 46, rowY, gui->String("Country" + std::to_string(c + 1)),
                                1.0f, 0, true);
    }
    EndColor();
}

} // namespace Screens
