/*
 * Shows a column of scene rows beside a large picture and reports the chosen scene after its
 * highlight has risen. A press goes through ItemAt to Click, which stores the row in selected_ and
 * sets clicked_; Advance then raises that row's highlight while the others sink, and posts the
 * message once it is full. The item index ties the parts together: it picks the scene name,
 * pictures, captions and place of a row, and items below UnlockedCount are open. Progress and
 * scenes are looked up on every use, whereas pictures and captions are kept until "Refresh".
 */
#include "game/screens/scenes/SceneGallery.h"

#include "core/ControllerManager.h"
#include "core/Services.h"
#include "game/screens/scenes/SceneLibrary.h"
#include "game/state/GameInfo.h"
#include "gui/CommandTable.h"
#include "gui/GUIManager.h"
#include "gui/MessageQueue.h"
#include "gui/TextResources.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>

namespace Screens {

namespace {

// The order matters: the index also numbers the picture and text resources, and unlocking opens
// the items from the front.
const char* const kSceneNames[SceneGallery::kItems] = {"Opening",  "Phoenicia", "Babylon", "Egypt",
                                                       "Carthage", "Rome",      "Greece",  "Troy"};
// Every scene, the last country's included, has been seen once the voyage went round.
constexpr int kAllScenes = 8;

// Takes the colour and blend mode as the caller left them. An empty picture is passed over, so one
// missing texture does not stop the rest of the screen.
void DrawPicture(Render::RenderDevice& device, const Gui::TextureRef& picture, float x, float y, float w,
                 float h) {
    if (!picture) {
        return;
    }
    device.BindTexture(*picture.Get());
    device.DrawQuadUV(x, y, w, h, picture->MaxU(), picture->MaxV());
}

// The text of a locked row and of its picture: the country in which its scene is told.
const Core::Color kLockedInk(214, 196, 150);

uint32_t White(float alpha) {
    // The clamp keeps the conversion to uint8_t in range, and the 0.5 rounds to nearest: alpha 0.5
    // gives 127.5 + 0.5 = 128.
    return Core::Color(255, 255, 255, uint8_t(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f)).Argb();
}

} // namespace

const char* SceneGallery::SceneName(int item) {
    return item >= 0 && item < kItems ? kSceneNames[item] : "";
}

SceneGallery::SceneGallery(std::string name, const pugi::xml_node& element)
    : Widget(std::move(name)), controllers_(Core::services().controllers) {
    (void)element;
    Init();
}

// ownLookup_ is false here, so null arguments stay null: without scenes no row is listed, and
// without player data nothing is unlocked.
SceneGallery::SceneGallery(std::string name, const Game::GameInfo* gameInfo, const SceneLibrary* scenes,
                           Core::ControllerManager* controllers)
    : Widget(std::move(name)), gameInfo_(gameInfo), scenes_(scenes), ownLookup_(false),
      controllers_(controllers) {
    Init();
}

SceneGallery::~SceneGallery() = default;

void SceneGallery::Init() {
    SetHoverCursor(true);
    SetAbsolute(0, 0);
    SetSize(Core::kScreenWidth, Core::kScreenHeight);
    if (controllers_) {
        frames_.Start(
            controllers_, [this](float dt) { Advance(dt); }, "MultList");
    }
    // Matches selected_, which starts at 0: the first row appears fully lit, and a click on it is
    // reported on the next Advance.
    highlight_[0] = 1;
    LoadPictures();
    ReadCaptions();
}

// Resolves the texts ahead for Draw, so a change in the text resources shows in them after the
// next "Refresh".
void SceneGallery::ReadCaptions() {
    for (int i = 0; i < kItems; ++i) {
        lockedCaptions_[size_t(i)] = Gui::ResolveText("#GalleryLocked" + std::to_string(i));
    }
}

void SceneGallery::LoadPictures() {
    for (int i = 0; i < kItems; ++i) {
        const std::string n = std::to_string(i);
        big_[size_t(i)].Load("#BigMult" + n);
        small_[size_t(i)].Load("#SmallMult" + n);
        rows_[size_t(i)].Load("#List" + n);
        for (Gui::TextureRef* picture : {&big_[size_t(i)], &small_[size_t(i)]}) {
            if (*picture) {
                (*picture)->smooth = true; // shown larger or smaller than drawn
            }
        }
    }
    activeUp_.Load("#ActiveUp");
    activeShadow_.Load("#ActiveRightShadow");
    disableShadow_.Load("#DisableShadow");
    disableLastShadow_.Load("#DisableLastShadow");
    locked_.Load("#LockedMult");
    fade_.Load("#ANIMATION_FADE");
}

const Game::GameInfo* SceneGallery::Info() const {
    return ownLookup_ ? Core::services().gameInfo : gameInfo_;
}

const SceneLibrary* SceneGallery::Library() const {
    return ownLookup_ ? Scenes() : scenes_;
}

bool SceneGallery::Listed(int item) const {
    const SceneLibrary* library = Library();
    return library && library->Find(SceneName(item)) != nullptr;
}

// Until firstMultIsShow is set nothing is open, whatever the stage. In the first cycle the highest
// stage is itself the count: a MaxStage of 3 opens items 0 to 2, which are Opening, Phoenicia and
// Babylon. The clamp keeps the count within the rows.
int SceneGallery::UnlockedCount() const {
    const Game::GameInfo* info = Info();
    if (!info || !info->ActiveProfile().firstMultIsShow) {
        return 0;
    }
    if (info->Cycle() > 1) {
        return kAllScenes;
    }
    return std::clamp(info->MaxStage(), 0, kItems);
}

// Slots are measured downwards from kRowTop, while y grows upwards. With a step of 56 and a height
// of 52, a fromTop of 60 is item 1 at offset 4 and hits, while 54 is item 0 at offset 54 and falls
// in the gap below it.
int SceneGallery::ItemAt(const Core::Point& point) const {
    if (point.x < kRowX || point.x >= kRowX + kRowWidth) {
        return -1;
    }
    const int fromTop = Core::kScreenHeight - point.y - kRowTop;
    // Checked before dividing, since -10 / 56 is 0 and would pass for the first row.
    if (fromTop < 0) {
        return -1;
    }
    const int item = fromTop / kRowStep;
    return item < kItems && fromTop % kRowStep < kRowHeight && Listed(item) ? item : -1;
}

bool SceneGallery::MouseDown(const Core::Point& point) {
    if (!visible_) {
        return false;
    }
    const int item = ItemAt(point);
    if (item >= 0) {
        Click(item);
        return true;
    }
    const int pictureBottom = Core::kScreenHeight - kPictureTop - kPictureHeight;
    if (point.x >= kPictureX && point.x < kPictureX + kPictureWidth && point.y >= pictureBottom &&
        point.y < pictureBottom + kPictureHeight) {
        // A press on the picture chooses the selected row again. If its highlight is already full,
        // the report follows on the next Advance.
        Click(selected_);
        return Listed(selected_);
    }
    return false;
}

// Nothing is posted here. A second click before the highlight is full replaces the first, as there
// is one flag and one selection, so a single report goes out, for the last row clicked.
void SceneGallery::Click(int item) {
    if (item < 0 || item >= kItems || !Listed(item)) {
        return;
    }
    selected_ = item;
    clicked_ = true;
}

// At 2 per second a row needs half a second from dark to full, and the others sink at the same
// rate. A long frame cannot overshoot, because the values are held between 0 and 1.
void SceneGallery::Advance(float dt) {
    for (int i = 0; i < kItems; ++i) {
        float& h = highlight_[size_t(i)];
        h = i == selected_ ? std::min(1.0f, h + kHighlightSpeed * dt)
                           : std::max(0.0f, h - kHighlightSpeed * dt);
    }
    if (clicked_ && highlight_[size_t(selected_)] >= 1.0f) {
        // Cleared along with the report, so one click gives one message although the highlight
        // stays full. Locked rows report too, with 0 as the number.
        clicked_ = false;
        Gui::Message report(SceneName(selected_), std::string("press"), Playable(selected_) ? 1 : 0);
        Gui::messageQueue().Post(report);
    }
}

void SceneGallery::AcceptMessage(const Gui::Message& message) {
    static const Gui::CommandTable<SceneGallery> kCommands{
        {"Refresh",
         [](SceneGallery& g, const Gui::Message&) {
             g.LoadPictures();
             g.ReadCaptions();
             // A click whose highlight is still rising is forgotten, and no report follows for it.
             g.clicked_ = false;
         }},
    };
    kCommands.Run(*this, message);
}

void SceneGallery::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    // Read once, so that the whole list is judged by the same count.
    const int unlocked = UnlockedCount();
    const float alpha = float(color_.a) / 255.0f;
    device->SetColor(White(alpha));
    // The screen's title and the list's heading stand left of the game's name, which the
    // background picture carries in the middle of the top.
    Gui::GuiFonts::DrawText("Title", kCaptionX, Core::kScreenHeight - 62, Gui::ResolveText("#Gallery"), 1.0f,
                            2);
    Gui::GuiFonts::DrawText("Caption", kCaptionX, Core::kScreenHeight - kRowTop + 12,
                            Gui::ResolveText("#Travels"), 1.0f, 2);

