#include "app/window_run.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "app/run.h"
#include "game/close_request.h"
#include "game/engine.h"
#include "game/key_events.h"
#include "game/main_tick.h"
#include "input/mouse_events.h"
#include "platform/frame_timer.h"
#include "platform/sdl_keys.h"
#include "render/frame_render.h"
#include "render/render_device.h"
#include "render/screenshot.h"

namespace qm {

namespace {

using WallClock = std::chrono::steady_clock;

double msSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

MouseButton buttonOf(uint8_t sdl) {
    switch (sdl) {
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return MouseButton::Left;
    }
}

bool shiftHeld() {
    return (SDL_GetModState() & KMOD_SHIFT) != 0;
}

// The window on the configured monitor: full screen, or N times the game size in its middle.
void placeWindow(Engine& engine) {
    const DisplaySettings& d = engine.display;
    const int monitor = chooseMonitor(d.monitor, SDL_GetNumVideoDisplays(), d.screenMode);
    SDL_Rect bounds{0, 0, engine.world.globals.GameWidth, engine.world.globals.GameHeight};
    SDL_GetDisplayBounds(monitor, &bounds);
    engine.geometry =
        computeWindowGeometry(engine.world.globals.GameWidth, engine.world.globals.GameHeight,
                              d.screenMode, bounds.x, bounds.y, bounds.w, bounds.h);
}

// Alt+Enter switches between full screen and a window, as desktop programs do.
void toggleFullScreen(Engine& engine, SDL_Window* window) {
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    const WindowGeometry g = computeWindowGeometry(
        engine.world.globals.GameWidth, engine.world.globals.GameHeight, full ? 1 : 0, 0, 0, w, h);
    engine.geometry.outputRect = full ? ScreenRect{0, 0, w, h} : g.outputRect;
    engine.geometry.monitorWidth = w;
    engine.geometry.monitorHeight = h;
}

// F12: the picture as "screenshot-YYYYMMDD-HHMMSS.png" in the user folder.
void saveScreenshotInUserFolder(Engine& engine) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const auto file = engine.folders.user / ("screenshot-" + std::string(stamp) + ".png");
    engine.console.add(SaveScreenshot(engine, file) ? "Screenshot " + file.string()
                                                    : "Screenshot failed: " + file.string());
}

void handleEvent(Engine& engine, SDL_Window* window, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            RequestClose(engine);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
                toggleFullScreen(engine, window);
            } else if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
                saveScreenshotInUserFolder(engine);
            } else if (const auto key = virtualKeyOf(e.key.keysym.sym)) {
                KeyDown(engine, *key);
            }
            break;
        case SDL_KEYUP:
            if (const auto key = virtualKeyOf(e.key.keysym.sym)) KeyUp(engine, *key);
            break;
        case SDL_TEXTINPUT:
            for (const char* c = e.text.text; *c; ++c)
                KeyPress(engine, *c);
            break;
        case SDL_MOUSEMOTION:
            MouseMove(engine, shiftHeld(), e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            MouseDown(engine, buttonOf(e.button.button), shiftHeld(), e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            MouseUp(engine, buttonOf(e.button.button), shiftHeld(), e.button.x, e.button.y);
            break;
        case SDL_MOUSEWHEEL: {
            const int turn = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (turn > 0) WheelUp(engine);
            if (turn < 0) WheelDown(engine);
            break;
        }
        default:
            break;
    }
}

}  // namespace

int runWindowed(Engine& engine, const CanvasFactory& makeCanvas,
                const std::function<std::optional<int>()>& stopSignal, std::ostream& err) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        err << "quillmire: no display: " << SDL_GetError() << "\n";
        return kExitFailure;
    }
    placeWindow(engine);
    const WindowGeometry& g = engine.geometry;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (g.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow(engine.game.caption.c_str(), g.left, g.top, g.clientWidth,
                                          g.clientHeight, flags);
    if (!window) {
        err << "quillmire: cannot open a window: " << SDL_GetError() << "\n";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return kExitFailure;
    }
    SDL_ShowCursor(SDL_DISABLE);

    int code = kExitOk;
    std::string error;
    std::unique_ptr<Canvas> canvas = makeCanvas(window, engine.display.vsync, error);
    if (!canvas) {
        engine.messageBoxes->showError(engine.game.caption, renderDeviceError(error));
        code = kExitFailure;
    } else {
        engine.canvas = std::move(canvas);
        if (!CreateRenderResources(engine)) {
            engine.messageBoxes->showError(engine.game.caption,
                                           renderDeviceError(engine.canvas->technology()));
            code = kExitFailure;
        }
    }

    FrameTimer timer;
    WallClock::time_point previous = WallClock::now();
    while (code == kExitOk && !engine.tick.closeRequested) {
        const WallClock::time_point frameStart = WallClock::now();
        if (const std::optional<int> signal = stopSignal ? stopSignal() : std::nullopt) {
            if (engine.world.globals.EngineState != EngineState::ingame) {
                code = kExitSignalBase + *signal;
                break;
            }
            RequestClose(engine);
            break;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handleEvent(engine, window, event);
        if (engine.tick.closeRequested) break;

        AdvanceFrameState(engine);
        RenderFrame(engine);
        if (engine.frame.hasLoadingImage) engine.frame.loadingImageDrawn = true;

        timer.setSpeed(engine.tick.timerSpeed);
        const int due = timer.framePassed(msSince(previous));
        previous = WallClock::now();
        for (int i = 0; i < due && !engine.tick.closeRequested; ++i)
            ProcessTick(engine);

        const double sleep = frameSleepMs(msSince(frameStart));
        if (sleep > 0)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(sleep));
    }
    engine.canvas = std::make_unique<HeadlessCanvas>();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (code == kExitOk && engine.loaded.result != LoadResult::Loaded) code = kExitFailure;
    return code;
}

}  // namespace qm
