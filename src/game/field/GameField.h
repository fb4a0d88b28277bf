#pragma once

#include "game/field/FieldContour.h"
#include "game/field/FieldFrame.h"
#include "game/field/FieldModel.h"
#include "game/field/FieldParticles.h"
#include "game/field/KeyCurve.h"
#include "gui/InputRouter.h"
#include "gui/Widget.h"
#include "render/Matrix.h"
#include "render/RenderDevice.h"

#include <array>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Core {
class ControllerManager;
} // namespace Core

namespace Gui {
class WidgetFactory;
} // namespace Gui

namespace Resources {
class SheetAnimation;
} // namespace Resources

namespace Render {
struct PaddedTexture;
}

namespace Game {
class Artefact;
class GameInfo;
} // namespace Game

namespace Field {

class ChipSunEnergy;
class QuadBatch;
class ComboText;
class FieldEffect;
class Flash;
class KillerSun;
class LevelContourLighting;
class LevelLighting;
class LetterText;
class GameInfoProgress;
class GuiFieldScreen;
class SimpleFrame;
class SquareDestroyer;
class SunRing;
class TipMessageBox;

// The widget a level is played on: it owns the field model, hands it the player's input, its
// commands and the sound system, connects it to the player's profile and the screens, and
// draws the model and the field's effects. The model's own observer runs the level clock.
class GameField : public Gui::Widget, public IFieldSound, public IFieldParticles {
public:
    static constexpr int kCellTiles = 11; // tiles of the background picture per row and column

    // Built from a GUI file element; controllers and the profile come from the services.
    GameField(std::string name, const pugi::xml_node& element);
    // With an explicit controller manager (tests).
    GameField(std::string name, Core::ControllerManager& controllers);
    ~GameField() override;

    static void Register(Gui::WidgetFactory& factory);

    bool MouseDown(const Core::Point& point) override;
    void MouseUp(const Core::Point& point) override;
    void MouseMove(const Core::Point& point) override;
    void Draw() override;
    void Reset() override;
    void AcceptMessage(const Gui::Message& message) override;
    // "GoalCardOpen": "1" while the first level's goal card waits to be closed.
    Gui::Message QueryState(const Gui::Message& message) override;

    FieldModel& Model() { return model_; }
    const FieldModel& Model() const { return model_; }
    // The open tip's box, for a reader of the screen (the player bot); null while none is open.
    const TipMessageBox* ShownTipBox() const;
    float Elapsed() const { return model_.GetClock().elapsed; }
    const std::string& Title() const { return model_.GetDisplay().levelTitle; }

    // Help playback: the field acts out lessons for the help screen and draws itself only
    // through the screen's magnified views.
    void SetHelpPlayback();
    void SetFieldBackground(const std::string& name);
    // The field, its effects and the lesson's cursor, in the current transform.
    void DrawHelpView();

    // Loads the current level and fills it (the "LoadLevel" message without the drop-in).
    bool LoadCurrentLevel(const std::string& path = "level.xml");

    // IFieldSound
    void PlaySample(const std::string& name) override;
    void PlaySampleAtSpeed(const std::string& name, float speed) override;
    void FadeInTrack(const std::string& track, float fade) override;
    void FadeOutTrack(const std::string& track, float fade) override;
    void StopTrack(const std::string& track) override;
    void PlayTrack(const std::string& track, float fade) override;

    // IFieldParticles: the effects play on this widget, over the field.
    ParticleLink Start(const std::string& name, float x, float y) override;
    void Move(const ParticleLink& effect, float x, float y) override;
    void Stop(const std::string& name) override;

private:
    void Init();
    // Makes the field play for the active profile of the player data.
    void PlayFor(Game::GameInfo& info);
    // The mouse buttons as the input router reports them; none without a router.
    Gui::InputRouter::Buttons HeldButtons() const;
    void LookUpTextures();