    int listed = 0;
    for (int i = 0; i < kItems; ++i) {
        // A missing scene leaves its slot blank instead of moving the later rows up, because
        // ItemAt derives the item from the slot.
        if (!Listed(i)) {
            continue;
        }
        ++listed;
        // y is the lower edge of the row: 130 + 52 = 182 below the top of the screen for row 0,
        // and 56 more, 238, for row 1.
        const float x = float(kRowX), y = float(Core::kScreenHeight - kRowTop - kRowStep * i - kRowHeight);
        const float h = highlight_[size_t(i)];
        device->SetColor(White(alpha));
        DrawPicture(*device, rows_[size_t(i)], x, y, float(kRowWidth), float(kRowHeight));
        DrawPicture(*device, small_[size_t(i)], x + 6, y + 4, 58, 44);
        if (h > 0) {
            device->SetColor(White(alpha * h));
            // Additive blending brightens the row beneath. The mode goes back to normal before the
            // shadow, which could not darken anything while colours are being added.
            device->SetBlendMode(Render::kBlendAdditive);
            DrawPicture(*device, activeUp_, x, y, float(kRowWidth), float(kRowHeight));
            device->SetBlendMode(Render::kBlendNormal);
            device->SetColor(White(alpha * h));
            // Starts at the row's right edge, 330, and ends at 354, short of the large picture at
            // 360.
            DrawPicture(*device, activeShadow_, x + kRowWidth, y, 24, float(kRowHeight));
        }
        const bool open = i < unlocked;
        if (!open) {
            device->SetColor(White(alpha));
            DrawPicture(*device, i == kItems - 1 ? disableLastShadow_ : disableShadow_, x, y,
                        float(kRowWidth), float(kRowHeight));
        }
        const Core::Color text = open ? Core::Color(255, 238, 190) : Core::Color(150, 150, 160);
        device->SetColor(Core::Color(text.r, text.g, text.b, uint8_t(alpha * 255)).Argb());
        // A locked row moves its name up to make room for the country that opens it.
        Gui::GuiFonts::DrawText("ButtonNormal", int(x) + kNameX,
                                int(y) + (open ? kRowHeight / 2 : kLockedNameY),
                                Gui::ResolveText("#Country" + std::to_string(i)), 1.0f, 0, true);
        if (!open) {
            device->SetColor(
                Core::Color(kLockedInk.r, kLockedInk.g, kLockedInk.b, uint8_t(alpha * 255)).Argb());
            // The caption gets 300 - 76 - 8 = 216 pixels, from the left of the name to 8 short of
            // the row's right edge.
            Gui::GuiFonts::DrawFitted("text", int(x) + kNameX, int(y) + kLockedCaptionY,
                                      lockedCaptions_[size_t(i)], kRowWidth - kNameX - 8, 0, true);
        }
    }

