/*
 * Carries out the field's screen requests on the GUI services, which are fetched anew at each
 * call; when one is absent the request is dropped or a plain fallback is used. Widgets are found
 * by layer and widget name through FindWidget. The tip box follows an order: OpenTipBox creates it
 * and reports its size, PlaceTipBox and SetTipBoxLook then act on it, and CloseTipBox destroys it.
 * Its button definitions are read once, and the outcome, good or bad, is kept.
 */
#include "game/field/GuiFieldScreen.h"

#include "core/Controller.h"
#include "core/ControllerManager.h"
#include "core/DataFile.h"
#include "core/Log.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "game/field/ArtefactPanel.h"
#include "game/field/TipMessageBox.h"
#include "gui/CursorSet.h"
#include "gui/GUIManager.h"
#include "gui/InputRouter.h"
#include "gui/ScreenStack.h"
#include "resources/ResourceManager.h"

#include <algorithm>
#include <memory>

namespace Field {

namespace {

// Fades a widget's alpha to a target; `speed` is the share of the way covered per second.
class AlphaFade : public Core::IController {
public:
    // A speed of zero or less would never finish the fade, so it is replaced by 1, a fade of one
    // second.
    AlphaFade(Gui::Widget& widget, int from, int to, float speed)
        : widget_(widget), from_(from), to_(to), speed_(speed > 0 ? speed : 1.0f) {}

