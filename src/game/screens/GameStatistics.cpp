/*
 * Shows a finished level's results as a timed reveal: rows count up or are typed, then a tip is
 * typed below them. Start gathers the texts, schedules each entry and adds a controller that calls
 * Advance every frame. Advance moves one shared clock, from which UpdateShown derives the visible
 * part of each entry. The reveal ends through RevealAll, either when the clock runs out or when
 * Finish hurries it, and that turns the OK button on. Controller and widget share a link holding
 * the widget's pointer, which is nulled when the widget dies or starts again.
 */
#include "game/screens/GameStatistics.h"

#include "core/ControllerManager.h"
#include "core/Services.h"
#include "game/state/GameInfo.h"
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

// The order is the item index used throughout: the names, the caption keys, the numbers in Fill
// and the entries must all be kept in step.
constexpr const char* kItemNames[GameStatistics::kItemCount] = {
    "TilesValue", "TimeValue", "TimeBonusValue", "MatchesValue", "ScoreValue", "PiecesValue", "TipCaption",
    "Tip1",       "Tip2",      "Tip3",           "Tip4",         "Tip5",       "Tip6"};
constexpr const char* kCaptionKeys[GameStatistics::kTipCaption] = {
    "#StatisticsTiles",   "#StatisticsTime",  "#StatisticsTimeBonus",
    "#StatisticsMatches", "#StatisticsScore", "#StatisticsPieces"};

// Layout from the panel's top-left corner, y upwards.
constexpr int kTitleY = -56;
constexpr int kFirstRowY = -112;
// Rows go down from -112 in steps of 31, so the sixth stands at -267.
constexpr int kRowStep = 31;
constexpr int kMargin = 48;
constexpr int kTipCaptionBase = -375;
constexpr int kTipGap = 25;
constexpr int kTipStep = 15;

// The reveal: each result counts up in turn, then the tip is typed out.
constexpr float kFirstDelay = 0.25f;
constexpr float kRowDelay = 0.3f;
constexpr float kCountTime = 0.45f;
constexpr float kLettersPerSecond = 45.0f;

const Core::Color kCaptionColor(255, 226, 160);
const Core::Color kValueColor(255, 255, 255);
const Core::Color kTipCaptionColor(255, 238, 190);

Core::ControllerManager* SharedControllers() {
    return Core::services().controllers;
}

// Moves its statistics widget's reveal on every frame until the reveal is over or the widget
// is gone.
class StatisticsReveal : public Core::IController {
public:
    explicit StatisticsReveal(std::shared_ptr<GameStatistics*> link) : link_(std::move(link)) {
        name_ = "GameStatisticsReveal";
    }
    void Update(float dt) override {
        if (*link_) {
            (*link_)->Advance(dt);
        }
    }
    // The reveal is over when it was ended as a controller, when the widget is gone or has started
    // anew, or when the widget has stopped running. The link is tested before the widget is asked.
    bool IsFinished() override { return finished_ || !*link_ || !(*link_)->Running(); }

private:
    std::shared_ptr<GameStatistics*> link_;
};

void AppendNumber(std::string& out, int value) {
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "%d", value);
    out.append(buffer, size_t(std::max(0, n)));
}

} // namespace

// Made from a layout element, which gives the position, and run by the shared controller manager;
// the other constructor takes its manager from the caller and sets no position.
GameStatistics::GameStatistics(std::string name, const pugi::xml_node& element)
    : Widget(std::move(name)), controllers_(SharedControllers()) {
    Init();
    Gui::WidgetFile::Place(*this, Gui::WidgetFile::ReadPosition(element));
}

GameStatistics::GameStatistics(std::string name, Core::ControllerManager& controllers)
    : Widget(std::move(name)), controllers_(&controllers) {
    Init();
}

GameStatistics::~GameStatistics() {
    *link_ = nullptr;
}

void GameStatistics::Init() {
    SetSize(kWidth, kHeight);
    SetHoverCursor(false);
    // The extra level of pointer lets a controller outlive the widget: both hold the link, and the
    // destructor empties it.
    link_ = std::make_shared<GameStatistics*>(this);
    for (int i = 0; i < kItemCount; ++i) {
        Entry& e = items_[size_t(i)];
        if (i < kTipCaption) {
            e.font = "scores";
            e.color = kValueColor;
            e.y = kFirstRowY - kRowStep * i;
        } else if (i == kTipCaption) {
            e.font = "TitleLight";
            e.color = kTipCaptionColor;
        } else {
            // The heights of the tip's caption and lines are left to FillTip, as they depend on
            // the tip's length.
            e.font = "text";
        }
        e.full.reserve(64);
        e.shown.reserve(64);
    }
}

void GameStatistics::Register(Gui::WidgetFactory& factory) {
    factory.Register("GameStatistics", Gui::WidgetFactory::Of<GameStatistics>());
}

