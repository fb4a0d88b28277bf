#pragma once

#include "core/Controller.h"
#include "gui/Widget.h"

#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Gui {

class ListBox;

// Moves a list one row in 0.2 s. It holds the list only through a token the list owns, so
// a list dropped mid-scroll is never touched again.
class ListScrollController : public Core::IController {
public:
    static constexpr float kDuration = 0.2f;
    ListScrollController(ListBox& list, std::weak_ptr<int> alive, bool down);
    void Update(float dt) override;
    bool IsFinished() override;

private:
    ListBox& list_;
    std::weak_ptr<int> alive_;
    bool down_;
};

// A scrolling list of strings with a selected row and two scroll buttons elsewhere in its
// layer. Reports "Chosen" when a row is clicked and "DoubleClick" when one is double-clicked.
class ListBox : public Widget {
public:
    // Told the text of the row under the pointer when it moves onto a row, and an empty text
    // when it leaves the rows; the profile preview listens here (and ignores names that are
    // not players).
    using HoverHook = std::function<void(const std::string& player)>;
    static void SetHoverHook(HoverHook hook);

    ListBox(std::string name, const pugi::xml_node& element);
    ~ListBox() override;

    bool MouseDown(const Core::Point& point) override;
    void MouseDoubleClick(const Core::Point& point) override;
    void MouseMove(const Core::Point& point) override;
    void Draw() override;
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    const std::vector<std::string>& Items() const { return items_; }
    std::string CurrentItem() const;
    int First() const { return first_; }
    int SelectedRow() const { return selectedRow_; }
    int HoveredRow() const { return hoveredRow_; }
    int VisibleRows() const { return visibleRows_; }
    int Step() const { return step_; }
    bool Scrolling() const { return scrolling_; }
    int ScrollOffset() const { return scrollOffset_; }

private:
    friend class ListScrollController;

    // The visible row under the point, or -1.
    int RowAt(const Core::Point& point) const;
    void SelectIndex(int index);
    bool StartScroll(bool down);
    void FinishScroll(bool down);
    void UpdateButtons();
    void DrawRow(int row, int offset, int alpha) const;

    std::vector<std::string> items_;
    std::string activeFont_ = "ButtonActive";
    std::string normalFont_ = "ButtonNormal";
    std::string scrollUpButton_;
    std::string scrollDownButton_;
    bool scrolling_ = false;
    int first_ = 0;
    int step_ = 52;
    int visibleRows_ = 3;
    int scrollOffset_ = 0;
    int fade_ = 0;
    int selectedRow_ = 0;
    int hoveredRow_ = -1;
    // What the hover hook was told last ("" for no row), once it was told anything.
    bool hoverTold_ = false;
    std::string hoverItem_;
    int rowWidth_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Gui
