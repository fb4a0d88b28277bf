/*
 * Plays a help timeline read from an XML file. Load() turns the file into lists of windows, play
 * fields and timed actions, and Update() walks the actions of the shown page, which start lessons,
 * pan views and fade captions. Draw() only reads the state that Update() leaves behind. Commands
 * arrive through AcceptMessage(): Start() rewinds the actions and sets the timeline running, while
 * Stop() halts it along with the lessons. Actions refer to windows and sub-windows by index, so
 * those lists must keep their order after loading. Without a controller manager the windows load
 * with no play fields.
 */
#include "game/screens/help/HelpScreen.h"

#include "core/ControllerManager.h"
#include "core/DataFile.h"
#include "core/Log.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "game/field/ArtefactPanel.h"
#include "game/field/FieldModel.h"
#include "game/field/GameField.h"
#include "gui/CommandTable.h"
#include "gui/Message.h"
#include "gui/WidgetFactory.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "resources/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace Screens {

namespace {

// Progress per second: a duration of 4 gives 0.25, so progress reaches 1 after four seconds. A
// zero duration would divide by zero; the rate of 1000 finishes such an action within a
// millisecond instead.
float Speed(float duration) {
    return duration > 0 ? 1.0f / duration : 1000.0f;
}

// Rebuilds the spline from the "Key" children in file order. A missing node has no children in
// pugixml, so it leaves the spline empty, which SplineAt() reads as 0.
void ReadSpline(const pugi::xml_node& node, Effects::SplinePath& spline) {
    spline.Clear();
    for (pugi::xml_node key : node.children("Key")) {
        float value = 0;
        Core::ReadAttr(key, "value", value);
        spline.AddKey(value);
    }
    spline.CalculateGradient(false);
}

// The pan of a spline at progress p; a spline of one key stays on it.
float SplineAt(const Effects::SplinePath& spline, float p) {
    // With fewer than two keys there is no sector to interpolate in. No keys at all give 0, so a
    // sub-window's "Move" without an "X" node sets the horizontal pan to 0 rather than leaving it
    // alone.
    if (spline.SectorCount() < 1) {
        return spline.Keys().empty() ? 0.0f : spline.Keys().front().value;
    }
    return spline.ValueAt(std::clamp(p, 0.0f, 1.0f));
}

const uint32_t kFrameGold = 0xFFD9A441;
const uint32_t kFrameShade = 0xC0080C1C;
// Where the page number stands, under the title.
const int kPageTextX = 400;
const int kPageTextY = 530;

} // namespace

HelpScreen::HelpScreen(std::string name, const pugi::xml_node&)
    : Widget(std::move(name)), controllers_(Core::services().controllers) {
    SetSize(Core::kScreenWidth, Core::kScreenHeight);
    static_ = true;
    // controllers_ is already set by the initializer list, and it has to be, because Load()
    // creates play fields only when it is there. The result is not checked: after a failed load
    // windows_ is empty and there is simply nothing to show.
    Load("help.xml");
    if (controllers_) {
        frames_.Start(
            controllers_, [this](float dt) { Update(dt); }, "HelpController");
    }
    // Comes after Load(), because "Init" stops the lesson of the fields that have been loaded by
    // then.
    AcceptMessage(Gui::Message("Init"));
}

HelpScreen::HelpScreen(std::string name, const std::string& path, Core::ControllerManager& controllers)
    : Widget(std::move(name)), controllers_(&controllers) {
    SetSize(Core::kScreenWidth, Core::kScreenHeight);
    static_ = true;
    Load(path);
    frames_.Start(
        controllers_, [this](float dt) { Update(dt); }, "HelpController");
    AcceptMessage(Gui::Message("Init"));
}

// Defined here rather than in the header, where GameField is only declared: destroying the
// unique_ptrs in fields_ needs the complete type.
HelpScreen::~HelpScreen() = default;

// Null both for an index out of range and for a window loaded without a controller manager, so
// callers must test the result.
Field::GameField* HelpScreen::FieldOf(int window) const {
    return window >= 0 && window < int(windows_.size()) ? windows_[size_t(window)].field : nullptr;
}

