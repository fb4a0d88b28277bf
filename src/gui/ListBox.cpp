/*
 * Shows a window of rows onto a list of strings, with one row selected, and scrolls it by one item
 * at a time. first_ is the item in the top row, and selectedRow_ counts from there, so the
 * selected item is their sum. Messages change the list or start a scroll; a separate controller
 * then animates the offset and fade that Draw reads, and FinishScroll moves the window at the end.
 * Scroll messages that arrive during the animation are ignored.
 */
#include "gui/ListBox.h"

#include "core/ControllerManager.h"
#include "core/DataFile.h"
#include "core/Services.h"
#include "gui/GUIManager.h"
#include "gui/Layer.h"
#include "gui/TextResources.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"

#include <algorithm>
#include <utility>

namespace Gui {

namespace {

const std::string kNoItem;

ListBox::HoverHook& Hook() {
    // A local static, so the hook exists on first use whatever the order of static initialisation;
    // all list boxes share it.
    static ListBox::HoverHook hook;
    return hook;
}

} // namespace

ListScrollController::ListScrollController(ListBox& list, std::weak_ptr<int> alive, bool down)
    : list_(list), alive_(std::move(alive)), down_(down) {
    name_ = "ListScroll";
}

void ListScrollController::Update(float dt) {
    // list_ is a plain reference, so the token is tested before the list is touched, here and in
    // IsFinished.
    if (alive_.expired()) {
        return;
    }
    int offset = int(float(list_.step_) * progress_ / kDuration);
    // Zero would make Draw take the list for one at rest. Otherwise the offset grows with time: a
    // step of 20 is at 10 halfway through.
    offset = std::max(offset, 1);
    list_.scrollOffset_ = down_ ? offset : -offset;
    list_.fade_ = std::clamp(int(255.0f * progress_ / kDuration), 0, 255);
    progress_ += dt;
}

bool ListScrollController::IsFinished() {
    if (alive_.expired()) {
        return true;
    }
    if (progress_ < kDuration) {
        return false;
    }
    // The window moves only now; during the animation first_ still names the old top item.
    list_.FinishScroll(down_);
    return true;
}

void ListBox::SetHoverHook(HoverHook hook) {
    Hook() = std::move(hook);
}

ListBox::ListBox(std::string name, const pugi::xml_node& element) : Widget(std::move(name)) {
    Core::ReadAttr(element, "width", rowWidth_);
    Core::ReadAttr(element, "step", step_);
    Core::ReadAttr(element, "numOfItems", visibleRows_);
    // A list lives on the 600-unit screen: more rows, or taller ones, cannot be seen, and
    // every frame walks the rows.
    step_ = std::clamp(step_, 0, Core::kScreenHeight);
    visibleRows_ = std::clamp(visibleRows_, 0, Core::kScreenHeight);
    WidgetFile::Place(*this, WidgetFile::ReadPosition(element));
    if (pugi::xml_node items = element.child("items")) {
        for (pugi::xml_node item : items.children("item")) {
            items_.push_back(ResolveText(item.child_value()));
        }
    }
    if (pugi::xml_node font = element.child("font")) {
        Core::ReadAttr(font, "normal", normalFont_);
        Core::ReadAttr(font, "active", activeFont_);
    }
    scrollUpButton_ = element.child("buttonScrollUp").child_value();
    scrollDownButton_ = element.child("buttonScrollDown").child_value();
}

ListBox::~ListBox() = default;

std::string ListBox::CurrentItem() const {
    const int index = first_ + selectedRow_;
    // A row may be selected that has no item, in a short or empty list; the answer is then an
    // empty string.
    if (index < 0 || index >= int(items_.size())) {
        return std::string();
    }
    return items_[size_t(index)];
}

int ListBox::RowAt(const Core::Point& point) const {
    // The row width is centred on absX_. A step of zero gives rows no height, so nothing can be
    // hit.
    if (point.x < absX_ - rowWidth_ / 2 || point.x > absX_ + rowWidth_ / 2 || step_ <= 0) {
        return -1;
    }
    for (int i = 0; i < visibleRows_; ++i) {
        // Rows go downwards while y grows upwards: with absY_ 300 and a step of 20, row 0 covers
        // 300 to 319 and row 1 covers 280 to 299.
        const int bottom = absY_ - i * step_;
        if (point.y >= bottom && point.y <= bottom + step_ - 1) {
            return i;
        }
    }
    return -1;
}

bool ListBox::MouseDown(const Core::Point& point) {
    Widget::MouseDown(point);
    const int row = RowAt(point);
    if (row < 0) {
        return false;
    }
    selectedRow_ = row;
    // Screens that follow the choice (the particle viewer's title) hear of it at once.
    PostReport("Chosen");
    return true;
}

void ListBox::MouseDoubleClick(const Core::Point& point) {
    // A double click selects first, so "Chosen" is reported before "DoubleClick"; off the rows
    // neither is.
    if (ListBox::MouseDown(point)) {
        PostReport("DoubleClick");
    }
}

void ListBox::MouseMove(const Core::Point& point) {
    Widget::MouseMove(point);
    const int row = RowAt(point);
    hoveredRow_ = row;
    if (!Hook()) {
        return;
    }
    // The item under the pointer, not its row: a scroll or a changed list under a still
    // pointer (which the main loop moves to where it is every frame) is told too.
    const int index = row < 0 ? -1 : first_ + row;
    if (index >= int(items_.size())) {
        return; // a row without an item changes nothing
    }
    const std::string& item = index < 0 ? kNoItem : items_[size_t(index)];
    // hoverTold_ lets the first report through even when it is the empty one, which would
    // otherwise equal the initial hoverItem_.
    if (hoverTold_ && item == hoverItem_) {
        return;
    }
    hoverTold_ = true;
    hoverItem_ = item;
    Hook()(hoverItem_);
}

void ListBox::SelectIndex(int index) {
    if (index < 0 || index >= int(items_.size())) {
        return;
    }
    // The item goes to the bottom row, unless that would leave the window above the list.
    first_ = index - visibleRows_ + 1;
    selectedRow_ = visibleRows_ - 1;
    if (first_ < 0) {
        first_ = 0;
        selectedRow_ = index;
    }
}

bool ListBox::StartScroll(bool down) {
    Core::ControllerManager* controllers = Core::services().controllers;
    if (!controllers) {
        return false;
    }
    scrolling_ = true;
    controllers->AddController(std::make_unique<ListScrollController>(*this, alive_, down));
    return true;
}

void ListBox::FinishScroll(bool down) {
    scrollOffset_ = 0;
    if (down) {
        ++first_;
        // The selected item moves up a row with the window. From the top row it leaves the window,
        // and the selection passes to the new top item.
        selectedRow_ = std::max(selectedRow_ - 1, 0);
    } else {
        --first_;
        // The row was already raised when the scroll began; if that took it past the bottom row,
        // it is brought back and the item above becomes the selected one.
        selectedRow_ = std::min(selectedRow_, visibleRows_ - 1);
    }
    scrolling_ = false;
    UpdateButtons();
}

void ListBox::UpdateButtons() {
    GUIManager* gui = Core::services().gui;
    Layer* layer = gui ? gui->FindLayer(layerName_) : nullptr;
    if (!layer) {
        return;
    }
    const int count = int(items_.size());
    if (Widget* up = layer->FindWidget(scrollUpButton_)) {
        up->AcceptMessage(Message("Active", first_ < count - visibleRows_ ? 1 : 0));
    }
    if (Widget* down = layer->FindWidget(scrollDownButton_)) {
        down->AcceptMessage(Message("Active", first_ > 0 ? 1 : 0));
    }
}

void ListBox::AcceptMessage(const Message& message) {
    const std::string& data = message.Data();
    if (message.Is("ScrollUp")) {
        if (first_ > 0 && !scrolling_) {
            if (StartScroll(false)) {
                // Makes up for FinishScroll lowering first_: item 4 is row 1 with first_ 3 and row
                // 2 with first_ 2. It is done only if the scroll really started.
                ++selectedRow_;
            }
        }
    } else if (message.Is("ScrollDown")) {
        // With 10 items and 4 visible rows, first_ stops at 6, which puts the last item in the
        // bottom row.
        if (first_ < int(items_.size()) - visibleRows_ && !scrolling_) {
            StartScroll(true);
        }
    } else if (message.Is("UpdateButtons")) {
        UpdateButtons();
    } else if (message.Is("Add")) {
        items_.push_back(data);
        UpdateButtons();
    } else if (message.Is("Set")) {
        auto it = std::find(items_.begin(), items_.end(), data);
        if (it != items_.end()) {
            SelectIndex(int(it - items_.begin()));
        }
        UpdateButtons();
    } else if (message.Is("Delete")) {
        // Of equal items only the first is deleted.
        auto it = std::find(items_.begin(), items_.end(), data);
        if (it != items_.end()) {
            const int index = int(it - items_.begin());
            items_.erase(it);
            // The item that moved into the gap is selected, or the new last one when the end was
            // deleted.
            if (index < int(items_.size())) {
                SelectIndex(index);
            } else if (!items_.empty()) {
                SelectIndex(int(items_.size()) - 1);
            }
        }
        UpdateButtons();
    }
}

Message ListBox::QueryState(const Message& message) {
    if (message.Is("CurrentItem")) {
        return Message(name_, CurrentItem());
    }
    return Message();
}

void ListBox::DrawRow(int row, int offset, int alpha) const {
    const int index = first_ + row;
    // Scrolling also asks for the rows just outside the window, and a short list leaves rows
    // empty; these draw nothing.
    if (index < 0 || index >= int(items_.size())) {
        return;
    }
    Core::Color color = color_;
    // Scales the widget's own alpha: 200 at a fade of 128 gives 100.
    color.a = uint8_t(int(color.a) * std::clamp(alpha, 0, 255) / 255);
    Render::Device()->SetColor(color.Argb());
    const std::string& font = row == selectedRow_ ? activeFont_ : normalFont_;
    const int middle = absY_ - row * step_ + step_ / 2 + offset;
    const std::string& item = items_[size_t(index)];
    if (rowWidth_ > 0) {
        // An item wider than its row is drawn smaller, so that it stays on the row.
        GuiFonts::DrawFitted(font, absX_, middle, item, rowWidth_, 2, true);
    } else {
        GuiFonts::DrawText(font, absX_, middle, item, 1.0f, 2, true);
    }
}

void ListBox::Draw() {
    if (!Render::Device()) {
        return;
    }
    if (scrollOffset_ == 0) {
        for (int row = 0; row < visibleRows_; ++row) {
            DrawRow(row, 0, 255);
        }
    } else if (scrollOffset_ > 0) {
        // Moving down the list: the top row leaves upwards, the row below the window enters.
        DrawRow(0, scrollOffset_, 255 - fade_);
        for (int row = 1; row < visibleRows_; ++row) {
            DrawRow(row, scrollOffset_, 255);
        }
        DrawRow(visibleRows_, scrollOffset_, fade_);
    } else {
        // The negative offset moves rows down: the row above the window fades in while the bottom
        // one fades out.
        DrawRow(-1, scrollOffset_, fade_);
        for (int row = 0; row + 1 < visibleRows_; ++row) {
            DrawRow(row, scrollOffset_, 255);
        }
        DrawRow(visibleRows_ - 1, scrollOffset_, 255 - fade_);
    }
    EndColor();
}

} // namespace Gui
