/*
 * Plays the engine frame by frame on a virtual clock that the loop itself moves on, while a frame
 * timer turns each frame slot into the ticks that are due. Scripted events go in just before their
 * tick, in list order through one running index. The loop ends on a close request, a stop signal
 * or a start that takes too long. After it the state dump is written and the exit code chosen.
 */
#include "app/headless_run.h"

#include "app/harness_input.h"
#include "app/run.h"
#include "app/state_dump.h"
#include "game/close_request.h"
#include "game/engine.h"
#include "game/main_tick.h"
#include "platform/clock.h"
#include "platform/frame_timer.h"
#include "render/loading_image.h"

namespace qm {

namespace {

// A game that never reaches "ingame" (or never closes while waiting for it) ends the run.
constexpr int kMaxStartFrames = 100000;

std::optional<int> pollStopSignal(const HeadlessOptions& options) {
    return options.stopSignal ? options.stopSignal() : std::nullopt;
}

}  // namespace

int runHeadless(Engine& engine, const HeadlessOptions& options, std::ostream& err) {
    HarnessInput input;
    if (options.input) {
        input = readHarnessInput(*options.input);
        if (!input.error.empty()) {
            err << "quillmire: " << input.error << "\n";
            return kExitUsage;
        }
    }
    auto clock = std::make_unique<VirtualClock>();
    // Taken before the engine takes over ownership, as the loop below has to advance this clock.
    VirtualClock& time = *clock;
    engine.clock = std::move(clock);
    engine.frame.hasLoadingImage = FindLoadingImage(engine.folders.data).has_value();

    FrameTimer timer;
    std::size_t next = 0;
    int startFrames = 0;
    std::optional<int> stoppedEarly;  // the signal that ended the run before the game ran
    while (!engine.tick.closeRequested) {
        if (const std::optional<int> signal = pollStopSignal(options)) {
            if (engine.world.globals.EngineState == "ingame") {
                RequestClose(engine);
            } else {
                // Outside the game no close is requested. The signal is kept and becomes part of
                // the exit code at the end.
                stoppedEarly = signal;
            }
            break;
        }
        // The null canvas draws the loading screen as soon as a frame is rendered.
        if (engine.frame.hasLoadingImage) engine.frame.loadingImageDrawn = true;
        AdvanceFrameState(engine);
        time.advance(static_cast<int64_t>(kFrameSlotMs));
        timer.setSpeed(engine.tick.timerSpeed);
        const int due = timer.framePassed(kFrameSlotMs);
        for (int i = 0; i < due && !engine.tick.closeRequested; ++i) {
            // Read before the tick runs, so the tick that enters the game neither takes scripted
            // input nor counts for the tick limit below.
            const bool inGame = engine.world.globals.EngineState == "ingame";
            if (inGame) {
                // With 4 ticks done the upcoming one is 5, so events up to tick 5 are applied now.
                // Those of later ticks wait at `next`.
                const int64_t upcoming = engine.timing.inGameTicks + 1;
                for (; next < input.events.size() && input.events[next].tick <= upcoming; ++next) {
                    if (!applyHarnessEvent(engine, input.events[next]))
                        err << "quillmire: input line " << input.events[next].line
                            << ": unknown event '" << input.events[next].name << "'\n";
                }
            }
            ProcessTick(engine);
            if (inGame && options.ticks && engine.timing.inGameTicks >= *options.ticks)
                RequestClose(engine);
        }
        if (engine.world.globals.EngineState != "ingame" && ++startFrames > kMaxStartFrames) {
            err << "quillmire: the game did not start\n";
            break;
        }
        // The limit counts frames in a row outside the game. At 20 ms each, 100000 frames are 2000
        // seconds of virtual time.
        if (engine.world.globals.EngineState == "ingame") startFrames = 0;
    }
    // Also reached after a signal or a failed start. A dump that cannot be written decides the
    // exit code before the signal does.
    if (options.dumpState && !writeStateDump(engine, *options.dumpState)) {
        err << "quillmire: cannot write " << options.dumpState->string() << "\n";
        return kExitFailure;
    }
    if (stoppedEarly) return kExitSignalBase + *stoppedEarly;
    return engine.loaded.result == LoadResult::Loaded ? kExitOk : kExitFailure;
}

}  // namespace qm