const char* GameStatistics::ItemName(int item) {
    return item >= 0 && item < kItemCount ? kItemNames[item] : "";
}

// Gives the final text, not the part revealed so far; an unknown name gives an empty string.
const std::string& GameStatistics::ItemText(const std::string& itemName) const {
    static const std::string kNone;
    for (int i = 0; i < kItemCount; ++i) {
        if (itemName == kItemNames[i]) {
            return items_[size_t(i)].full;
        }
    }
    return kNone;
}

std::string GameStatistics::FormatLevelTime(float seconds) {
    // Fractions are dropped and zero or less counts as 0: 125.9 gives " 02:05". From 100 minutes
    // on the minutes simply take more digits.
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
    PostReport("press");
    return true;
}

void GameStatistics::AcceptMessage(const Gui::Message& message) {
    if (message.is("Start")) {
        Start();
    } else if (message.is("Finish")) {
        Finish();
    }
}

// The order matters: the texts must be filled before Schedule, which times them by length, and
// running_ must be set before the controller is added, or it would count as finished at once.
void GameStatistics::Start() {
    SetOkActive(false);
    okEnabled_ = false;
    // A reveal still running from an earlier start stops with its link.
    *link_ = nullptr;
    link_ = std::make_shared<GameStatistics*>(this);

    panel_.Load("#StatisticsPanel");
    title_ = Gui::ResolveText("#StatisticsTitle");
    for (int i = 0; i < kTipCaption; ++i) {
        items_[size_t(i)].caption = Gui::ResolveText(kCaptionKeys[i]);
    }
    if (const Game::GameInfo* info = Core::services().gameInfo) {
        Fill(info->ActiveProfile(), info->LevelStart());
        // The profile's number counts from 0 and the text blocks from "Tip1", so 0 shows "Tip1".
        FillTip(info->ActiveProfile().wiseTipNumber + 1);
    } else {
        Fill(Game::PlayerProfile(), Game::LevelStartSnapshot());
        FillTip(1);
    }
    Schedule();
    clock_ = 0;
    running_ = true;
    // With the clock at 0 every entry is still before its start, so this clears what an earlier
    // reveal left on show.
    for (Entry& e : items_) {
        UpdateShown(e);
    }
    if (controllers_) {
        controllers_->addController(new StatisticsReveal(link_));
    }
}

void GameStatistics::Fill(const Game::PlayerProfile& p, const Game::LevelStartSnapshot& s) {
    // Level results are the profile's totals less the snapshot from the level's start; the time
    // bonus is taken as it stands and kept out of the score row. From 5000 to 6200 with a bonus of
    // 200, the rows show 1000 and 200. The 0 only holds the time's place.
    const int numbers[] = {
        p.tiles - s.tiles,  0, p.timeBonus, p.numMatches - s.numMatches, p.score - s.score - p.timeBonus,
        p.pieces - s.pieces};
    for (int i = 0; i < kTipCaption; ++i) {
        Entry& e = items_[size_t(i)];
        if (i == kTime) {
            e.full = FormatLevelTime(p.levelTime);
            // The time is typed like text, since counting needs a single number.
            e.counted = false;
            continue;
        }
        e.counted = true;
        e.number = numbers[i];
        e.full.assign(1, ' ');
        AppendNumber(e.full, e.number);
    }
}

void GameStatistics::FillTip(int tipNumber) {
    Entry& caption = items_[kTipCaption];
    caption.full = Gui::ResolveText("#StatisticsTip");
    // Cleared first, because a shorter tip, or none, would leave lines of the previous one.
    for (int i = kTip1; i < kItemCount; ++i) {
        items_[size_t(i)].full.clear();
    }
    const Gui::GUIManager* gui = Core::services().gui;
    const Gui::TextBlock* tip = gui ? gui->Text("Tip" + std::to_string(tipNumber)) : nullptr;
    const int height = tip ? int(tip->height) : 0;
    // A taller tip moves its caption up by half the extra height. Height 60 gives 42 - 375 = -333,
    // with the first line at -358 and the next at -373.
    caption.y = (height + 24) / 2 + kTipCaptionBase;
    for (int line = 0; line < kTipLines; ++line) {
        Entry& e = items_[size_t(kTip1 + line)];
        e.y = caption.y - kTipGap - kTipStep * line;
        // Missing lines stay empty and take no time in the reveal; lines of the tip beyond
        // kTipLines are not shown.
        if (!tip || line >= int(tip->lines.size())) {
            continue;
        }
        const Gui::TextLine& source = tip->lines[size_t(line)];
        e.full = source.text;
        e.font = source.font.empty() ? "text" : source.font;
        e.scale = source.scale;
        e.color = source.color;
    }
}

