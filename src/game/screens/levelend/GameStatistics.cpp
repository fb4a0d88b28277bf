/*
 * Fills a panel with a level's results and a tip, then reveals them one after another. The
 * constructors prepare the text items in document_; the "Start" command fills them from the
 * player's profile and the level's starting snapshot and begins the reveal, which Advance() drives
 * frame by frame. The reveal ends in RevealAll(), reached either when the document has finished or
 * through the "Finish" command, and that is where the "Ok" button is enabled. The Item enum ties
 * everything together: names, captions, rows and numbers are all indexed by it.
 */
#include "game/screens/levelend/GameStatistics.h"

#include "core/ControllerManager.h"
#include "core/Services.h"
#include "game/state/GameInfo.h"
#include "gui/CommandTable.h"
#include "gui/GUIManager.h"
#include "gui/Layer.h"
#include "gui/TextResources.h"
#include "gui/WidgetFactory.h"
#include "gui/WidgetTexture.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Screens {

namespace {

// Indexed by Item, so the order must follow the enum. The names are also the keys by which
// document_ finds its items; the caption keys below cover just the results before kTipCaption.
constexpr const char* kItemNames[GameStatistics::kItemCount] = {
    "TilesValue", "TimeValue", "TimeBonusValue", "MatchesValue", "ScoreValue", "PiecesValue", "TipCaption",
    "Tip1",       "Tip2",      "Tip3",           "Tip4",         "Tip5",       "Tip6"};
constexpr const char* kCaptionKeys[GameStatistics::kTipCaption] = {
    "#StatisticsTiles",   "#StatisticsTime",  "#StatisticsTimeBonus",
    "#StatisticsMatches", "#StatisticsScore", "#StatisticsPieces"};

// Layout from the panel's top-left corner, y upwards.
constexpr int kTitleY = -56;
// Row i stands at -112 - 31 * i, so the first result is at -112 and the sixth at -267.
constexpr int kFirstRowY = -112;
constexpr int kRowStep = 31;
constexpr int kMargin = 48;
constexpr int kTipCaptionBase = -375;
constexpr int kTipGap = 25;
constexpr int kTipStep = 15;

// Without the effects file the results still appear in turn, plainly.
constexpr float kFirstDelay = 0.25f;
// The results start at 0.25, 0.55 and so on up to 1.75 seconds. The tip caption follows at 0.25 +
// 6 * 0.3 + 0.45 = 2.5, and the tip lines from 2.65 to 3.4.
constexpr float kRowDelay = 0.3f;
constexpr float kAppearTime = 0.45f;
constexpr float kTipLineDelay = 0.15f;

const Core::Color kCaptionColor(255, 226, 160);
const Core::Color kTitleColor(255, 238, 190);

Core::ControllerManager* SharedControllers() {
    return Core::services().controllers;
}

void AppendNumber(std::string& out, int value) {
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "%d", value);
    // snprintf returns a negative number on failure, which would turn into a huge size; the max
    // makes it append nothing.
    out.append(buffer, size_t(std::max(0, n)));
}

} // namespace

GameStatistics::GameStatistics(std::string name, const pugi::xml_node& element)
    : Widget(std::move(name)), controllers_(SharedControllers()) {
    Init();
    Gui::WidgetFile::Place(*this, Gui::WidgetFile::ReadPosition(element));
}

GameStatistics::GameStatistics(std::string name, Core::ControllerManager& controllers)
    : Widget(std::move(name)), controllers_(&controllers) {
    Init();
}

GameStatistics::~GameStatistics() = default;

void GameStatistics::Init() {
    SetSize(kWidth, kHeight);
    SetHoverCursor(false);
    DefaultItems();
    // The file's items replace the plain ones of the same name.
    document_.Load(kEffectsFile);
    // The document's origin is the panel's top-left corner; the effects start from the lower left.
    document_.Attach(&effects_);
    document_.SetEffectOrigin(0.0f, float(kHeight));
}

void GameStatistics::DefaultItems() {
    for (int i = 0; i < kItemCount; ++i) {
        Gui::TextEffectItem& item = document_.Add(kItemNames[i]);
        item.mode = Gui::TextEffectItem::kStringBoom;
        item.appearTime = kAppearTime;
        if (i < kTipCaption) {
            item.font = "scores";
            item.align = Gui::TextEffectItem::kAlignRight;
            item.x = float(kWidth - kMargin);
            item.y = float(kFirstRowY - kRowStep * i);
            item.delay = kFirstDelay + kRowDelay * float(i);
            continue;
        }
        // Tip items get no y here, because it depends on the height of the tip: FillTip() sets it
        // at every start, also for items that came from the effects file.
        item.font = i == kTipCaption ? "TitleLight" : "text";
        item.align = Gui::TextEffectItem::kAlignCentre;
        item.x = float(kWidth / 2);
        item.delay = kFirstDelay + kRowDelay * float(kTipCaption) + kAppearTime +
                     kTipLineDelay * float(i - kTipCaption);
    }
}