bool HelpScreen::Load(const std::string& path) {
    pugi::xml_document doc;
    std::string error;
    if (!Core::LoadDataFile(path, doc, &error)) {
        Core::log().WriteError("Help file load error", error + "; the help screen stays empty");
        return false;
    }
    pugi::xml_node main = doc.document_element().child("MainHelp");
    if (!main) {
        Core::log().WriteError("Help", path + " has no \"MainHelp\"; the help screen stays empty");
        return false;
    }
    Core::ReadAttr(main, "duration", duration_);
    int perPage = 0; // all windows on one page
    Core::ReadAttr(main, "perPage", perPage);
    for (pugi::xml_node node : main.children("Window")) {
        const int index = int(windows_.size());
        Window window;
        Core::ReadAttr(node, "x", window.x);
        Core::ReadAttr(node, "y", window.y);
        Core::ReadAttr(node, "w", window.w);
        Core::ReadAttr(node, "h", window.h);
        int fieldX = 0, fieldY = 0;
        Core::ReadAttr(node.child("FieldInFieldPos"), "x", fieldX);
        Core::ReadAttr(node.child("FieldInFieldPos"), "y", fieldY);
        const pugi::xml_node artefactPos = node.child("ArtefactPos");
        Core::ReadAttr(artefactPos, "x", window.artefactX);
        Core::ReadAttr(artefactPos, "y", window.artefactY);
        // With perPage 2, windows 0 and 1 go to page 0, windows 2 and 3 to page 1 and window 4 to
        // page 2. Indexes only rise, so the last window's page plus one is the page count.
        window.page = perPage > 0 ? index / perPage : 0;
        pageCount_ = window.page + 1;

        auto field = controllers_ ? std::make_unique<Field::GameField>("pole" + std::to_string(index + 1),
                                                                       *controllers_)
                                  : nullptr;
        if (field) {
            field->SetHelpPlayback();
            field->SetAbsolute(fieldX, fieldY);
            if (artefactPos) {
                // The lower-left corner of the field's artefact panel, in the drawing space its
                // views look into: the panel is drawn there and collected pieces fly to it.
                field->Model().SetArtefactPanelCorner(float(window.artefactX),
                                                      float(window.artefactY) + Field::ArtefactPanel::kSize);
            }
            if (pugi::xml_node background = node.child("FieldBackground")) {
                field->SetFieldBackground(background.attribute("name").value());
            }
            // The window borrows the pointer and fields_ owns the object. Moving the unique_ptr
            // leaves the field at the same address, so the raw pointer stays valid even when the
            // vectors grow.
            window.field = field.get();
            fields_.push_back(std::move(field));
        }

        for (pugi::xml_node sub : node.children("SubWindow")) {
            const int subIndex = int(window.subWindows.size());
            SubWindow view;
            Core::ReadAttr(sub, "x", view.x);
            Core::ReadAttr(sub, "y", view.y);
            Core::ReadAttr(sub, "w", view.w);
            Core::ReadAttr(sub, "h", view.h);
            // The file gives a view's place relative to its window, while drawing needs screen
            // coordinates: a view at x 20 in a window at x 100 ends up at 120.
            view.x += window.x;
            view.y += window.y;
            Core::ReadAttr(sub.child("FieldPos"), "x", view.panX);
            Core::ReadAttr(sub.child("FieldPos"), "y", view.panY);
            if (pugi::xml_node scale = sub.child("scale")) {
                view.scale = scale.text().as_float(1.0f);
            }
            window.subWindows.push_back(view);
            // Each sub-window has its own cursor from 0, so the tracks run side by side. Only
            // "Sleep" moves it on: a "Move" of 2 seconds, a "Sleep" of 3 and another "Move" start
            // at 0, 0 and 3.
            float cursor = 0;
            for (pugi::xml_node a : sub.children("Action")) {
                HelpAction action;
                action.name = a.attribute("name").value();
                action.window = index;
                action.subWindow = subIndex;
                Core::ReadAttr(a, "duration", action.duration);
                action.speed = Speed(action.duration);
                action.start = cursor;
                if (action.name == "Move") {
                    ReadSpline(a.child("X"), action.x);
                    ReadSpline(a.child("Y"), action.y);
                } else if (action.name == "Sleep") {
                    cursor += action.duration;
                }
                // A "Sleep" is stored as well. Update() changes nothing on the screen for it, but
                // the page does not count as finished until its time has passed.
                actions_.push_back(std::move(action));
            }
        }
        // The window's own actions form another track beside those of its sub-windows. Their
        // subWindow stays -1, so a "Move" placed here pans no view.
        float cursor = 0;
        for (pugi::xml_node a : node.children("Action")) {
            HelpAction action;
            action.name = a.attribute("name").value();
            action.window = index;
            Core::ReadAttr(a, "duration", action.duration);
            action.speed = Speed(action.duration);
            action.start = cursor;
            if (action.name == "ShowText") {
                Core::ReadAttr(a, "x", action.textX);
                Core::ReadAttr(a, "y", action.textY);
                Core::ReadAttr(a, "tFade", action.fade);
                Core::ReadAttr(a, "alpha1", action.alpha1);
                Core::ReadAttr(a, "alpha2", action.alpha2);
                action.text = Gui::ReadTextBlock(a.child("Text"));
                action.textX += window.x;
                action.textY += window.y;
            } else if (action.name == "Sleep") {
                cursor += action.duration;
            }
            actions_.push_back(std::move(action));
        }
        windows_.push_back(std::move(window));
    }
    // Runs after the loop because it needs the final pageCount_, both for wrapping and for the
    // page text.
    ShowPage(0);
    return true;
}

