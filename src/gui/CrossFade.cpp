/*
 * The fade is driven by one number, progress_, which Update moves from 0 to 2: black deepens up to
 * 1, the screens are swapped there, and black thins out up to 2. The "Cross" layer is pushed at
 * construction, put back on top after the swap and removed at the end. Scripts may run at two
 * points, in the middle of the swap and once the fade is over. Each layer is looked up by name
 * before the fade is built.
 */
#include "gui/CrossFade.h"

#include "core/Services.h"
#include "gui/Fader.h"
#include "gui/GUIManager.h"
#include "gui/Layer.h"
#include "gui/ScreenStack.h"
#include "gui/VariableSet.h"

namespace Gui {

namespace {

Layer* FindLayer(const std::string& name) {
    GUIManager* gui = Core::services().gui;
    return gui ? gui->FindLayer(name) : nullptr;
}

} // namespace

// Only a missing first layer stops the fade. A second or third layer that is named but not found
// stays null, and Switch passes over it.
std::unique_ptr<Core::IController> CrossFade::Create(VariableSet& parameters) {
    Targets targets;
    targets.name1 = parameters.GetString("Layer1");
    targets.layer1 = FindLayer(targets.name1);
    if (!targets.layer1) {
        return nullptr;
    }
    if (parameters.Has("Layer2")) {
        targets.name2 = parameters.GetString("Layer2");
        targets.layer2 = FindLayer(targets.name2);
    }
    if (parameters.Has("Layer3")) {
        targets.name3 = parameters.GetString("Layer3");
        targets.layer3 = FindLayer(targets.name3);
    }
    std::string endHandler =
        parameters.Has("EndHandler") ? parameters.GetString("EndHandler") : std::string();
    std::string crossHandler =
        parameters.Has("CrossHandler") ? parameters.GetString("CrossHandler") : std::string();
    return std::make_unique<CrossFade>(targets, endHandler, crossHandler);
}

CrossFade::CrossFade(const Targets& targets, std::string endHandler, std::string crossHandler)
    : targets_(targets), endHandler_(std::move(endHandler)), crossHandler_(std::move(crossHandler)) {
    cross_ = FindLayer(kCrossLayer);
    if (ScreenStack* screen = Core::services().screen) {
        screen->Push(cross_);
    }
    blackScreen_ = cross_ ? cross_->FindWidget(kBlackScreen) : nullptr;
    SetBlack(0);
}

void CrossFade::SetBlack(int alpha) {
    if (blackScreen_) {
        blackScreen_->SetColor(Core::Color(0, 0, 0, uint8_t(alpha)));
    }
}

// The order matters. Old groups are released and the stack emptied before anything new is
// uploaded, and the cross handler runs with the first group uploaded but its layer not yet active.
// The black layer is pushed last because Clear emptied the stack and it must cover the new layers.
void CrossFade::Switch() {
    ScreenStack* screen = Core::services().screen;
    if (!screen) {
        return;
    }
    screen->ReleaseStackGroups();
    screen->Clear();
    screen->UploadGroup(targets_.name1);
    if (!crossHandler_.empty()) {
        CallScriptHandler(crossHandler_);
    }
    screen->SetActive(targets_.layer1);
    if (targets_.layer2) {
        screen->UploadGroup(targets_.name2);
        screen->Push(targets_.layer2);
    }
    if (targets_.layer3) {
        screen->UploadGroup(targets_.name3);
        screen->Push(targets_.layer3);
    }
    screen->Refresh();
    screen->Push(cross_);
}

void CrossFade::Update(float dt) {
    // At speed 2, a dt of 0.25 adds 0.5, so the swap comes after half a second and the end after
    // one. The swap is tested first, so even a single step of 1.5 seconds, which takes progress_
    // to 3, swaps the screens before finishing.
    progress_ += dt * kSpeed;
    if (!switched_ && progress_ >= 1.0f) {
        switched_ = true;
        Switch();
    }
    if (progress_ < 2.0f) {
        if (progress_ < 1.0f) {
            SetBlack(Fader::Interpolate(Core::Color(0, 0, 0, 0), Core::Color(0, 0, 0, 255), progress_).a);
        } else {
            // Taking 1 off restarts the blend for the second half: at 1.5 the black is halfway
            // back to clear.
            SetBlack(
                Fader::Interpolate(Core::Color(0, 0, 0, 255), Core::Color(0, 0, 0, 0), progress_ - 1.0f).a);
        }
    } else if (!done_) {
        done_ = true;
        // Only the black layer goes: a screen opened over it during the fade (a key's script
        // does not wait for the fade) stays where it is.
        if (ScreenStack* screen = Core::services().screen) {
            screen->Remove(cross_);
        }
    }
}

bool CrossFade::IsFinished() {
    // Each call made after the fade is done runs the end handler, so the caller must stop asking
    // once it gets true. By then Update has already removed the black layer.
    if (done_ && !endHandler_.empty()) {
        CallScriptHandler(endHandler_);
    }
    return done_;
}

} // namespace Gui