    // A scene file that could not be read leaves nothing to show.
    if (listed == 0) {
        // Leaves the device with the same plain white as the normal way out.
        device->SetColor(0xFFFFFFFF);
        return;
    }
    const float px = float(kPictureX), py = float(Core::kScreenHeight - kPictureTop - kPictureHeight);
    device->SetColor(White(alpha));
    DrawPicture(*device, big_[size_t(selected_)], px, py, float(kPictureWidth), float(kPictureHeight));
    const bool open = Playable(selected_);
    if (!open) {
        DrawPicture(*device, locked_, px, py, float(kPictureWidth), float(kPictureHeight));
    }
    // Reaches 12 past the picture on the left and right and 10 above and below, 424 by 320 in all.
    // It comes after the picture and the lock so that it lies over their edges.
    DrawPicture(*device, fade_, px - 12, py - 10, float(kPictureWidth + 24), float(kPictureHeight + 20));
    // The invitation to play keeps the white set for the pictures; the locked caption sets its own
    // ink.
    if (open) {
        Gui::GuiFonts::DrawText("Caption", kPictureX + kPictureWidth / 2, int(py) - 40,
                                Gui::ResolveText("#ClickToPlayScene"), 1.0f, 2);
    } else {
        device->SetColor(Core::Color(kLockedInk.r, kLockedInk.g, kLockedInk.b, uint8_t(alpha * 255)).Argb());
        Gui::GuiFonts::DrawFitted("Caption", kPictureX + kPictureWidth / 2, int(py) - 40,
                                  lockedCaptions_[size_t(selected_)], kPictureWidth, 2);
    }
    device->SetColor(0xFFFFFFFF);
}

} // namespace Screens
