#pragma once

#include "core/Controller.h"

#include <memory>
#include <string>

namespace Gui {

class Layer;
class VariableSet;
class Widget;

// Changes the whole screen through black: the "Cross" layer's "BlackScreen" darkens over
// half a second, the screens are swapped (resource groups released and uploaded), and it
// clears again over the next half second.
class CrossFade : public Core::IController {
public:
    static constexpr float kSpeed = 2.0f;
    static constexpr const char* kCrossLayer = "Cross";
    static constexpr const char* kBlackScreen = "BlackScreen";

    // Reads "Layer1" (required, and it must name a loaded layer, else no cross fade is made),
    // "Layer2", "Layer3", "EndHandler", "CrossHandler" (optional).
    static std::unique_ptr<Core::IController> Create(VariableSet& parameters);

    struct Targets {
        Layer* layer1 = nullptr;
        std::string name1;
        Layer* layer2 = nullptr;
        std::string name2;
        Layer* layer3 = nullptr;
        std::string name3;
    };
    CrossFade(const Targets& targets, std::string endHandler, std::string crossHandler);

    void Update(float dt) override;
    bool IsFinished() override;

private:
    void Switch();
    void SetBlack(int alpha);

    Targets targets_;
    std::string endHandler_;
    std::string crossHandler_;
    Layer* cross_ = nullptr;
    Widget* blackScreen_ = nullptr;
    bool switched_ = false;
    // Its own end flag: the manager's flag would delete it before the end handler runs.
    bool done_ = false;
};

} // namespace Gui