    void Update(float dt) override {
        // The cap makes the alpha end exactly on the target. From 0 to 200 at speed 2, a frame of
        // 0.25 s brings progress to 0.5 and alpha to 100.
        progress_ = std::min(1.0f, progress_ + dt * speed_);
        // The colour is read afresh each time and only its alpha is replaced, so a change made to
        // the other channels during the fade is kept.
        Core::Color colour = widget_.GetColor();
        colour.a = uint8_t(float(from_) + float(to_ - from_) * progress_);
        widget_.SetColor(colour);
        finished_ = finished_ || progress_ >= 1.0f;
    }
    bool IsFinished() override { return finished_; }

private:
    Gui::Widget& widget_; // layers keep their widgets for the whole run
    int from_;
    int to_;
    float speed_;
    float progress_ = 0;
};

// Null when the layer was never loaded or has no such widget; an empty layer name searches
// the layer on top of the screen.
Gui::Widget* FindWidget(const std::string& layerName, const std::string& widget) {
    // An empty layer name needs only the screen stack, a given one only the GUI manager, so each
    // is tested just where it is used.
    Gui::GUIManager* gui = Core::services().gui;
    Gui::Layer* layer = nullptr;
    if (layerName.empty()) {
        Gui::ScreenStack* screen = Core::services().screen;
        layer = screen ? screen->Active() : nullptr;
    } else if (gui) {
        layer = gui->FindLayer(layerName);
    }
    return layer ? layer->FindWidget(widget) : nullptr;
}

} // namespace

std::string GuiFieldScreen::Text(const std::string& key) {
    Gui::GUIManager* gui = Core::services().gui;
    const std::string text = gui ? gui->ResolveText("#" + key) : std::string();
    // With no GUI or no text under the key, the key itself is returned, so the caller gets
    // something to show.
    return text.empty() ? key : text;
}

void GuiFieldScreen::SetTextVariable(const std::string& name, const std::string& value) {
    if (Gui::GUIManager* gui = Core::services().gui) {
        gui->SetTextVariable(name, value);
    }
}

void GuiFieldScreen::RefreshTexts() {
    if (Gui::GUIManager* gui = Core::services().gui) {
        gui->RefreshTexts();
    }
}

void GuiFieldScreen::SendToWidget(const std::string& layer, const std::string& widget,
                                  const Gui::Message& message) {
    if (Gui::Widget* target = FindWidget(layer, widget)) {
        target->AcceptMessage(message);
    }
}

void GuiFieldScreen::PlaceWidget(const std::string& layer, const std::string& widget, int x, int y) {
    if (Gui::Widget* target = FindWidget(layer, widget)) {
        target->SetPosition(Core::Point(x, y));
    }
}

// On false, x and y are left as they were.
bool GuiFieldScreen::WidgetPosition(const std::string& layer, const std::string& widget, int& x, int& y) {
    Gui::Widget* target = FindWidget(layer, widget);
    if (!target) {
        return false;
    }
    x = target->AbsX();
    // The vertical axis is turned round here: a widget at AbsY 100 is reported at kScreenHeight -
    // 100.
    y = Core::kScreenHeight - target->AbsY();
    return true;
}

void GuiFieldScreen::FadeWidget(const std::string& layer, const std::string& widget,
                                const Core::Color& colour, int alpha, float speed) {
    Gui::Widget* target = FindWidget(layer, widget);
    Core::ControllerManager* controllers = Core::services().controllers;
    if (!target) {
        return;
    }
    // The widget takes the given colour at once, alpha included; that alpha is where the fade
    // starts.
    target->SetColor(colour);
    // Without a controller manager nothing would run the fade, so the widget goes straight to its
    // final alpha.
    if (!controllers) {
        Core::Color done = colour;
        // Clamping comes before the narrowing to a byte, which would otherwise turn 300 into 44
        // instead of 255.
        done.a = uint8_t(std::clamp(alpha, 0, 255));
        target->SetColor(done);
        return;
    }
    controllers->AddController(
        std::make_unique<AlphaFade>(*target, colour.a, std::clamp(alpha, 0, 255), speed));
}

void GuiFieldScreen::PushLayer(const std::string& layer) {
    Gui::GUIManager* gui = Core::services().gui;
    Gui::ScreenStack* screen = Core::services().screen;
    if (!gui || !screen) {
        return;
    }
    if (Gui::Layer* found = gui->FindLayer(layer)) {
        screen->Push(found);
    }
}

void GuiFieldScreen::LoadResourceGroup(const std::string& group) {
    if (Resources::ResourceManager* resources = Core::services().resources) {
        resources->UploadResourceGroup(group);
    }
}

void GuiFieldScreen::SetHandCursor(bool hand) {
    // The kernel puts the cursor back to normal every frame; the field asks again each move.
    Gui::CursorSet* cursors = Core::services().cursors;
    if (hand && cursors) {
        cursors->SetActiveCursor(false);
    }
}

void GuiFieldScreen::ArtefactPanelPoint(int stage, int piece, float left, float top, float& x, float& y) {
    const Game::Artefact* artefact = ArtefactPanel::CountryArtefact(stage);
    // The base class gives the point when the stage has no artefact or the panel has no place for
    // the piece.
    if (!artefact || !ArtefactPanel::PiecePoint(*artefact, piece, x, y, left, top)) {
        IFieldScreen::ArtefactPanelPoint(stage, piece, left, top, x, y);
    }
}

// Constructor and destructor are defined here because the header only declares TipMessageBox, and
// the unique_ptr that owns it needs the full type to delete it.
GuiFieldScreen::GuiFieldScreen() = default;

GuiFieldScreen::~GuiFieldScreen() = default;

// Loads the button file at the first call and answers from buttonsRead_ afterwards. A failure is
// kept too, so the file is not tried again and the error is logged once. A path given to
// SetButtonsFile counts only before that first call.
bool GuiFieldScreen::ReadButtons() {
    if (buttonsRead_ == 0) {
        std::string error;
        pugi::xml_node root;
        if (Core::LoadDataFile(buttonsFile_, buttons_, &error)) {
            root = buttons_.document_element();
        }
        // When loading failed the root is still an empty node, so this one test covers an
        // unreadable file as well as a missing button.
        if (root && root.child("MessageBoxBtn1") && root.child("MessageBoxBtn2")) {
            buttonsRead_ = 1;
        } else {
            buttonsRead_ = -1;
            Core::log().WriteError("Tip box",
                                   buttonsFile_ + ": " +
                                       (error.empty() ? "no MessageBoxBtn1 or MessageBoxBtn2" : error) +
                                       "; no tips are shown");
        }
    }
    return buttonsRead_ > 0;
}

bool GuiFieldScreen::OpenTipBox(const std::string& /*tip*/, const std::string& text, bool tipsOn, int& width,
                                int& height) {
    // Without buttons no box is made, and width and height are not written.
    if (!ReadButtons()) {
        return false;
    }
    pugi::xml_node root = buttons_.document_element();
    // A box that is still open is replaced by the new one.
    tipBox_ = std::make_unique<TipMessageBox>(text, root.child("MessageBoxBtn1"),
                                              root.child("MessageBoxBtn2"), tipsOn);
    width = tipBox_->Width();
    height = tipBox_->Height();
    return true;
}

void GuiFieldScreen::PlaceTipBox(int x, int y) {
    if (!tipBox_) {
        return;
    }
    tipBox_->PlaceAt(x, y);
    // Its hover state is right from the first frame.
    if (Gui::InputRouter* router = Core::services().router) {
        tipBox_->MouseMove(router->Pointer());
    }
}

void GuiFieldScreen::SetTipBoxLook(int alpha, float age, bool input) {
    if (tipBox_) {
        tipBox_->SetLook(alpha, age, input);
    }
}

void GuiFieldScreen::CloseTipBox() {
    tipBox_.reset();
}

int GuiFieldScreen::TipBoxCheckState() {
    // With no box open the check state reads as 1.
    return tipBox_ ? tipBox_->CheckState() : 1;
}

} // namespace Field
