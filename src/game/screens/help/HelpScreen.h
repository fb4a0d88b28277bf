#pragma once

#include "effects/SplinePath.h"
#include "gui/FrameDriver.h"
#include "gui/TextResources.h"
#include "gui/Widget.h"

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Gui {
class WidgetFactory;
}
namespace Field {
class GameField;
}
namespace Core {
class ControllerManager;
}

namespace Screens {

// One entry of the help timeline: a sub-window's pan ("Move", "Sleep") or a window's lesson
// start or caption ("RunHelp", "ShowText", "Sleep").
struct HelpAction {
    std::string name;
    int window = 0;     // index of the owning window
    int subWindow = -1; // index of the owning sub-window, -1 for a window's own action
    float start = 0;    // seconds into the timeline
    float duration = 0;
    float speed = 1; // 1 / duration
    float progress = 0;
    bool started = false;
    bool done = false;
    Effects::SplinePath x, y; // "Move"
    // "ShowText"
    int textX = 0, textY = 0;
    Gui::TextBlock text;
    float fade = 0;
    float alpha1 = 0, alpha2 = 0;
    float alpha = 0;
};

// The help screen: small play fields in windows act out recorded lessons, magnified views pan
// over them and captions fade in and out, all on one timeline read from "help.xml" that
// starts over after its duration.
class HelpScreen : public Gui::Widget {
public:
    struct SubWindow {
        int x = 0, y = 0, w = 0, h = 0; // on the screen, y up
        float panX = 0, panY = 0;
        float scale = 1;
    };
    struct Window {
        int x = 0, y = 0, w = 0, h = 0;
        Field::GameField* field = nullptr; // owned by the widget
        // The lower-left corner of the field's artefact panel in the field's drawing space
        // (without "ArtefactPos" the panel stays where the play screen has it).
        int artefactX = 0, artefactY = 0;
        int page = 0; // the screen shows one page of windows at a time
        std::vector<SubWindow> subWindows;
    };

    HelpScreen(std::string name, const pugi::xml_node& element);
    // Reads `path` with the given controller manager for its fields (tests).
    HelpScreen(std::string name, const std::string& path, Core::ControllerManager& controllers);
    ~HelpScreen() override;

    // "Start", "Stop", "Init"; "NextPage", "PreviousPage" (wrapping round) and "SetPage" n
    // (from 0) show another page of windows and start its timeline.
    void AcceptMessage(const Gui::Message& message) override;
    void Draw() override;

    // The controller's frame: the timeline moves on by dt.
    void Update(float dt);
    bool Running() const { return running_; }
    float Time() const { return time_; }
    float Duration() const { return duration_; }
    const std::vector<Window>& Windows() const { return windows_; }
    const std::vector<HelpAction>& Actions() const { return actions_; }
    Field::GameField* FieldOf(int window) const;
    int Page() const { return page_; }
    int PageCount() const { return pageCount_; }

private:
    bool Load(const std::string& path);
    void Start();
    void Stop();
    void DrawWindowFrame(const Window& window);
    void DrawSubWindow(const Window& window, const SubWindow& view);
    void ShowPage(int page);
    // Stops, shows the page, and plays it at once when the screen is shown.
    void TurnTo(int page);
    bool OnPage(int window) const;

    Core::ControllerManager* controllers_ = nullptr;
    std::vector<Window> windows_;
    std::vector<std::unique_ptr<Field::GameField>> fields_;
    std::vector<HelpAction> actions_;
    float duration_ = 0;
    float time_ = 0;
    bool running_ = false;
    bool shown_ = false; // between "Start" and "Stop"
    int page_ = 0;
    int pageCount_ = 1;
    std::string pageText_; // "2 / 5", made when the page changes
    Gui::FrameLink frames_;
};

} // namespace Screens
