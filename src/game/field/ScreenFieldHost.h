#pragma once

#include "game/field/GameInfoFieldHost.h"

namespace Field {

// The field's surroundings on the real screen: the profile and rule hooks of GameInfoFieldHost,
// plus the GUI's texts, text variables, layers and widgets, and the resource groups.
class ScreenFieldHost : public GameInfoFieldHost {
public:
    using GameInfoFieldHost::GameInfoFieldHost;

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
    void ArtefactPanelPoint(int piece, float& x, float& y) override;
};

} // namespace Field
