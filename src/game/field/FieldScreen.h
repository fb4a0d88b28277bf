#pragma once

#include "core/Color.h"
#include "gui/Message.h"

#include <string>

namespace Field {

// The screen around the field: texts, the layers and widgets the end of a level and the demo
// reach, the cursor, the resource groups, the one-time tip box and the artefact panel's place.
// Each call is a no-op by default, so the rules run without a screen.
class IFieldScreen {
public:
    virtual ~IFieldScreen() = default;

    // A text resource by key; the key itself when there is none.
    virtual std::string Text(const std::string& key) { return key; }
    virtual void SetTextVariable(const std::string& /*name*/, const std::string& /*value*/) {}
    virtual void RefreshTexts() {}
    virtual void SendToWidget(const std::string& /*layer*/, const std::string& /*widget*/,
                              const Gui::Message& /*message*/) {}
    virtual void PlaceWidget(const std::string& /*layer*/, const std::string& /*widget*/, int /*x*/,
                             int /*y*/) {}
    // Where the widget stands now; false when there is no such widget.
    virtual bool WidgetPosition(const std::string& /*layer*/, const std::string& /*widget*/, int& /*x*/,
                                int& /*y*/) {
        return false;
    }
    // Gives the widget the colour and fades its alpha to `alpha` at the speed.
    virtual void FadeWidget(const std::string& /*layer*/, const std::string& /*widget*/,
                            const Core::Color& /*colour*/, int /*alpha*/, float /*speed*/) {}
    virtual void PushLayer(const std::string& /*layer*/) {}
    virtual void LoadResourceGroup(const std::string& /*group*/) {}
    virtual void SetHandCursor(bool) {}

    // The one-time tip box on screen: made for the tip's text, its check box set to whether
    // tips stay on, with its size answered, false when it cannot be made; placed by its
    // lower-left corner; its look as it pops in and fades (alpha 0..255, seconds since the fade
    // started, whether it takes input); closed. Without a screen a box of no size stands in,
    // so the rules run the same.
    virtual bool OpenTipBox(const std::string& /*tip*/, const std::string& /*text*/, bool /*tipsOn*/,
                            int& width, int& height) {
        width = 0;
        height = 0;
        return true;
    }
    virtual void PlaceTipBox(int /*x*/, int /*y*/) {}
    virtual void SetTipBoxLook(int /*alpha*/, float /*age*/, bool /*input*/) {}
    virtual void CloseTipBox() {}
    virtual int TipBoxCheckState() { return 1; }

    // Screen point of an artefact piece's place in the country's artefact panel, whose top-left
    // corner stands at (left, top).
    virtual void ArtefactPanelPoint(int /*stage*/, int /*piece*/, float /*left*/, float /*top*/, float& x,
                                    float& y) {
        x = 720;
        y = 300;
    }
};

} // namespace Field