bool HelpScreen::OnPage(int window) const {
    return window >= 0 && window < int(windows_.size()) && windows_[size_t(window)].page == page_;
}

void HelpScreen::ShowPage(int page) {
    // The remainder of a negative number is negative or zero in C++, so pageCount_ is added before
    // the second remainder. With 3 pages, -1 becomes -1 + 3 = 2, the last page, and 3 becomes 0.
    page_ = pageCount_ > 0 ? ((page % pageCount_) + pageCount_) % pageCount_ : 0;
    pageText_ = pageCount_ > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(pageCount_) : "";
}

void HelpScreen::AcceptMessage(const Gui::Message& message) {
    // Built once and shared by all help screens, so the handlers capture nothing and get the
    // screen as a parameter.
    static const Gui::CommandTable<HelpScreen> kCommands{
        {"Start", [](HelpScreen& h, const Gui::Message&) { h.Start(); }},
        {"Stop", [](HelpScreen& h, const Gui::Message&) { h.Stop(); }},
        {"NextPage", [](HelpScreen& h, const Gui::Message&) { h.TurnTo(h.page_ + 1); }},
        {"PreviousPage", [](HelpScreen& h, const Gui::Message&) { h.TurnTo(h.page_ - 1); }},
        {"SetPage", [](HelpScreen& h, const Gui::Message& m) { h.TurnTo(m.IntegerParam()); }},
        {"Init",
         [](HelpScreen& h, const Gui::Message&) {
             for (const Window& window : h.windows_) {
                 if (window.field) {
                     window.field->Model().Help().Stop();
                 }
             }
         }},
    };
    kCommands.Run(*this, message);
}

// A page turned on the shown screen plays at once, even when the page before had played to its
// end.
void HelpScreen::TurnTo(int page) {
    // Read before Stop(), which clears it. running_ would not do here, since it also drops when
    // the timeline plays out while the screen is still shown.
    const bool shown = shown_;
    Stop();
    ShowPage(page);
    if (shown) {
        Start();
    }
}

// Leaves alpha as it was: Draw() skips captions that have not started, and Update() sets alpha
// afresh when one begins.
void HelpScreen::Start() {
    for (HelpAction& action : actions_) {
        action.started = false;
        action.done = false;
        action.progress = 0;
    }
    time_ = 0;
    running_ = true;
    shown_ = true;
}

void HelpScreen::Stop() {
    for (HelpAction& action : actions_) {
        if (!action.started && !action.done) {
            action.progress = 0;
            action.alpha = 0;
        }
    }
    for (const Window& window : windows_) {
        if (window.field) {
            window.field->Model().Help().Stop();
        }
    }
    running_ = false;
    shown_ = false;
}

void HelpScreen::Update(float dt) {
    if (!running_) {
        return;
    }
    time_ += dt;
    if (time_ > duration_ && duration_ > 0) {
        Start();
        // Start() has just put the clock back to 0. Counting this frame's dt lets the actions that
        // start at 0 begin in the same frame.
        time_ = dt;
    }
    bool allDone = true;
    for (HelpAction& action : actions_) {
        if (!OnPage(action.window)) {
            continue; // the other pages' windows wait until they are shown
        }
        // The comparison is strict, so nothing begins while the clock still stands at 0.
        if (!action.started && action.start < time_) {
            action.started = true;
            action.progress = 0;
            if (action.name == "ShowText") {
                action.alpha = action.alpha1;
            } else if (action.name == "RunHelp") {
                if (Field::GameField* field = FieldOf(action.window)) {
                    // Lessons are numbered from 1, like the field names made in Load(): window 0
                    // runs "window1" on the field "pole1". The action is done at once, so the
                    // page's end does not wait for the lesson.
                    field->Model().Help().Run("window" + std::to_string(action.window + 1));
                }
                action.done = true;
            }
        }
        if (action.started && !action.done) {
            action.progress = std::min(1.0f, action.progress + dt * action.speed);
            if (action.name == "Move" && action.subWindow >= 0) {
                // OnPage() above has already checked the window index, and Load() set subWindow to
                // the position at which this view was stored.
                SubWindow& view = windows_[size_t(action.window)].subWindows[size_t(action.subWindow)];
                // The cast drops the fraction, so the pan moves in whole units: 12.7 becomes 12.
                view.panX = float(int(SplineAt(action.x, action.progress)));
                view.panY = float(int(SplineAt(action.y, action.progress)));
            } else if (action.name == "ShowText") {
                const float t = time_, s = action.start, d = action.duration, f = action.fade;
                // Fades in from alpha1 to 255. With alpha1 0, a start of 1 and a fade of 0.5, the
                // alpha at time 1.25 is 0 + 0.25 * 255 / 0.5 = 127.5. A zero fade skips both
                // ramps, which also avoids dividing by it.
                if (f > 0 && t - s <= f) {
                    action.alpha = action.alpha1 + (t - s) * (255 - action.alpha1) / f;
                } else {
                    action.alpha = 255;
                }
                // Fades out to alpha2 over the last f seconds. With a start of 1, a duration of 4,
                // a fade of 0.5 and alpha2 0, it begins at 4.5 and reaches 127.5 at 4.75. Where a
                // short caption makes the two fades overlap, this one wins.
                if (f > 0 && s + d - f <= t && t < s + d) {
                    action.alpha = 255 + (action.alpha2 - 255) / f * (t - (s + d - f));
                }
            }
            if (time_ >= action.start + action.duration) {
                action.done = true;
                if (action.name == "ShowText") {
                    // The last frame rarely lands exactly on the end, so the final value is set
                    // outright. A caption with alpha2 above 0 stays on the screen after its action
                    // is done.
                    action.alpha = action.alpha2;
                }
            }
        }
        // Actions of other pages were skipped above and do not hold up the end; one still waiting
        // for its start does, as it is not done.
        allDone = allDone && action.done;
    }
    if (allDone) {
        running_ = false;
    }
}

