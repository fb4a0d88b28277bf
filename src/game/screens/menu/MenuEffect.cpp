/*
 * Runs the animated main menu as one screen-sized widget that hands the work to its parts. Init
 * loads the pictures, reads the effects file, adds the particle decorations and last hooks Update
 * to the frame driver. Commands come in through AcceptMessage and are passed on to the gems, the
 * panel or the tip; Update then advances the parts by the frame's time, and Draw paints the sea,
 * the gems and the panel. The game state is looked up at each use and may be null.
 */
#include "game/screens/menu/MenuEffect.h"

#include "core/DataFile.h"
#include "core/Log.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "game/state/GameInfo.h"
#include "gui/CommandTable.h"
#include "render/RenderDevice.h"

namespace Screens {

namespace {

constexpr const char* kErrorTitle = "Main menu";

// Decorations started with the menu.
constexpr float kRainbow1X = 85, kRainbow1Y = 505;
constexpr float kRainbow2X = 373, kRainbow2Y = 510;
constexpr float kRayGlowX = 250, kRayGlowY = 190;

Game::GameInfo* Info() {
    return Core::services().gameInfo;
}

// False without game info too, so "ShowSaverTip" and "HideSaverTip" then do nothing.
bool ScreensaverOn() {
    return Info() && Info()->UseScreensaver();
}

} // namespace

MenuEffect::MenuEffect(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    (void)element;
    // The services' manager may be null; Init then starts no frame callback, and nothing moves
    // unless Update is called directly.
    Init(Core::services().controllers);
}

MenuEffect::MenuEffect(std::string name, Core::ControllerManager& controllers) : Widget(std::move(name)) {
    Init(&controllers);
}

MenuEffect::~MenuEffect() = default;

void MenuEffect::Init(Core::ControllerManager* controllers) {
    controllers_ = controllers;
    SetSize(Core::kScreenWidth, Core::kScreenHeight);
    SetAbsolute(0, 0);
    SetHoverCursor(false);
    static_ = true;

    sea_.LoadPictures();
    panel_.LoadPicture();
    gems_.LoadGlows();
    ReadEffects();
    panel_.Load(effects_);
    sea_.Start();

    for (auto [x, y] : {std::pair{kRainbow1X, kRainbow1Y}, std::pair{kRainbow2X, kRainbow2Y}}) {
        if (Effects::ParticleEffect* rainbow = AddEffect("Rainbow")) {
            rainbow->posX = x;
            rainbow->posY = y;
        }
    }
    if (Effects::ParticleEffect* glow = AddEffect("FullRayGlow")) {
        glow->posX = kRayGlowX;
        glow->posY = kRayGlowY;
    }
    // The sea is handed this effect itself, while the decorations above are placed once and not
    // kept here.
    sea_.SetBubbles(AddEffect("Bubbles"));

    // Comes last because the callback runs Update on all the parts, which have to be loaded by
    // then.
    if (controllers_) {
        frames_.Start(
            controllers_, [this](float dt) { Update(dt); }, "MenuEffect");
    }
}

void MenuEffect::ReadEffects() {
    pugi::xml_document doc;
    std::string error;
    // A file that cannot be read is logged and Init goes on: the sea and the gems then get no data
    // from it.
    if (!Core::LoadDataFile(kEffectsFile, doc, &error)) {
        Core::log().WriteError(kErrorTitle, std::string("cannot read ") + kEffectsFile + ": " + error);
        return;
    }
    pugi::xml_node root = doc.document_element();
    sea_.Read(root, kEffectsFile);
    gems_.Read(root, kEffectsFile);
}

// ---- Commands ----

bool MenuEffect::MouseDown(const Core::Point&) {
    // The widget covers the whole screen, so it leaves each press unclaimed for others.
    return false;
}

void MenuEffect::AcceptMessage(const Gui::Message& message) {
    // One table serves every MenuEffect, so the handlers capture nothing and get their widget as
    // an argument.
    static const Gui::CommandTable<MenuEffect> kCommands{
        {"GemEffect", [](MenuEffect& m, const Gui::Message&) { m.gems_.StartBurst(); }},
        {"SyncGems",
         [](MenuEffect& m, const Gui::Message&) {
             m.gems_.StartSync();
             // The first journey's end tells of the screensaver too.
             const Game::GameInfo* info = Info();
             if (info && info->MaxStage() > 1 && !info->ShowSSTip()) {
                 m.tip_.Show();
             }
         }},
        {"EndGemEffects", [](MenuEffect& m, const Gui::Message&) { m.gems_.EndEffects(); }},
        {"EndSyncGems", [](MenuEffect& m, const Gui::Message&) { m.gems_.EndSync(); }},
        {"HiscoreTick",
         [](MenuEffect& m, const Gui::Message& message) { m.panel_.SetTicking(message.IntegerParam() > 0); }},
        {"ShowSaverTip",
         [](MenuEffect& m, const Gui::Message&) {
             if (ScreensaverOn()) {
                 m.tip_.Show();
             }
         }},
        {"HideSaverTip",
         [](MenuEffect& m, const Gui::Message&) {
             if (ScreensaverOn()) {
                 m.tip_.Hide();
             }
         }},
    };
    kCommands.Run(*this, message);
}

// ---- Frame ----

void MenuEffect::Update(float dt) {
    clock_ += dt;
    gems_.Update(dt, *this);
    panel_.Update(dt);
    tip_.Update(dt, Info());
    sea_.Update(dt);
}

void MenuEffect::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    // Later parts paint over earlier ones, so the panel lies over the gems and the gems over the
    // sea.
    sea_.Draw(*device, color_);
    gems_.Draw(*device, color_.a, clock_);
    panel_.Draw(*device, color_);
    device->SetColor(0xFFFFFFFF);
}

} // namespace Screens
