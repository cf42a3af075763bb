/*
 * Plays the game frame by frame on a clock that moves by a fixed slot per frame instead of
 * following real time. Input script, optional canvas, clock and optional recorder are set up
 * first, and a failure there returns before any tick runs. Each pass of the loop then advances the
 * frame state, draws if there is a canvas, asks the timer how many ticks are due, feeds events in
 * before each in-game tick and mixes the slot's sound. After the loop come the bot's report, the
 * state dump and the exit code.
 */
#include "harness/headless_run.h"

#include <memory>
#include <string>
#include <vector>

#include "audio/wav_recorder.h"
#include "game/close_request.h"
#include "game/engine.h"
#include "game/main_tick.h"
#include "harness/exit_codes.h"
#include "harness/harness_input.h"
#include "harness/soak_bot.h"
#include "harness/soak_watch.h"
#include "harness/state_dump.h"
#include "platform/clock.h"
#include "platform/frame_timer.h"
#include "platform/sdl_window.h"
#include "render/frame_render.h"
#include "render/loading_image.h"
#include "render/render_device.h"
#include "render/render_state.h"

namespace qm {

namespace {

// A game that never reaches "ingame" (or never closes while waiting for it) ends the run.
constexpr int kMaxStartFrames = 100000;

// The option may be left unset, and calling an empty std::function would throw.
std::optional<int> pollStopSignal(const HeadlessOptions& options) {
    return options.stopSignal ? options.stopSignal() : std::nullopt;
}

// A hidden window of the game's size that a drawing canvas renders on.
struct HiddenWindow {
    HiddenWindow(int width, int height) {
        // Without a video subsystem `window` stays null, which useDrawingCanvas reports as having
        // no canvas.
        if (!video.started()) return;
        std::string ignored;
        window = SdlWindow::open(
            {.caption = "quillmire", .width = width, .height = height, .hidden = true}, ignored);
    }
    // Declared before `window` because members are destroyed in reverse order: the window has to
    // go while the video subsystem still exists.
    VideoSubsystem video;
    std::unique_ptr<SdlWindow> window;  // null when none could be had
};

// Puts a drawing canvas on `window`; false (with the reason on `err`) when none can be had.
bool useDrawingCanvas(Engine& engine, const HeadlessOptions& options, const HiddenWindow& hidden,
                      std::ostream& err) {
    // Filled with the video error up front, so there is a reason to print when no window exists
    // and makeCanvas is not called.
    std::string error = videoError();
    std::unique_ptr<Canvas> canvas =
        hidden.window ? options.makeCanvas(*hidden.window, false, error) : nullptr;
    if (!canvas) {
        err << "quillmire: no drawing canvas: " << error << "\n";
        return false;
    }
    // The engine must own the canvas before the render resources are made, as they are created
    // through the engine.
    engine.canvas = std::move(canvas);
    const int W = engine.world.globals.GameWidth, H = engine.world.globals.GameHeight;
    engine.geometry.outputRect = {0, 0, W, H};
    engine.geometry.monitorWidth = W;
    engine.geometry.monitorHeight = H;
    if (!createRenderResources(engine)) {
        err << "quillmire: " << renderDeviceError(engine.canvas->technology()) << "\n";
        return false;
    }
    return true;
}

// The sound of one frame slot on the virtual clock.
void mixFrameSlot(Engine& engine, std::vector<float>& sound, WavRecorder* recorder) {
    // At 48000 Hz a 20 ms slot is 960 frames, or 1920 floats with two channels. The mixer runs
    // without a recorder too; the recorder just receives the same samples.
    const auto frames = static_cast<size_t>(engine.audio->outputRate() * kFrameSlotMs / 1000);
    sound.resize(2 * frames);
    engine.audio->mix(sound.data(), frames);
    if (recorder) recorder->write(sound.data(), frames);
}

}  // namespace

int runHeadless(Engine& engine, const HeadlessOptions& options, std::ostream& err) {
    HarnessInput input;
    if (options.input) {
        // Read before anything is opened, so a bad script ends the run as a usage error.
        input = readHarnessInput(*options.input);
        if (!input.error.empty()) {
            err << "quillmire: " << input.error << "\n";
            return kExitUsage;
        }
    }
    std::unique_ptr<HiddenWindow> window;
    if (options.makeCanvas) {
        window = std::make_unique<HiddenWindow>(engine.world.globals.GameWidth,
                                                engine.world.globals.GameHeight);
        if (!useDrawingCanvas(engine, options, *window, err)) return kExitFailure;
    }
    auto clock = std::make_unique<VirtualClock>();
    // Taken before the move: the engine owns the clock from then on, while the loop still needs
    // the concrete type to advance it. The reference holds as long as engine.clock is not
    // replaced.
    VirtualClock& time = *clock;
    engine.clock = std::move(clock);
    engine.frame.hasLoadingImage = findLoadingImage(engine.folders.data).has_value();

    std::unique_ptr<WavRecorder> recorder;
    if (options.audioOut) {
        std::string error;
        recorder = WavRecorder::create(*options.audioOut, engine.audio->outputRate(), error);
        if (!recorder) {
            err << "quillmire: cannot write " << options.audioOut->string() << ": " << error
                << "\n";
            return kExitFailure;
        }
    }
    std::vector<float> sound;

    std::optional<SoakBot> bot;
    SoakWatch watch;
    if (options.botSeed) bot.emplace(*options.botSeed);

    FrameTimer timer;
    RenderState render;
    // Index of the first scripted event not yet applied. It only grows, which relies on the events
    // being sorted by tick.
    std::size_t next = 0;
    int startFrames = 0;
    std::optional<int> stoppedEarly;  // the signal that ended the run before the game ran
    while (!engine.tick.closeRequested) {
        if (const std::optional<int> signal = pollStopSignal(options)) {
            // In game the exit code stays the normal one; before that the signal is kept for the
            // code below.
            if (engine.world.globals.EngineState == EngineState::ingame) {
                requestClose(engine);
            } else {
                stoppedEarly = signal;
            }
            break;
        }
        advanceFrameState(engine);
        if (window) renderFrame(engine, render);
        // The loading screen counts as drawn once a frame has been rendered.
        if (engine.frame.hasLoadingImage) engine.frame.loadingImageDrawn = true;
        time.advance(static_cast<int64_t>(kFrameSlotMs));
        // Set again for each frame because a tick can change the speed. At 50 ticks per second one
        // slot is worth one tick; other speeds can make none or several due.
        timer.setSpeed(engine.tick.timerSpeed);
        const int due = timer.framePassed(kFrameSlotMs);
        for (int i = 0; i < due && !engine.tick.closeRequested; ++i) {
            // Taken before the tick, so the tick that first enters "ingame" gets no input and is
            // not checked against the tick limit.
            const bool inGame = engine.world.globals.EngineState == EngineState::ingame;
            if (inGame) {
                // inGameTicks counts ticks already run, so the first in-game tick is 1. Events for
                // tick 0 are applied before it too, since the loop takes whatever is not later
                // than `upcoming`.
                const int64_t upcoming = engine.timing.inGameTicks + 1;
                for (; next < input.events.size() && input.events[next].tick <= upcoming; ++next) {
                    if (!applyHarnessEvent(engine, render, input.events[next]))
                        err << "quillmire: input line " << input.events[next].line
                            << ": unknown event '" << input.events[next].name << "'\n";
                }
                if (bot) {
                    for (const HarnessEvent& event : bot->eventsBefore(engine, upcoming))
                        applyHarnessEvent(engine, render, event);
                }
            }
            // Runs even if an event just asked to close; the loop condition stops the ticks after
            // this one.
            processTick(engine);
            if (inGame && bot) watch.afterTick(engine, err);
            if (inGame && options.ticks && engine.timing.inGameTicks >= *options.ticks)
                requestClose(engine);
        }
        mixFrameSlot(engine, sound, recorder.get());
        // Counts frames in a row outside "ingame". At 20 ms each the limit is 2000 seconds of
        // virtual time, and reaching "ingame" starts the count afresh.
        if (engine.world.globals.EngineState != EngineState::ingame &&
            ++startFrames > kMaxStartFrames) {
            err << "quillmire: the game did not start\n";
            break;
        }
        if (engine.world.globals.EngineState == EngineState::ingame) startFrames = 0;
    }
    if (window) engine.canvas = std::make_unique<HeadlessCanvas>();  // before its window goes
    if (bot) watch.report(engine, bot->counts(), err);
    // A dump that cannot be written decides the exit code, even for a run stopped by a signal.
    if (options.dumpState && !writeStateDump(engine, *options.dumpState)) {
        err << "quillmire: cannot write " << options.dumpState->string() << "\n";
        return kExitFailure;
    }
    // SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    if (stoppedEarly) return kExitSignalBase + *stoppedEarly;
    return engine.loaded.result == LoadResult::Loaded ? kExitOk : kExitFailure;
}

}  // namespace qm