void GameStatistics::Schedule() {
    float at = kFirstDelay;
    for (int i = 0; i < kTipCaption; ++i) {
        Entry& e = items_[size_t(i)];
        e.start = at;
        e.length = kCountTime;
        at += kRowDelay;
    }
    // With the six rows starting from 0.25 s to 1.75 s, this puts the tip's caption at 2.5 s, 0.3
    // s after the last row has finished.
    at += kCountTime;
    for (int i = kTipCaption; i < kItemCount; ++i) {
        Entry& e = items_[size_t(i)];
        e.start = at;
        // Tip entries run strictly one after another, each lasting as long as its text: 45
        // characters take one second.
        e.length = float(e.full.size()) / kLettersPerSecond;
        at += e.length;
    }
    revealEnd_ = at;
}

void GameStatistics::UpdateShown(Entry& e) const {
    // The part of the entry's time that has passed, held within 0 and 1; an entry of no length
    // jumps from 0 to 1 at its start.
    const float share = e.length > 0 ? std::min(1.0f, std::max(0.0f, (clock_ - e.start) / e.length))
                                     : (clock_ >= e.start ? 1.0f : 0.0f);
    if (clock_ < e.start) {
        e.shown.clear();
        return;
    }
    if (e.counted) {
        e.shown.assign(1, ' ');
        // A value of 250 that starts at 0.25 s stands at 125 when the clock reads 0.475 s, half of
        // the count time.
        AppendNumber(e.shown, int(std::lround(float(e.number) * share)));
        return;
    }
    // Rounded up, so the first character appears as soon as any time has passed; the minimum keeps
    // the result within the text.
    const size_t letters = std::min(e.full.size(), size_t(std::ceil(float(e.full.size()) * share)));
    e.shown.assign(e.full, 0, letters);
}

void GameStatistics::Advance(float dt) {
    if (!running_) {
        return;
    }
    clock_ += dt;
    for (Entry& e : items_) {
        UpdateShown(e);
    }
    if (clock_ >= revealEnd_) {
        RevealAll();
    }
}

void GameStatistics::Finish() {
    // A request before kMinShowTime is dropped, not remembered, so the player has to ask again.
    if (running_ && clock_ >= kMinShowTime) {
        RevealAll();
    }
}

void GameStatistics::RevealAll() {
    // Copying the full texts makes the end state the same whether the clock ran out or was cut
    // short.
    for (Entry& e : items_) {
        e.shown = e.full;
    }
    running_ = false;
    // The guard sends the button its message once per Start.
    if (!okEnabled_) {
        okEnabled_ = true;
        SetOkActive(true);
    }
}

void GameStatistics::SetOkActive(bool active) {
    // Uses the widget's own layer, or kLayer when it has no layer name. If the manager, the layer
    // or the button isn't there, nothing happens.
    Gui::GUIManager* gui = Core::services().gui;
    Gui::Layer* layer = gui ? gui->getLayer(LayerName().empty() ? kLayer : LayerName()) : nullptr;
    if (Gui::Widget* ok = layer ? layer->getWidget(kOkButton) : nullptr) {
        ok->AcceptMessage(Gui::Message("Active", active ? 1 : 0));
    }
}

void GameStatistics::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!visible_ || !device) {
        return;
    }
    const int left = absX_;
    // Entry heights are negative offsets from this top edge, since y grows upwards.
    const int top = absY_ + height_;
    const uint8_t alpha = color_.a;
    auto tinted = [alpha](const Core::Color& c) {
        // Scales the colour's own alpha by the widget's, so texts fade together with the panel.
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
        device->SetColor(tinted(kTipCaptionColor));
        Gui::GuiFonts::DrawText("Title", left + width_ / 2, top + kTitleY, title_, 1.0f, 2);
    }
    for (int i = 0; i < kItemCount; ++i) {
        const Entry& e = items_[size_t(i)];
        // Hides a row's caption until its turn. The clock counts only while running, because a
        // reveal cut short by Finish leaves it before some starts.
        if (running_ && clock_ < e.start) {
            continue;
        }
        if (!e.caption.empty()) {
            device->SetColor(tinted(kCaptionColor));
            Gui::GuiFonts::DrawText("Caption", left + kMargin, top + e.y, e.caption, 1.0f, 0);
        }
        if (e.shown.empty()) {
            continue;
        }
        device->SetColor(tinted(e.color));
        if (i < kTipCaption && e.counted) {
            // Counting numbers are set against the right margin, so their last digit stays put
            // while digits are added on the left.
            Gui::GuiFonts::DrawText(e.font, left + width_ - kMargin, top + e.y, e.shown, e.scale, 1);
        } else if (i < kTipCaption) {
            // A typed value grows to the right from where the whole of it will start.
            const int start = left + width_ - kMargin - Gui::GuiFonts::TextWidth(e.font, e.full);
            Gui::GuiFonts::DrawText(e.font, start, top + e.y, e.shown, e.scale, 0);
        } else {
            Gui::GuiFonts::DrawText(e.font, left + width_ / 2, top + e.y, e.shown, e.scale, 2);
        }
    }
    EndColor();
}

} // namespace Screens
