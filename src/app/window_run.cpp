/*
 * Runs the game in a real window, from opening the display to the exit code. Setup goes in steps
 * that build on each other: video, geometry, window, canvas, render resources. Each round of the
 * loop then looks for a stop signal, hands window events to the engine, draws one frame and runs
 * the ticks that are due. The engine carries the shared state: its geometry is filled before the
 * window opens and rewritten when full screen is toggled, and its close flag ends the loop.
 */
#include "app/window_run.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "app/audio_start.h"
#include "game/close_request.h"
#include "game/engine.h"
#include "game/key_events.h"
#include "game/main_tick.h"
#include "harness/exit_codes.h"
#include "input/mouse_events.h"
#include "platform/frame_timer.h"
#include "platform/sdl_events.h"
#include "platform/sdl_window.h"
#include "render/frame_render.h"
#include "render/render_device.h"
#include "render/render_state.h"
#include "render/screenshot.h"

namespace qm {

namespace {

using WallClock = std::chrono::steady_clock;

double msSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

MouseButton buttonOf(WindowEvent::Button button) {
    switch (button) {
        case WindowEvent::Button::Right:
            return MouseButton::Right;
        case WindowEvent::Button::Middle:
            return MouseButton::Middle;
        case WindowEvent::Button::Left:
            break;
    }
    // Left, and a value outside the enum, ends up here.
    return MouseButton::Left;
}

// The window on the configured monitor: full screen, or N times the game size in its middle.
void placeWindow(Engine& engine, const VideoSubsystem& video) {
    const DisplaySettings& d = engine.display;
    const int monitor = chooseMonitor(d.monitor, video.displayCount(), d.screenMode);
    // A monitor without a known area counts as one of exactly the game's size at 0,0, so the
    // geometry stays usable.
    const VideoSubsystem::Area bounds = video.displayArea(monitor).value_or(VideoSubsystem::Area{
        0, 0, engine.world.globals.GameWidth, engine.world.globals.GameHeight});
    engine.geometry =
        computeWindowGeometry(engine.world.globals.GameWidth, engine.world.globals.GameHeight,
                              d.screenMode, bounds.left, bounds.top, bounds.width, bounds.height);
}

// Alt+Enter switches between full screen and a window, as desktop programs do.
void toggleFullScreen(Engine& engine, SdlWindow& window) {
    // Read before the switch: below, `full` means the state being left and `!full` the one being
    // entered.
    const bool full = window.fullScreen();
    window.setFullScreen(!full);
    int w = 0, h = 0;
    // Asked for after the switch, or the geometry would describe the old window size.
    window.drawableSize(w, h);
    // Entering full screen passes mode 0, which fits the picture between bars for the new size.
    // Leaving it passes 1, but that rectangle goes unused, because the picture then fills the
    // whole client area.
    const WindowGeometry g = computeWindowGeometry(
        engine.world.globals.GameWidth, engine.world.globals.GameHeight, full ? 1 : 0, 0, 0, w, h);
    engine.geometry.outputRect = full ? ScreenRect{0, 0, w, h} : g.outputRect;
    engine.geometry.clientWidth = w;  // the pad pointer stays inside the client area
    engine.geometry.clientHeight = h;
    engine.geometry.monitorWidth = w;
    engine.geometry.monitorHeight = h;
}

// F12: the picture as "screenshot-YYYYMMDD-HHMMSS.png" in the user folder.
void saveScreenshotInUserFolder(Engine& engine, const RenderState& render) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    // The stamp takes 15 characters plus the terminator, which fits the buffer.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const auto file = engine.folders.user / ("screenshot-" + std::string(stamp) + ".png");
    engine.console.add(saveScreenshot(engine, *engine.canvas, render, file)
                           ? "Screenshot " + file.string()
                           : "Screenshot failed: " + file.string());
}

void handleEvent(Engine& engine, const RenderState& render, SdlWindow& window,
                 const WindowEvent& e) {
    using Kind = WindowEvent::Kind;
    switch (e.kind) {
        case Kind::Close:
            requestClose(engine);
            break;
        case Kind::ToggleFullScreen:
            toggleFullScreen(engine, window);
            break;
        case Kind::Screenshot:
            saveScreenshotInUserFolder(engine, render);
            break;
        case Kind::KeyDown:
            pressKey(engine, e.key);
            break;
        case Kind::KeyUp:
            KeyUp(engine, e.key, &render);
            break;
        case Kind::Text:
            // One event may carry several characters; each becomes its own key press, in order.
            for (const char c : e.text)
                KeyPress(engine, c);
            break;
        case Kind::MouseMove:
            MouseMove(engine, e.shift, e.x, e.y);
            break;
        case Kind::MouseDown:
            MouseDown(engine, buttonOf(e.button), e.shift, e.x, e.y);
            break;
        case Kind::MouseUp:
            MouseUp(engine, buttonOf(e.button), e.shift, e.x, e.y);
            break;
        case Kind::Wheel:
            // Only the sign counts: a wheel value of 3 still makes one WheelUp, and 0 makes
            // neither call.
            if (e.wheel > 0) WheelUp(engine);
            if (e.wheel < 0) WheelDown(engine);
            break;
    }
}

}  // namespace