// The lookups by index go through this check, so an index out of range never reads past the table.
const char* GameStatistics::ItemName(int item) {
    return item >= 0 && item < kItemCount ? kItemNames[item] : "";
}

const std::string& GameStatistics::ItemText(const std::string& itemName) const {
    // Static, because the function returns a reference and needs a string that outlives the call
    // when no such item exists.
    static const std::string kNone;
    const Gui::TextEffectItem* item = document_.Find(itemName);
    return item ? item->value : kNone;
}

const std::string& GameStatistics::ItemText(int item) const {
    return ItemText(ItemName(item));
}

int GameStatistics::ItemY(int item) const {
    const Gui::TextEffectItem* found = document_.Find(ItemName(item));
    return found ? int(found->y) : 0;
}

int GameStatistics::ItemState(int item) const {
    const Gui::TextEffectItem* found = document_.Find(ItemName(item));
    return found ? found->state : Gui::TextEffectItem::kWaiting;
}

std::string GameStatistics::FormatLevelTime(float seconds) {
    // Drops the fraction and treats negative times as 0: 125.9 seconds give " 02:05", and 6000
    // give " 100:00". The leading space matches the one Fill() puts before the numbers.
    const long whole = seconds > 0 ? long(seconds) : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %02ld:%02ld", whole / 60, whole % 60);
    return buffer;
}

bool GameStatistics::MouseDown(const Core::Point& point) {
    // A press on the results lets the layer's script hurry them ("Finish").
    if (!visible_ || !HitTest(point)) {
        return false;
    }
    // Only reports the press, whether or not a reveal is running; Finish() decides if hurrying is
    // allowed.
    PostReport("press");
    return true;
}

void GameStatistics::AcceptMessage(const Gui::Message& message) {
    static const Gui::CommandTable<GameStatistics> kCommands{
        {"Start", [](GameStatistics& g, const Gui::Message&) { g.Start(); }},
        {"Finish", [](GameStatistics& g, const Gui::Message&) { g.Finish(); }},
    };
    kCommands.Run(*this, message);
}

void GameStatistics::Start() {
    // Disabled before anything else, and okEnabled_ is cleared with it so that RevealAll() will
    // send the enabling message again for this run.
    SetOkActive(false);
    okEnabled_ = false;
    // A reveal still running from an earlier start stops.
    frames_.Stop();
    panel_.Load("#StatisticsPanel");
    title_ = Gui::ResolveText("#StatisticsTitle");
    for (int i = 0; i < kTipCaption; ++i) {
        captions_[size_t(i)] = Gui::ResolveText(kCaptionKeys[i]);
    }
    if (const Game::GameInfo* info = Core::services().gameInfo) {
        Fill(info->ActiveProfile(), info->LevelStart());
        // The stored number counts from 0 and the tip texts from 1: wiseTipNumber 0 shows "Tip1".
        FillTip(info->ActiveProfile().wiseTipNumber + 1);
    } else {
        Fill(Game::PlayerProfile(), Game::LevelStartSnapshot());
        FillTip(1);
    }
    // Comes after the filling, so texts, positions and the active flags of the tip lines are
    // settled when the reveal begins.
    document_.Start();
    clock_ = 0;
    running_ = true;
    if (controllers_) {
        frames_.Start(
            controllers_, [this](float dt) { Advance(dt); }, "GameStatisticsReveal",
            [this] { return !Running(); });
    }
}

// Does not check the index, unlike ItemName(); callers must pass a valid Item.
void GameStatistics::SetItem(int item, const std::string& text) {
    document_.SetText(kItemNames[item], text);
}

void GameStatistics::Fill(const Game::PlayerProfile& p, const Game::LevelStartSnapshot& s) {
    // In the order of Item. The 0 only holds the place of kTime, which is written as text below.
    // The profile's score includes the time bonus, which has its own row, so it is taken off: from
    // 1000 to 1700 with a bonus of 200 shows 500.
    const int numbers[] = {
        p.tiles - s.tiles,  0, p.timeBonus, p.numMatches - s.numMatches, p.score - s.score - p.timeBonus,
        p.pieces - s.pieces};
    std::string text;
    for (int i = 0; i < kTipCaption; ++i) {
        if (i == kTime) {
            SetItem(i, FormatLevelTime(p.levelTime));
            continue;
        }
        text.assign(1, ' ');
        AppendNumber(text, numbers[i]);
        SetItem(i, text);
    }
}