    void DrawBackdrop();
    // The backdrop, cells and frame, or their kept copy while they would look the same; with
    // them the artefact panel when it stands clear of the field (then true).
    bool DrawStillPicture();
    // The panel's artefact when the panel stands clear of the field; null otherwise.
    const Game::Artefact* PanelClearOfField();
    void UpdateFrameShape();
    void DrawFrame();
    void DrawSun();
    void DrawCells();
    void DrawSquares();
    void DrawInterface();
    void DrawGauges();
    void DrawEffects();
    void DrawRimEffects();
    void DrawEffect(FieldEffect& effect, float ox, float oy);
    // Binds a texture once; later calls for the same texture do nothing.
    bool BindOnce(Render::PaddedTexture* texture);
    // The atlas cell c (rows counted from the top) at (x, y), size s.
    void DrawAtlasCell(int cell, float x, float y, float size);
    // The chip face of a colour at a frame of its animation.
    void DrawChipFace(int colour, float frame, float x, float y, float size, float radians = 0);
    int AtlasCellOf(int kind) const;
    static int AtlasCellOfOverlay(int kind);

    // The effects and interface pieces of GameFieldEffects.cpp.
    void LookUpEffectTextures();
    Render::PaddedTexture* NamedTexture(const std::string& name);
    // False when the effect is drawn elsewhere.
    bool DrawFieldEffect(FieldEffect& effect);
    void DrawShatter(const SquareDestroyer& destroyer);
    void DrawFlash(const Flash& flash);
    void DrawHintFrame(const SimpleFrame& frame);
    void DrawHintDots(QuadBatch& batch, const SimpleFrame& frame, const Render::PaddedTexture& dot, int n,
                      uint32_t argb);
    void DrawSunRing(const SunRing& ring);
    void DrawSunRays(const KillerSun& sun);
    void DrawSunEnergy(const ChipSunEnergy& energy);
    void DrawChainPicture(const ComboText& combo);
    void DrawSlotGlows();
    void DrawLetterBackground(const LetterText& letters);
    void DrawSparks(LevelLighting& lighting);
    void DrawContourLight(const LevelContourLighting& light);
    void DrawDecorations();
    // Whether the level shows a moving decoration (drawn between the backdrop and the cells).
    bool HasDecorations() const;
    void DrawTargetPreview();
    // GameFieldArtefactPanel.cpp: the collected pieces in the panel, and the whole artefact
    // gathered from them when a country is completed.
    Game::Artefact* PanelArtefact();
    // `opacity` 0..1 scales the whole panel (a lesson fades it in and out).
    void DrawArtefactPanel(float opacity = 1.0f);
    void DrawArtefactAssembly();
    void DrawArtefactPiece(Game::Artefact& artefact, int piece, float way, uint32_t argb);
    // The one-time tips' pieces (GameFieldTips.cpp).
    void DrawTipArrows();
    // A click-bonus pick-up pulses gently, and harder while its tip is open.
    float PickupScale(const Square& square) const;
    void DrawTipBox();
    void DrawCursorCaption();
    // The open tip box takes the mouse before the field; true when it took the press.
    bool TipBoxMouseDown(const Core::Point& point);
    void TipBoxMouseUp(const Core::Point& point);
    // The field's own "Menu" button steps off the screen during a demo and comes back after.
    void PlaceMenuButtonForDemo(bool demo);
    // Demo play: the black cover the field fades in from, and the demo's own cursor.
    void DrawDemo();
    void DrawHelpCursor();
    float DecorationTurn() const;
    uint32_t NextFlicker();