// Without a display or a window, a line goes to `err` and the function returns at once. Later
// failures show a message box and set `code`, which skips the loop but still passes through the
// cleanup at the end.
int runWindowed(Engine& engine, const CanvasFactory& makeCanvas,
                const std::function<std::optional<int>()>& stopSignal, std::ostream& err) {
    // Declared before the window, so that it is destroyed after it.
    VideoSubsystem video;
    if (!video.started()) {
        err << "quillmire: no display: " << video.error() << "\n";
        return kExitFailure;
    }
    placeWindow(engine, video);
    const WindowGeometry& g = engine.geometry;
    std::string windowError;
    std::unique_ptr<SdlWindow> window = SdlWindow::open({.caption = engine.game.caption,
                                                         .left = g.left,
                                                         .top = g.top,
                                                         .width = g.clientWidth,
                                                         .height = g.clientHeight,
                                                         .fullScreen = g.fullScreen},
                                                        windowError);
    if (!window) {
        err << "quillmire: cannot open a window: " << windowError << "\n";
        return kExitFailure;
    }
    window->hideMouseCursor();
    // On screen a film shows the pictures decoded in time rather than wait for one.
    engine.film.pacing = FilmPacing::Live;
    engine.gamepads = std::make_unique<SdlGamepads>();
    startAudioOutput(engine, err);

    int code = kExitOk;
    std::string error;
    std::unique_ptr<Canvas> canvas = makeCanvas(*window, engine.display.vsync, error);
    if (!canvas) {
        engine.messageBoxes->showError(engine.game.caption, renderDeviceError(error));
        code = kExitFailure;
    } else {
        // Handed over first, because createRenderResources receives only the engine and has to
        // find the canvas there.
        engine.canvas = std::move(canvas);
        if (!createRenderResources(engine)) {
            engine.messageBoxes->showError(engine.game.caption,
                                           renderDeviceError(engine.canvas->technology()));
            code = kExitFailure;
        }
    }

    FrameTimer timer;
    RenderState render;
    // The clock starts after setup, so the time spent opening the window and the canvas does not
    // turn into due ticks.
    WallClock::time_point previous = WallClock::now();
    while (code == kExitOk && !engine.tick.closeRequested) {
        const WallClock::time_point frameStart = WallClock::now();
        // An empty `stopSignal` means there are no signals to look for. Outside play, signal 2
        // ends the loop with kExitSignalBase + 2. In game it requests a close and leaves `code` at
        // kExitOk, so the load check at the end decides the result.
        if (const std::optional<int> signal = stopSignal ? stopSignal() : std::nullopt) {
            if (engine.world.globals.EngineState != EngineState::ingame) {
                code = kExitSignalBase + *signal;
                break;
            }
            requestClose(engine);
            break;
        }
        pollWindowEvents(
            [&](const WindowEvent& event) { handleEvent(engine, render, *window, event); });
        // Checked after the poll, since the event callback returns nothing and cannot stop it. A
        // requested close skips both the drawing and the ticks of this round.
        if (engine.tick.closeRequested) break;

        advanceFrameState(engine);
        renderFrame(engine, render);
        // Set after renderFrame, since the flag stands for an image that has already been through
        // a frame.
        if (engine.frame.hasLoadingImage) engine.frame.loadingImageDrawn = true;

        // The last round of ticks may have changed the speed, so it is passed on before the due
        // ticks are counted.
        timer.setSpeed(engine.tick.timerSpeed);
        // Measured from the previous count, not from the start of this frame, so that time spent
        // sleeping counts towards ticks too.
        const int due = timer.framePassed(msSince(previous));
        previous = WallClock::now();
        // A tick may request a close itself; the remaining due ticks are then dropped.
        for (int i = 0; i < due && !engine.tick.closeRequested; ++i)
            processTick(engine);

        // The ticks count as part of the frame's work: if all of it took 6 of the 20 ms, about 14
        // are left to sleep.
        const double sleep = frameSleepMs(msSince(frameStart));
        if (sleep > 0)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(sleep));
    }
    // The engine outlives this function, so it is left with a canvas that needs no window rather
    // than a null pointer. Runs that skipped the loop after a canvas failure come through here
    // too.
    engine.canvas = std::make_unique<HeadlessCanvas>();  // before its window goes
    window.reset();
    // A normal end still counts as a failure when no game was loaded; a code set earlier by a
    // signal or an error stays.
    if (code == kExitOk && engine.loaded.result != LoadResult::Loaded) code = kExitFailure;
    return code;
}

}  // namespace qm
