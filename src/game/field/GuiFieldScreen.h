#pragma once

#include "game/field/FieldScreen.h"

#include <memory>
#include <pugixml.hpp>

namespace Field {

class TipMessageBox;

// The field's screen in the game: the GUI's texts, text variables, layers and widgets, the
// cursors, the resource groups, the tip box and the artefact panel of the country's artefact.
class GuiFieldScreen : public IFieldScreen {
public:
    GuiFieldScreen();
    ~GuiFieldScreen() override;

    std::string Text(const std::string& key) override;
    void SetTextVariable(const std::string& name, const std::string& value) override;
    void RefreshTexts() override;
    void SendToWidget(const std::string& layer, const std::string& widget,
                      const Gui::Message& message) override;
    void PlaceWidget(const std::string& layer, const std::string& widget, int x, int y) override;
    bool WidgetPosition(const std::string& layer, const std::string& widget, int& x, int& y) override;
    void FadeWidget(const std::string& layer, const std::string& widget, const Core::Color& colour, int alpha,
                    float speed) override;
    void PushLayer(const std::string& layer) override;
    void LoadResourceGroup(const std::string& group) override;
    void SetHandCursor(bool hand) override;
    void ArtefactPanelPoint(int stage, int piece, float left, float top, float& x, float& y) override;

    // The one-time tip box: its controls come from "buttons.xml", read at the first tip.
    bool OpenTipBox(const std::string& tip, const std::string& text, bool tipsOn, int& width,
                    int& height) override;
    void PlaceTipBox(int x, int y) override;
    void SetTipBoxLook(int alpha, float age, bool input) override;
    void CloseTipBox() override;
    int TipBoxCheckState() override;
    // The open box, or null; the field draws it and hands it the mouse first.
    TipMessageBox* TipBox() const { return tipBox_.get(); }
    void SetButtonsFile(const std::string& path) { buttonsFile_ = path; }

private:
    bool ReadButtons();

    std::unique_ptr<TipMessageBox> tipBox_;
    pugi::xml_document buttons_;
    std::string buttonsFile_ = "buttons.xml";
    int buttonsRead_ = 0; // 0 not yet, 1 read, -1 missing or damaged (logged once)
};

} // namespace Field
