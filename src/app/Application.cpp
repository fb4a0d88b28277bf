/*
 * Brings the engine up in a fixed order, runs the main loop and takes the window down again.
 * StartUp has to succeed before Run, because the loop uses the window, device and cursors made
 * there; Shutdown then saves, releases and writes the screenshot. Each pass of the loop either
 * handles one event, taken by TakeMessage and passed to HandleEvent, or updates and draws one
 * frame. The flags running_ and inactive_ steer it: the first ends the loop, the second makes
 * TakeMessage block instead of letting frames through. Everything on the device is released before
 * the window is destroyed.
 */
#include "app/Application.h"

#include "app/Program.h"
#include "app/StopSignals.h"
#include "core/EventTrace.h"
#include "core/Log.h"
#include "core/Path.h"
#include "core/Random.h"
#include "core/ScreenSize.h"
#include "core/Services.h"
#include "platform/PngFile.h"
#include "platform/SingleInstance.h"
#include "render/DecodeBuffers.h"
#include "render/Font.h"
#include "render/opengl/GLRenderDevice.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <thread>

namespace App {

namespace {

// The longest single wait for an event while inactive. Between waits TakeMessage looks at the stop
// signal and at raise requests, so either is noticed within about a quarter of a second.
constexpr int kInactiveWaitMs = 250;

// Tried in this order; the first one that exists is the only one loaded.
const char* const kSplashFiles[2] = {"..\\fsdata\\splash2.jpg", "..\\fsdata\\splash1.jpg"};
constexpr int kSplashTile = 128; // 800 x 600 in 7 x 5 tiles: 896 x 640 texels

constexpr int kKeyF11 = 0x7A; // shows and hides the frame figures
const char* const kOverlayFont = "text";

// Processor time used by all threads of the process together, so the share of wall time reported
// by WriteFrameStats can exceed 1. Only the difference between two readings is used.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A clock passed in stays the caller's and must outlive the kernel; without one, a steady clock is
// made and kept in own. This runs in the initializer of timer_, so ownClock_ has to stay declared
// before timer_ in the class, or its own construction would come after the assignment.
Core::Clock* MakeClock(Core::Clock* given, std::unique_ptr<Core::Clock>& own) {
    if (!given) {
        own = std::make_unique<Core::SteadyClock>();
        return own.get();
    }
    return given;
}

} // namespace

Application::Application(KernelOptions options, Core::Clock* clock)
    : options_(std::move(options)), timer_(*MakeClock(clock, ownClock_)), input_(hooks_, keyScripts_),
      pacer_(timer_.GetClock(), [this](int64_t ticks) {
          int64_t frequency = timer_.GetClock().Frequency();
          // Whole nanoseconds per tick: at 1000000 ticks a second the factor is 1000, so 16000
          // ticks sleep for 16 ms. The integer division is exact for frequencies that divide
          // 1000000000.
          std::this_thread::sleep_for(std::chrono::nanoseconds(ticks * (1000000000 / frequency)));
      }) {
    input_.TraceTo(options_.traceInput);
    Core::SetEventTrace(options_.traceInput);
    Core::SetSoundTrace(options_.traceSound);
}

// The event listener goes first because the one set in StartUp captures this. The service pointers
// are cleared only while they still point here, so a kernel that registered itself later keeps its
// entries.
Application::~Application() {
    Core::SetEventListener({});
    Core::SetEventTrace(nullptr);
    Core::SetSoundTrace(false);
    if (Core::services().kernel == this) {
        Core::services().kernel = nullptr;
        Core::services().frameTimer = nullptr;
    }
    if (Core::services().cursors == &cursors_) {
        Core::services().cursors = nullptr;
    }
    // Reached with an open window when Run did not get to close it. The cursors are released by
    // hand because cursors_ is declared before window_ and would otherwise be destroyed after it.
    if (!window_.Destroyed() && window_.IsOpen()) {
        splashTexture_.reset();
        cursors_.Release();
        window_.DestroyWindow();
    }
}

// Returns false only when the window cannot be opened; by then the services already point here,
// and the destructor takes them back. Problems in a replay file are reported but do not stop the
// start.
bool Application::StartUp(std::string* error) {
    // 1-3. Key scripts, the counter, the random seed.
    keyScripts_.Clear();
    timer_.ReadFrequency();
    Core::SeedFromTime(long(timer_.GetClock().Now()));

    // 4-5. Subsystems built on the kernel.
    CallHook(hooks_.setUpTextVariables);
    CallHook(hooks_.registerTypes);
    CallHook(hooks_.createScriptState);
    CallHook(hooks_.registerScriptInterface);

    // 6. The decoding buffers (memory only while something is loading).
    Render::Buffers();

    // 7. The kernel's own state.
    Core::services().kernel = this;
    Core::services().frameTimer = &timer_;
    inactive_ = false;
    fullScreen_ = options_.fullScreen;
    customCursorOption_ = options_.customCursor;

    // 8. The window with the render device.
    if (!window_.OpenWindow(fullScreen_ ? MainWindow::kFullScreen : MainWindow::kWindowed,
                            options_.splashCount, options_.windowTitle, error)) {
        return false;
    }
    // The option is only what was asked for. CursorRule and IsFullScreen need the mode the window
    // really got.
    fullScreen_ = window_.Mode() == MainWindow::kFullScreen;
    SetUpPacing();
    // With splash pictures the window counts as shown from the start; otherwise Run shows it just
    // before the first frame.
    windowShown_ = options_.splashCount > 0;
    // Frames are kept only when a screenshot is wanted, since WriteScreenshot reads the last one
    // after the loop has ended.
    window_.Display().KeepFrames(!options_.screenshot.empty());
    input_.ClearKeys();
    CallHook(hooks_.startSound);

    // 9. Key map.
    keyScripts_.Load("KeyMap.xml");
    customCursorShown_ = customCursorOption_;

    // 10-12. Cursors.
    cursors_.Load();
    Core::services().cursors = &cursors_;
    window_.Native().SetSystemCursor(Platform::SystemCursor::kArrow);
    // Has to follow the loading: the game's own cursor is allowed only when the set is complete.
    // The result replaces the plain option value stored above.
    CursorRule();

    // 13-15. The splash picture, drawn once at once.
    Render::RenderDevice& device = window_.Device();
    device.BeginFrame();
    device.SetScreenTransforms();
    for (const char* file : kSplashFiles) {
        if (Core::FileExists(file)) {
            // Cut into tiles: one power-of-two texture of the whole picture would be nearly
            // twice its size, all of it cleared and uploaded before the first frame.
            splashTexture_ = std::make_unique<Render::BigTexture>(kSplashTile, kSplashTile);
            if (splashTexture_->LoadChunks(file)) {
                // Smooth where a picture of another size is stretched over the screen;
                // clamped so that no tile borrows texels from its opposite edge.
                for (const Render::BigTexture::Chunk& chunk : splashTexture_->Chunks()) {
                    chunk.texture->smooth = true;
                    chunk.texture->clamp = 1;
                }
                splashTexture_->UploadChunks();
            } else {
                splashTexture_.reset();
            }
            break;
        }
    }
    // Draws nothing when no picture was loaded; the frame is still begun and ended.
    DrawSplash();
    device.RestoreTransforms();
    device.EndFrame();

    // 16-19. Data and the start script while the splash is up, for at least 4 seconds.
    int64_t splashShown = timer_.Milliseconds();
    CallHook(hooks_.loadArtefactData);
    CallHook(hooks_.runStartScript);
    if (!options_.input.empty()) {
        std::vector<std::string> problems;
        replay_.Load(options_.input, problems);
        for (const std::string& problem : problems) {
            Core::log().WriteError("Input file", problem);
            std::cerr << "zephyra: " << problem << "\n";
        }
        if (replay_.Waits()) {
            // A trace line comes in while the frame after the last one drawn is made.
            Core::SetEventListener(
                [this](const std::string& line) { replay_.Notice(line, framesDrawn_ + 1); });
        }
    }
    // In short steps, so that a request to end is not kept waiting.
    for (int64_t waited = timer_.Milliseconds() - splashShown;
         !options_.noSplashDelay && waited < kSplashMilliseconds && !StopSignal();
         waited = timer_.Milliseconds() - splashShown) {
        // The last step is cut to what is left: after 3980 ms it sleeps 20 ms, not 50. The loop
        // condition keeps the difference above zero.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::min<int64_t>(50, kSplashMilliseconds - waited)));
    }
    return true;
}

// Scales picture pixels to screen units, so a picture half as wide as the screen gets a horizontal
// factor of 2. The matrix and the matrix mode are put back, because in Run the screen is drawn
// right after it with the same transforms.
void Application::DrawSplash() {
    Render::RenderDevice* device = Render::Device();
    if (!device || !splashTexture_) {
        return;
    }
    // Stretched over the whole screen, whatever the picture's size.
    const int mode = device->CurrentMatrixMode();
    device->MatrixMode(Render::kWorld);
    device->PushMatrix();
    device->Scale(float(Core::kScreenWidth) / float(splashTexture_->PictureWidth()),
                  float(Core::kScreenHeight) / float(splashTexture_->PictureHeight()), 1.0f);
    splashTexture_->Draw(0, 0);
    device->PopMatrix();
    device->MatrixMode(mode);
}

// Called at start-up and after each successful mode switch, so that pacing is set anew for the
// window as it then is. A chosen rate, including 0 for uncapped, turns the retrace wait off so
// that the two do not both hold frames back. In automatic mode the cap is used only when the
// retrace wait is refused.
void Application::SetUpPacing() {
    Platform::Window& native = window_.Native();
    if (options_.fps != KernelOptions::kAutoFps) {
        native.DisableVsync();
        pacer_.Cap(options_.fps);
        return;
    }
    if (native.EnableVsync() != 0) {
        pacer_.WatchVsync(native.RefreshRate(), Core::FramePacer::kDefaultRate);
    } else {
        pacer_.Cap(Core::FramePacer::kDefaultRate);
    }
}

// True means event holds something to handle, and Run asks again before drawing; false lets a
// frame be drawn. Events from the window system come before made-up or replayed ones.
bool Application::TakeMessage(Platform::InputEvent& event) {
    Platform::Window& native = window_.Native();
    // Neither the input source nor the replay is asked in this state, so recorded input stands
    // still along with the frame count. False comes back only when the loop is ending, the window
    // is closed or a stop signal has arrived.
    if (inactive_) {
        // Inactive: wait for the window system, still answering a second copy.
        while (running_ && window_.IsOpen() && !StopSignal()) {
            if (native.WaitEvent(event, kInactiveWaitMs)) {
                return true;
            }
            if (instance_ && instance_->RaiseRequested()) {
                native.Raise();
            }
        }
        return false;
    }
    if (native.PollEvent(event)) {
        return true;
    }
    // The number passed is that of the frame about to be drawn, starting at 1. Once a source is
    // set the replay is not asked, even when the source has no event.
    if (inputSource_) {
        return inputSource_(framesDrawn_ + 1, event);
    }
    return replay_.Next(framesDrawn_ + 1, event);
}

// Leaves through one exit whatever ended the loop: the figures are written and the window is
// destroyed if it still exists.
void Application::Run() {
    Core::log().Write("Start main loop", "Blue");
    // With a limit of 0 frames the loop body is skipped, but the hooks before it and the clean-up
    // after it still run.
    running_ = options_.frames != 0 && window_.IsOpen();
    timer_.RestartTimer();
    CallHook(hooks_.commitControllers);
    CallHook(hooks_.addEffectObserver);
    // Without a splash picture the window opened hidden, so that nobody watched the loading;
    // the first screen is ready now, whether or not a script showed the window already.
    if (!windowShown_) {
        ShowWindowIfNoSplashes();
    }
    if (options_.traceInput) {
        std::fprintf(options_.traceInput, "input ready\n");
        // Output to a pipe or file is buffered, so without the flush a reader waiting for this
        // line could miss the moment.
        std::fflush(options_.traceInput);
    }

    while (running_) {
        if (int signal = StopSignal()) {
            // Asked to end: the same end as a window close.
            Core::log().Write(std::string("The game was asked to end (") + StopSignalName(signal) + ")",
                              "DarkBlue");
            Platform::InputEvent close;
            close.type = Platform::InputEvent::kClose;
            HandleEvent(close);
            break;
        }
        // Every waiting message is handled before the next frame is drawn.
        Platform::InputEvent event;
        if (TakeMessage(event)) {
            // Reset before each event and each frame, so a hand cursor lasts only as long as
            // something keeps asking for it.
            cursors_.SetNormalCursor();
            HandleEvent(event);
            continue;
        }
        if (!running_) {
            break;
        }
        if (instance_ && instance_->RaiseRequested()) {
            window_.Native().Raise();
        }

        // Work is measured from here, so handling events and waiting for them is left out.
        int64_t frameBegin = timer_.GetClock().Now();
        cursors_.SetNormalCursor();
        CallHook(hooks_.deliverMessages);
        const MouseState& mouse = input_.Mouse();
        // The y axis is turned over, since screen coordinates grow upwards: on a screen 600 high,
        // a mouse y of 10 is passed as 590. The position is sent every frame, even when the mouse
        // rests.
        CallHook(hooks_.mouseMove, mouse.x, Core::kScreenHeight - mouse.y);
        CallHook(hooks_.commitControllers);

        // The measured time is taken even when a fixed step replaces it.
        float dt = timer_.TakeFrameTime();
        if (options_.fixedDt > 0) {
            dt = options_.fixedDt;
        }
        CallHook(hooks_.updateControllers, dt);
        CallHook(hooks_.updateSound, dt);
        CallHook(hooks_.commitControllers);
        if (frameHook_) {
            frameHook_->Update(dt);
        }
        if (!window_.IsOpen()) {
            break; // the game closed the window during the frame
        }

        Render::RenderDevice& device = window_.Device();
        device.BeginFrame();
        device.SetScreenTransforms();
        // Screens draw over what is there with ordinary blending; the device starts without it,
        // so the first frame would otherwise draw every picture as an opaque box.
        device.EnableBlending(true);
        device.SetBlendMode(Render::kBlendNormal);
        // Drawn under the screen in every frame until ResetSplash clears the flag and frees the
        // picture.
        if (splash_ && splashTexture_) {
            DrawSplash();
        }
        CallHook(hooks_.drawScreen);
        if (statsOverlay_) {
            DrawStatsOverlay();
        }
        // Comes after the mouse and drawing hooks, which have had their chance to choose a cursor
        // by now.
        if (input_.Mouse().buttonDown && cursors_.Hover()) {
            cursors_.SetPressedCursor();
        }
        // The screen may have left another blend state behind, and the cursor needs ordinary
        // blending.
        device.EnableBlending(true);
        device.SetBlendMode(Render::kBlendNormal);
        // Must precede DrawCursor, which reads the decision. The cursor is drawn last so that it
        // lies over everything, and before the transforms are restored because it uses screen
        // coordinates.
        CursorRule();
        DrawCursor();
        device.RestoreTransforms();
        device.EndFrame();
        CallHook(hooks_.commitControllers);
        // Whatever this frame loaded is on the device now.
        Render::Buffers().Release();
        // Taken before FrameDone, so the pacer's waiting does not count as work.
        const int64_t work = timer_.GetClock().Now() - frameBegin;
        CountFrame(work);
        if (frameObserver_) {
            frameObserver_(dt, float(double(work) * 1000.0 / double(timer_.GetClock().Frequency())));
        }

        ++framesDrawn_;
        // A limit of 3 ends the loop once the third frame has raised the count to 3. A negative
        // limit never matches.
        if (options_.frames >= 0 && framesDrawn_ >= options_.frames) {
            running_ = false;
        }
        // No waiting after the last frame.
        if (running_) {
            pacer_.FrameDone();
        }
    }
    WriteFrameStats();
    EndOfLoop();
}

// Feeds both the overlay's averages and the totals of the run. Work time is the part spent making
// the frame; frame time runs from the end of one frame to the end of the next, and so includes
// pacing and events.
void Application::CountFrame(int64_t workTicks) {
    Core::Clock& clock = timer_.GetClock();
    double secondsPerTick = 1.0 / double(clock.Frequency());
    float workMs = float(double(workTicks) * secondsPerTick * 1000.0);
    int64_t now = clock.Now();
    // Zero means no frame has ended yet, so the first one uses its work time instead.
    float frameMs = lastFrameEnd_ ? float(double(now - lastFrameEnd_) * secondsPerTick * 1000.0) : workMs;
    lastFrameEnd_ = now;
    // Smoothed so the overlay can be read while the figures move.
    overlayWorkMs_ += (workMs - overlayWorkMs_) * 0.05f;
    overlayFrameMs_ += (frameMs - overlayFrameMs_) * 0.05f;

    // Run raises framesDrawn_ only after this call, so a skip of 10 leaves out the first ten
    // frames and counts from the eleventh.
    if (!options_.frameStats || framesDrawn_ < options_.frameStatsSkip) {
        return;
    }
    if (totals_.frames == 0) {
        // The measurement starts where the previous frame ended.
        totals_.wallStart = now - workTicks;
        totals_.cpuStart = ProcessCpuSeconds();
    }
    // EndFrame has already run, so these are the counts of the frame just finished.
    const Render::FrameCounts& counts = window_.Device().LastFrameCounts();
    ++totals_.frames;
    totals_.workMs += workMs;
    totals_.maxWorkMs = std::max(totals_.maxWorkMs, double(workMs));
    totals_.drawCalls += counts.drawCalls;
    totals_.textureSwitches += counts.textureSwitches;
    totals_.maxTextureSwitches = std::max(totals_.maxTextureSwitches, counts.textureSwitches);
}

// Writes nothing when no frame was counted, for example when the skip covers the whole run; this
// also keeps the divisor n above zero. The cpu figure is a share, not seconds: 600 frames in 10 s
// using 2.5 s of processor time give fps=60.00 and cpu=0.250.
void Application::WriteFrameStats() {
    if (!options_.frameStats || totals_.frames == 0) {
        return;
    }
    Core::Clock& clock = timer_.GetClock();
    double wall = double(clock.Now() - totals_.wallStart) / double(clock.Frequency());
    double cpu = ProcessCpuSeconds() - totals_.cpuStart;
    double n = double(totals_.frames);
    std::fprintf(options_.frameStats,
                 "frame-stats frames=%ld work_ms=%.3f max_work_ms=%.3f fps=%.2f cpu=%.3f draw_calls=%.1f "
                 "texture_switches=%.1f max_texture_switches=%d\n",
                 totals_.frames, totals_.workMs / n, totals_.maxWorkMs, wall > 0 ? n / wall : 0.0,
                 wall > 0 ? cpu / wall : 0.0, double(totals_.drawCalls) / n,
                 double(totals_.textureSwitches) / n, totals_.maxTextureSwitches);
    std::fflush(options_.frameStats);
}

// Runs inside the frame being drawn, so the draw and texture counts shown are those of the frame
// before. Without the font the overlay is silently left out.
void Application::DrawStatsOverlay() {
    Render::FontTable& fonts = Render::Fonts();
    if (!fonts.Has(kOverlayFont)) {
        return;
    }
    Render::RenderDevice& device = window_.Device();
    const Render::FrameCounts& counts = device.LastFrameCounts();
    char line[160];
    std::snprintf(line, sizeof line,
                  "%.2f ms a frame (%.1f fps), %.2f ms work, %d draws, %d texture switches",
                  double(overlayFrameMs_), overlayFrameMs_ > 0 ? 1000.0 / double(overlayFrameMs_) : 0.0,
                  double(overlayWorkMs_), counts.drawCalls, counts.textureSwitches);
    device.EnableBlending(true);
    device.SetBlendMode(Render::kBlendNormal);
    // Kept and put back so that the cursor, drawn next, is not tinted.
    uint32_t colour = device.GetColor();
    fonts.SetFont(kOverlayFont);
    // A dark copy one pixel down and right keeps the figures readable on any screen.
    device.SetColor(0xC0000000);
    fonts.DrawText(9, Core::kScreenHeight - 21, line, 1.0f, Render::kAlignLeft, false);
    device.SetColor(0xFFFFFF60);
    fonts.DrawText(8, Core::kScreenHeight - 20, line, 1.0f, Render::kAlignLeft, false);
    device.SetColor(colour);
}

// CloseApplication may have destroyed the window already, in which case nothing is left to do.
void Application::EndOfLoop() {
    if (!window_.Destroyed()) {
        splashTexture_.reset();
        cursors_.Release();
        window_.DestroyWindow();
    }
}

void Application::HandleEvent(const Platform::InputEvent& event) {
    using Platform::InputEvent;
    switch (event.type) {
    // Only the flag is cleared here; the window stays until EndOfLoop, after the loop has been
    // left.
    case InputEvent::kClose:
        CallHook(hooks_.shutDownSound);
        running_ = false;
        break;
    case InputEvent::kFocusLost:
        CallHook(hooks_.pauseSound);
        // From now on TakeMessage blocks, so no frames are drawn until focus returns.
        inactive_ = true;
        break;
    case InputEvent::kFocusGained:
        // Focus on a window that is still minimized does not wake the game; it stays inactive
        // until a later focus event finds the window restored.
        if (!window_.Native().IsMinimized()) {
            inactive_ = false;
            // Time spent inactive does not count.
            timer_.ResetStart();
            CallHook(hooks_.resumeSound);
        }
        break;
    // Changes nothing by itself: whether the game is inactive follows the focus.
    case InputEvent::kMinimized:
        break;
    case InputEvent::kPaint:
        PaintFrame();
        break;
    case InputEvent::kKeyDown:
        if (event.code == kKeyF11) {
            statsOverlay_ = !statsOverlay_;
        }
        // F11 is also passed on like any other key.
        input_.Handle(event);
        break;
    default:
        input_.Handle(event);
        break;
    }
}

// Redraws the screen on request, also while inactive, without advancing the game. It leaves
// framesDrawn_ alone, so frame limits and replayed input are not shifted by repaints.
void Application::PaintFrame() {
    if (!window_.IsOpen()) {
        return;
    }
    Render::RenderDevice& device = window_.Device();
    device.BeginFrame();
    device.SetScreenTransforms();
    CallHook(hooks_.drawScreen);
    device.RestoreTransforms();
    device.EndFrame();
}

bool Application::StopRequested() {
    // The open check comes first so that a closed window is not asked for pending events.
    return StopSignal() != 0 || (window_.IsOpen() && window_.Native().ClosePending());
}

// The game's cursor needs the option and a complete set, and in a window also the pointer inside
// it. The system cursor is switched to the opposite, so the two are not shown together.
void Application::CursorRule() {
    bool show = customCursorOption_ && cursors_.Complete();
    if (!fullScreen_) {
        show = show && window_.Native().PointerInside();
    }
    customCursorShown_ = show;
    window_.Native().ShowSystemCursor(!show);
}

void Application::DrawCursor() {
    if (!customCursorShown_) {
        // The system offers two shapes here, so every state other than normal, pressed included,
        // becomes the hand.
        bool hand = cursors_.Current() != Gui::CursorSet::kNormal;
        window_.Native().SetSystemCursor(hand ? Platform::SystemCursor::kHand
                                              : Platform::SystemCursor::kArrow);
        return;
    }
    Render::PaddedTexture& image = cursors_.Texture(cursors_.Current());
    Render::RenderDevice& device = window_.Device();
    const MouseState& mouse = input_.Mouse();
    device.BindTexture(image);
    // Puts the top edge of the image at the pointer. On a screen 600 high, with mouse y 100 and an
    // image 32 high, the quad starts at 468 and the image ends at 500, which is 600 - 100. The
    // quad has the texture's padded size, while the offset uses the image's own height.
    device.DrawQuad(float(mouse.x), float(Core::kScreenHeight - mouse.y - image.imageHeight),
                    float(image.textureWidth), float(image.textureHeight));
}

void Application::SetFullscreenMode() {
    // Keeps the time of the switch out of the next time step, up to the return from this method.
    Core::ExcludedTime excluded(&timer_);
    if (window_.SetMode(MainWindow::kFullScreen)) {
        SetUpPacing();
        fullScreen_ = true;
        // Holds only until CursorRule decides again in the next frame.
        customCursorShown_ = true;
    }
}

void Application::SetWindowedMode() {
    Core::ExcludedTime excluded(&timer_);
    // A refused switch leaves mode flag and pacing as they were.
    if (window_.SetMode(MainWindow::kWindowed)) {
        SetUpPacing();
        fullScreen_ = false;
    }
}

// Can be called from a script in the middle of a frame; after the update step Run checks whether
// the window is still open before it touches the device. A repeated call returns at once, so the
// sound is not shut down again from here.
void Application::CloseApplication() {
    if (window_.Destroyed()) {
        return;
    }
    CallHook(hooks_.shutDownSound);
    splashTexture_.reset();
    cursors_.Release();
    window_.DestroyWindow();
    running_ = false;
}

// Answers the splash count if there are splashes. Otherwise it shows the window and tells whether
// it was shown before: the first call gives 0, later ones 1.
int Application::ShowWindowIfNoSplashes() {
    if (options_.splashCount > 0) {
        return options_.splashCount;
    }
    bool wasShown = windowShown_;
    window_.Native().Show();
    windowShown_ = true;
    return wasShown ? 1 : 0;
}

// Player data is saved before the resources are released. The system cursor is turned on again
// because CursorRule may have hidden it.
void Application::Shutdown() {
    CallHook(hooks_.savePlayerData);
    CallHook(hooks_.releaseResources);
    WriteScreenshot();
    Core::log().Write("Application shutdown!", "DarkBlue");
    window_.Native().ShowSystemCursor(true);
}

void Application::WriteScreenshot() {
    if (options_.screenshot.empty()) {
        return;
    }
    const std::vector<uint8_t>& frame = window_.Display().LastFrame();
    // Four bytes a pixel: 800 x 600 would need 1920000 bytes. An empty buffer, when nothing was
    // presented, fails this test too.
    if (frame.size() != size_t(Core::kScreenWidth) * Core::kScreenHeight * 4) {
        Core::log().WriteError("Screenshot", "no frame was presented");
        std::cerr << "zephyra: no frame was presented for the screenshot\n";
        return;
    }
    if (!Platform::WritePng(options_.screenshot, Core::kScreenWidth, Core::kScreenHeight, frame.data())) {
        Core::log().WriteError("Screenshot", "cannot write " + options_.screenshot);
        std::cerr << "zephyra: cannot write the screenshot " << options_.screenshot << "\n";
    }
}

void Application::RequestScreensaver() {
    NeedGetScreensaver();
}

} // namespace App