// Draws everything from the one white texture, tinted by the current colour. It uses the device
// without a test, relying on Draw() having made it.
void HelpScreen::DrawWindowFrame(const Window& window) {
    Render::RenderDevice* device = Render::Device();
    Resources::ResourceManager* resources = Core::services().resources;
    Render::PaddedTexture* white = resources ? resources->FindTexture2D("White") : nullptr;
    if (!white) {
        return;
    }
    device->BindTexture(*white);
    const float x = float(window.x), y = float(window.y), w = float(window.w), h = float(window.h);
    device->SetColor(kFrameShade);
    device->DrawQuadUV(x, y, w, h, white->MaxU(), white->MaxV());
    device->SetColor(kFrameGold);
    const float b = 3;
    // The border lies outside the window's rectangle. The two horizontal bars are longer by b at
    // each end to fill the corners: a window 200 wide gets bars of 206.
    device->DrawQuadUV(x - b, y - b, w + 2 * b, b, white->MaxU(), white->MaxV());
    device->DrawQuadUV(x - b, y + h, w + 2 * b, b, white->MaxU(), white->MaxV());
    device->DrawQuadUV(x - b, y, b, h, white->MaxU(), white->MaxV());
    device->DrawQuadUV(x + w, y, b, h, white->MaxU(), white->MaxV());
}

void HelpScreen::DrawSubWindow(const Window& window, const SubWindow& view) {
    Render::RenderDevice* device = Render::Device();
    if (!window.field) {
        return;
    }
    // View positions count upwards from the bottom, and this call takes the distance from the top.
    // On a screen 600 high, a view at y 100 with height 150 starts at 600 - 100 - 150 = 350.
    device->BeginViewport(view.x, Core::kScreenHeight - view.y - view.h, view.w, view.h);
    device->PushMatrix();
    device->Scale(view.scale, view.scale, 1.0f);
    device->Translate(-view.panX, -view.panY, 0.0f);
    window.field->DrawHelpView();
    device->PopMatrix();
    device->ResetViewport();
    device->RestoreTransforms();
}

void HelpScreen::Draw() {
    Render::RenderDevice* device = Render::Device();
    if (!device || !visible_) {
        return;
    }
    device->EnableBlending(true);
    device->SetBlendMode(Render::kBlendNormal);
    for (const Window& window : windows_) {
        if (window.page != page_) {
            continue;
        }
        DrawWindowFrame(window);
        // The views show only while the timeline runs, but the frames of the page are drawn either
        // way.
        if (running_) {
            for (const SubWindow& view : window.subWindows) {
                DrawSubWindow(window, view);
            }
        }
    }
    // A second pass after all windows, so that captions lie over the frames and views of
    // neighbouring windows too.
    for (const HelpAction& action : actions_) {
        if (action.name == "ShowText" && action.started && action.alpha > 0 && OnPage(action.window)) {
            Core::Color colour = GetColor();
            // Alphas come from the file and from interpolation, and converting a float outside the
            // range of uint8_t is undefined, hence the clamp first.
            colour.a = uint8_t(std::clamp(action.alpha, 0.0f, 255.0f));
            action.text.Draw(Core::Point(action.textX, action.textY), colour);
        }
    }
    if (!pageText_.empty()) {
        device->SetColor(0xFFFFFFFF);
        Gui::GuiFonts::DrawText("text", kPageTextX, kPageTextY, pageText_, 1.0f, 2);
    }
    device->SetColor(0xFFFFFFFF);
}

} // namespace Screens
