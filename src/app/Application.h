#pragma once

#include "app/InputReplay.h"
#include "app/InputState.h"
#include "app/KernelHooks.h"
#include "app/KeyMap.h"
#include "app/MainWindow.h"
#include "core/FramePacer.h"
#include "core/Timer.h"
#include "gui/CursorSet.h"
#include "render/BigTexture.h"
#include "script/KernelControl.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace Platform {
class SingleInstance;
}

namespace App {

struct KernelOptions {
    bool fullScreen = false;   // the player's full-screen option
    bool customCursor = false; // the player's custom-cursor option
    int splashCount = 0;       // splash pictures found at start-up
    std::string windowTitle = "Zephyra";
    float fixedDt = 0;      // > 0: every frame's time step
    long frames = -1;       // >= 0: close after this many frames
    std::string screenshot; // PNG of the last presented frame, written at shutdown
    std::string input;      // recorded input to replay
    bool noSplashDelay = false;
    std::FILE* traceInput = nullptr; // prints what the widgets receive
    bool traceSound = false;         // adds the sounds heard to that trace
    // Frame pacing: 0 uncapped, N > 0 a sleeping cap of N frames a second, kAutoFps the
    // display's retrace wait where it works and a cap of 60 where it does not.
    static constexpr int kAutoFps = -1;
    int fps = 0;
    std::FILE* frameStats = nullptr; // per-run frame figures at the end of the loop
    long frameStatsSkip = 0;         // frames left out of those figures (loading, menus)
};

// The kernel: brings the engine up in order, runs the main loop one frame per iteration,
// and shuts down. Subsystems built on it are reached through its hooks.
class Application : public Script::KernelControl {
public:
    static constexpr int kKeyScriptCount = KeyScripts::kCount;
    static constexpr int64_t kSplashMilliseconds = 4000;

    explicit Application(KernelOptions options, Core::Clock* clock = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    KernelHooks& Hooks() { return hooks_; }
    // Raise requests of a second copy of the program are answered from the loop.
    void SetSingleInstance(Platform::SingleInstance* instance) { instance_ = instance; }

    // False when the window or its device could not be made.
    bool StartUp(std::string* error);
    void Run();
    void Shutdown();

    // Script functions served by the kernel and its window.
    // The splash is never drawn again: its picture leaves the device at once.
    void ResetSplash() override {
        splash_ = false;
        splashTexture_.reset();
    }
    void SetCustomCursor(bool on) override { customCursorOption_ = on; }
    void SetFullscreenMode() override;
    void SetWindowedMode() override;
    void CloseApplication() override;
    int ShowWindowIfNoSplashes() override;
    void RequestScreensaver() override;

    // Time left out of the next frame's time step (uploads, mode switches, saving).
    Core::Timer& GetTimer() { return timer_; }
    void SetFrameHook(FrameHook* hook) { frameHook_ = hook; }
    FrameHook* GetFrameHook() const { return frameHook_; }

    bool IsRunning() const { return running_; }
    // Whether the game is about to end: a request to end by signal (app/StopSignals), or a
    // window close the loop has not taken yet.
    bool StopRequested();
    bool IsInactive() const { return inactive_; }
    bool IsFullScreen() const { return fullScreen_; }
    bool CustomCursorShown() const { return customCursorShown_; }
    long FramesDrawn() const { return framesDrawn_; }
    Core::FramePacer& Pacer() { return pacer_; }
    bool StatsOverlayShown() const { return statsOverlay_; }

    KeyScripts& GetKeyScripts() { return keyScripts_; }
    Gui::CursorSet& Cursors() { return cursors_; }
    InputState& Input() { return input_; }
    MainWindow& Window() { return window_; }

    // Input made up while the game runs (the player bot), in place of a replay file: asked for
    // the events before each frame until it has none.
    using InputSource = std::function<bool(long frame, Platform::InputEvent& event)>;
    void SetInputSource(InputSource source) { inputSource_ = std::move(source); }
    // Told after every frame its time step and the milliseconds its work took.
    using FrameObserver = std::function<void(float dt, float workMs)>;
    void SetFrameObserver(FrameObserver observer) { frameObserver_ = std::move(observer); }

    // The window procedure: one event from the window system or the replay.
    void HandleEvent(const Platform::InputEvent& event);

private:
    bool TakeMessage(Platform::InputEvent& event);
    void DrawSplash();
    void CursorRule();
    void DrawCursor();
    void PaintFrame();
    void EndOfLoop();
    void WriteScreenshot();
    void SetUpPacing();
    void DrawStatsOverlay();
    void CountFrame(int64_t workTicks);
    void WriteFrameStats();

    KernelOptions options_;
    std::unique_ptr<Core::Clock> ownClock_;
    Core::Timer timer_;
    KernelHooks hooks_;
    KeyScripts keyScripts_;
    Gui::CursorSet cursors_;
    InputState input_;
    MainWindow window_;
    InputReplay replay_;
    InputSource inputSource_;
    FrameObserver frameObserver_;
    Platform::SingleInstance* instance_ = nullptr;
    std::unique_ptr<Render::BigTexture> splashTexture_;
    FrameHook* frameHook_ = nullptr;
    Core::FramePacer pacer_;

    // Frame figures: the F11 overlay's running averages and the run's totals.
    bool statsOverlay_ = false;
    float overlayWorkMs_ = 0, overlayFrameMs_ = 0;
    int64_t lastFrameEnd_ = 0;
    struct Totals {
        long frames = 0;
        double workMs = 0, maxWorkMs = 0;
        long drawCalls = 0, textureSwitches = 0;
        int maxTextureSwitches = 0;
        int64_t wallStart = 0;
        double cpuStart = 0;
    } totals_;

    bool running_ = false;
    bool inactive_ = false;
    bool fullScreen_ = false;
    bool customCursorOption_ = false;
    bool customCursorShown_ = false;
    bool splash_ = true;
    bool windowShown_ = false;
    long framesDrawn_ = 0;
};

} // namespace App