    struct EffectTextures {
        Render::PaddedTexture* pieces = nullptr;
        Render::PaddedTexture* largePieces = nullptr;
        Render::PaddedTexture* flash = nullptr;
        Render::PaddedTexture* flashBall = nullptr;
        Render::PaddedTexture* framePiece = nullptr;
        Render::PaddedTexture* contourLight = nullptr;
        Render::PaddedTexture* fireflies = nullptr;
        Render::PaddedTexture* sunSmall = nullptr;
        Render::PaddedTexture* wheel = nullptr;
        Render::PaddedTexture* wreath = nullptr;
        Render::PaddedTexture* torch = nullptr;
        Render::PaddedTexture* torchGlow = nullptr;
        Render::PaddedTexture* white = nullptr;
        Render::PaddedTexture* arrow = nullptr;
    };
    EffectTextures effectTextures_;
    std::vector<std::pair<std::string, Render::PaddedTexture*>> namedTextures_;
    uint32_t flicker_ = 12345u;
    // A picture read from its own file the first time it is needed, found or not only once.
    struct SheetFile {
        const char* path;
        Render::PaddedTexture* picture = nullptr;
        bool looked = false;
        Render::PaddedTexture* Get();
    };
    SheetFile fireflyFile_{"textures\\Fields\\firefly.tga"}; // the spark sheet, when not declared
    SheetFile lightFile_{"textures\\Particles\\light.jpg"};  // the contour light, when not declared
    std::string panelUploadedFor_;                     // the level whose artefact pictures were asked for
    SheetFile cursorFile_{"textures\\cur_normal.tga"}; // the demo's and the lessons' cursor
    Render::PaddedTexture* CursorPicture();
    int menuHomeX_ = 0;
    int menuHomeY_ = 0;
    bool menuMoved_ = false;

    std::unique_ptr<Core::ControllerManager> ownControllers_;
    FieldModel model_;
    // Present with a player file: the GUI around the field and the profile it plays for.
    std::unique_ptr<GuiFieldScreen> screen_;
    std::unique_ptr<GameInfoProgress> progress_;
    std::string loadedBackground_;
    FieldFrame frame_;
    FieldContour contour_;
    std::string frameLevel_; // the level the frame was built for
    int frameOrigin_ = -1;

    std::string scoreText_;
    int scoreTextValue_ = -1;
    std::string livesText_;
    int livesTextValue_ = -1;

    // What the still part of the picture was drawn from when the device kept a copy of it.
    // The backdrop is opaque and covers the whole screen, so nothing drawn before the field
    // shows in it; the cells and the frame belong to it unless a decoration moves beneath
    // them.
    struct StillPicture {
        const Render::PaddedTexture* background = nullptr;
        uint32_t backgroundHandle = 0;
        const Render::PaddedTexture* scope = nullptr;
        uint32_t scopeHandle = 0;
        bool withCells = false;
        std::string level;
        int origin = -1;
        CellLayout layout;
        CellTable<int> lights{};
        Render::Matrix world{}, projection{}, view{};
        bool withPanel = false;
        const Game::Artefact* artefact = nullptr;
        uint32_t panelHandle = 0;
        bool piecesUploaded = false;
        std::vector<int> pieces; // collected, as the panel shows them
        bool operator==(const StillPicture& o) const;
    };
    StillPicture still_;
    StillPicture stillNow_; // filled each frame; a member so the frame allocates nothing
    Render::ScreenCopyHold stillCopy_;

    Render::PaddedTexture* background_ = nullptr;
    Render::PaddedTexture* atlas_ = nullptr;
    Render::PaddedTexture* timerTexture_ = nullptr;
    Render::PaddedTexture* timerEmpty_ = nullptr;
    Render::PaddedTexture* livesTexture_ = nullptr;
    Render::PaddedTexture* scopeTexture_ = nullptr;
    Render::PaddedTexture* sunTexture_ = nullptr;
    Render::PaddedTexture* energyTexture_ = nullptr;
    Render::PaddedTexture* glowTexture_ = nullptr;
    // The chip sheets by colour, copied so each chip's frame can be set without touching the
    // shared animations; null for a colour the resources lack.
    std::array<std::unique_ptr<Resources::SheetAnimation>, 16> chipAnims_;
    // The flight of a chip's energy to the sun, set again for each chip drawn: kept here so
    // a frame does not allocate its keys.
    KeyCurve energyX_, energyY_;
    const Render::PaddedTexture* bound_ = nullptr;
};

} // namespace Field
