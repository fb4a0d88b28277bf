#pragma once

#include "core/Color.h"
#include "game/field/ClickBonus.h"
#include "game/field/FieldGrids.h"
#include "game/field/TipAdvisor.h"
#include "gui/Message.h"

#include <string>
#include <vector>

namespace Field {

struct Square;

// Plays the field's samples; the sound system stands behind it.
class IFieldSound {
public:
    virtual ~IFieldSound() = default;
    virtual void PlaySample(const std::string& name) = 0;
    // At a playback speed (1 is the recorded speed).
    virtual void PlaySampleAtSpeed(const std::string& name, float /*speed*/) { PlaySample(name); }
    // Tracks with the sound system's fade values; a track faded in repeats until it is faded
    // out or stopped.
    virtual void FadeInTrack(const std::string& /*track*/, float /*fade*/) {}
    virtual void FadeOutTrack(const std::string& /*track*/, float /*fade*/) {}
    virtual void StopTrack(const std::string& /*track*/) {}
    virtual void PlayTrack(const std::string& /*track*/, float /*fade*/) {}
};

// Everything the field's rules hand to their surroundings: the player's profile, the level
// flow, the tips, the bonuses and the particle effects. Each call is a no-op by default so the
// rules run without a screen; the widget overrides what it provides.
class IFieldHost {
public:
    virtual ~IFieldHost() = default;

    // Profile writes.
    virtual void PrepareExitWithoutLoss() {}
    virtual void PrepareExitWithLifeLoss() {}
    virtual void SetTimeToLevel(float) {}
    virtual void AddMatches(int) {}
    virtual void AddTiles(int) {}
    virtual void SetScore(int) {}
    virtual void SetLives(int) {}
    virtual void AddPieces(int) {}
    virtual void SetArtefactSwapped() {}
    virtual void SetBonusStock(int /*slot*/, int /*count*/) {}
    virtual void AddTakenBonus(int /*slot*/) {}
    virtual void AddUsedBonus(int /*slot*/) {}

    // Level flow, hints and tips.
    virtual void CheckCompleteLevel() {}
    virtual void CheckNoMoves() {}
    virtual void StartArtefactFlash() {}
    // slot is the click bonus of TipCase::PickupCollected.
    virtual void OfferTip(TipCase /*tip*/, ClickBonus /*slot*/ = ClickBonus::Lightning) {}
    virtual void RequestCloseTipBox() {}
    virtual void ShowSlotCaption(ClickBonus /*bonus*/) {}
    virtual void ShowSecondSwapCaption() {}
    virtual void SetHandCursor(bool) {}
    virtual void SendFieldMessage(const std::string&) {}
    // A text resource by key; the key itself when there is none.
    virtual std::string Text(const std::string& key) { return key; }

    // Bonuses and the sun.
    virtual void ApplyLightning(int /*x*/, int /*y*/) {}
    // Answers whether the swap bonus accepted the pair.
    virtual bool ApplySwapBonus(Square& /*clicked*/, Square& /*selected*/) { return false; }
    virtual void ApplyBomb(int /*x*/, int /*y*/) {}
    virtual void ApplyTimeBonus() {}
    virtual void FireSun() {}
    // A group of four or more chips sends its energy to the sun.
    virtual void StartSunEnergy(const std::vector<Cell>& /*group*/) {}
    // A life pick-up reached the bottom at this screen point.
    virtual void CollectLifeBonus(float /*x*/, float /*y*/) {}

    // Drawing-side effects.
    virtual void StartParticleEffect(const std::string& /*name*/, float /*x*/, float /*y*/) {}
    virtual void RemoveParticleEffect(const std::string& /*name*/) {}
    // The sun's glow while it is charged, and the sparkles around it.
    virtual void StopSunGlow() {}
    virtual void StartSunSparkle(const Core::Color& /*colour*/) {}
    // The bomb gives the field's decorations a random spin.
    virtual void SpinDecorations() {}

    // Screens: the layers and widgets the end of a level and the tips reach.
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
    // The one-time tip box on screen: made for the tip's text with its size answered, false
    // when it cannot be made; placed by its lower-left corner; its look as it pops in and fades
    // (alpha 0..255, seconds since the fade started, whether it takes input); closed. Without
    // a screen a box of no size stands in, so the rules run the same.
    virtual bool OpenTipBox(const std::string& /*tip*/, const std::string& /*text*/, int& width,
                            int& height) {
        width = 0;
        height = 0;
        return true;
    }
    virtual void PlaceTipBox(int /*x*/, int /*y*/) {}
    virtual void SetTipBoxLook(int /*alpha*/, float /*age*/, bool /*input*/) {}
    virtual void CloseTipBox() {}
    virtual int TipBoxCheckState() { return 1; }
    // Help playback and demo play take over the observer's duties while they run.
    virtual void RunPlaybackFrame(float /*dt*/) {}
    // Screen point of an artefact piece's place in the artefact panel.
    virtual void ArtefactPanelPoint(int /*piece*/, float& x, float& y) {
        x = 720;
        y = 300;
    }
};

} // namespace Field