void GameStatistics::FillTip(int tipNumber) {
    SetItem(kTipCaption, Gui::ResolveText("#StatisticsTip"));
    const Gui::GUIManager* gui = Core::services().gui;
    const Gui::TextBlock* tip = gui ? gui->Text("Tip" + std::to_string(tipNumber)) : nullptr;
    const int height = tip ? int(tip->height) : 0;
    // A taller tip moves the caption up by half its height. A height of 60 gives (60 + 24) / 2 -
    // 375 = -333, which puts the lines at -358, -373 and so on. Without a tip the caption stands
    // at -363 and no lines follow.
    const int captionY = (height + 24) / 2 + kTipCaptionBase;
    if (Gui::TextEffectItem* caption = document_.Find(kItemNames[kTipCaption])) {
        caption->y = float(captionY);
    }
    for (int line = 0; line < kTipLines; ++line) {
        Gui::TextEffectItem* item = document_.Find(kItemNames[kTip1 + line]);
        if (!item) {
            continue;
        }
        item->y = float(captionY - kTipGap - kTipStep * line);
        // Lines the tip does not have neither appear nor hold up the end.
        const bool used = tip && line < int(tip->lines.size());
        item->active = used;
        item->SetText(used ? tip->lines[size_t(line)].text : std::string());
    }
}

void GameStatistics::Advance(float dt) {
    if (!running_) {
        return;
    }
    // Finish() measures its minimum time on this clock, so it advances only while the reveal runs.
    clock_ += dt;
    document_.Update(dt);
    if (document_.Finished()) {
        RevealAll();
    }
}

void GameStatistics::Finish() {
    // A request that comes too early is dropped, not remembered: one at 0.2 seconds does nothing,
    // and another is needed after 0.3.
    if (running_ && clock_ >= kMinShowTime) {
        RevealAll();
    }
}

void GameStatistics::RevealAll() {
    document_.FinishNow();
    running_ = false;
    // Sends the enabling message once per start, even if this is reached again.
    if (!okEnabled_) {
        okEnabled_ = true;
        SetOkActive(true);
    }
}

void GameStatistics::SetOkActive(bool active) {
    Gui::GUIManager* gui = Core::services().gui;
    // Looked up anew at each call, so no pointer to the button is kept. A missing manager, layer
    // or button just means that no message is sent.
    Gui::Layer* layer = gui ? gui->FindLayer(LayerName().empty() ? kLayer : LayerName()) : nullptr;
    if (Gui::Widget* ok = layer ? layer->FindWidget(kOkButton) : nullptr) {
        ok->AcceptMessage(Gui::Message("Active", active ? 1 : 0));
    }
}

void GameStatistics::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    const int left = absX_;
    // y grows upwards, so the top edge is the bottom plus the height, and the negative layout
    // constants count down from it.
    const int top = absY_ + height_;
    const uint8_t alpha = color_.a;
    // Scales a colour's alpha by the widget's own, so title and captions fade with the panel: 255
    // at a widget alpha of 128 gives 128.
    auto tinted = [alpha](const Core::Color& c) {
        return Core::Color(c.r, c.g, c.b, uint8_t(int(c.a) * int(alpha) / 255)).Argb();
    };

    if (panel_) {
        device->SetColor(color_.Argb());
        device->BindTexture(*panel_.Get());
        // The frame fills the top of the picture; its shadow hangs below the widget.
        device->DrawQuadUV(float(left), float(top - panel_->imageHeight), float(panel_->imageWidth),
                           float(panel_->imageHeight), panel_->MaxU(), panel_->MaxV());
    }
    if (!title_.empty()) {
        device->SetColor(tinted(kTitleColor));
        Gui::GuiFonts::DrawText("Title", left + width_ / 2, top + kTitleY, title_, 1.0f, 2);
    }
    // A result's caption shows once its value begins to appear.
    device->SetColor(tinted(kCaptionColor));
    for (int i = 0; i < kTipCaption; ++i) {
        // Before the first start the captions are empty and nothing is drawn. Once the reveal is
        // over the item states no longer matter, and all captions show.
        if (captions_[size_t(i)].empty() || (running_ && ItemState(i) == Gui::TextEffectItem::kWaiting)) {
            continue;
        }
        Gui::GuiFonts::DrawText("Caption", left + kMargin, top + kFirstRowY - kRowStep * i,
                                captions_[size_t(i)], 1.0f, 0);
    }
    device->SetColor(color_.Argb());
    document_.Draw(float(left), float(top));
    EndColor();
}

} // namespace Screens
