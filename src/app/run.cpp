/*
 * Carries the process from its arguments to its exit code. runEngine first settles what needs no
 * engine, such as bad options, help and version. It then creates the engine and passes playGame as
 * the body to runWithOrderlyShutdown. playGame starts the engine up, hands over to the headless or
 * the windowed loop and prints the console lines afterwards. The clean-up sits outside the body,
 * so it also follows a failed start-up or an exception.
 */
#include "app/run.h"

#include "app/command_line.h"
#include "app/startup.h"
#include "app/window_run.h"
#include "data/game001.h"
#include "game/close_request.h"
#include "game/engine.h"
#include "game/loading/loader.h"
#include "harness/headless_run.h"
#include "platform/folder_cleanup.h"
#include "platform/sdl_window.h"
#include "platform/stop_signals.h"
#include "render/gl/gl_canvas.h"
#include "util/codepage.h"

namespace qm {

namespace {

// The OpenGL canvas on a new context of the window.
std::unique_ptr<Canvas> makeGlCanvas(SdlWindow& window, bool vsync, std::string& error) {
    std::unique_ptr<GlContext> context = window.createGlContext(error);
    if (!context) return nullptr;
    return GlCanvas::create(std::move(context), vsync, error);
}

// Start-up, then the game in a window or headless until it closes; the exit code.
int playGame(Engine& engine, const CommandLine& cl, StopSignals& stopSignals, std::ostream& out,
             std::ostream& err) {
    DesktopMessageBoxes boxes;
    // A Terminate outcome prints nothing here, because startUp has already shown a message box. It
    // falls through to the failure code.
    StartupResult started = startUp(engine, cl, UserEnvironment::fromProcess(), boxes);
    if (started.outcome == StartupOutcome::SilentEnd) {
        err << "quillmire: " << started.reason << "\n";
        return kExitFailure;
    }
    // Start-up seeds from the system; a seed on the command line makes a run repeatable.
    if (cl.seed) engine.random.seed(*cl.seed);
    int code = kExitFailure;
    if (started.outcome == StartupOutcome::Ready) {
        out << "Game: " << engine.game.caption << "\n"
            << "Resolution: " << engine.world.globals.GameWidth << "x"
            << engine.world.globals.GameHeight << "\n"
            << "Game folder: " << engine.folders.exe.string() << "\n"
            << "User folder: " << engine.folders.user.string() << "\n"
            << "Work folder: " << engine.folders.work.string() << "\n";
        auto stopSignal = [&] { return stopSignals.take(); };
        if (cl.headless) {
            // The values are given by position, so their order must follow the fields of
            // HeadlessOptions. Without --canvas gl the canvas factory stays empty.
            code = runHeadless(engine,
                               {cl.ticks, cl.input, cl.dumpState, stopSignal,
                                cl.glCanvas ? CanvasFactory(makeGlCanvas) : CanvasFactory(),
                                cl.botSeed, cl.audioOut},
                               err);
            // The cast gives null when the engine holds another kind of message boxes, and then
            // nothing is printed.
            if (auto* shown = dynamic_cast<RecordedMessageBoxes*>(engine.messageBoxes.get())) {
                for (const auto& box : shown->shown)
                    err << box.text << "\n";
            }
        } else {
            engine.messageBoxes = std::make_unique<DesktopMessageBoxes>();
            code = runWindowed(engine, makeGlCanvas, stopSignal, err);
        }
        for (const auto& line : engine.console.lines())
            err << line << "\n";
    }
    return code;
}

}  // namespace

int runEngine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLineResult parsed = parseCommandLine(args);
    if (!parsed.options) {
        err << "quillmire: " << parsed.error << "\n" << usageText();
        return kExitUsage;
    }
    const CommandLine& cl = *parsed.options;
    // Checked before help and version, so an unknown code page is reported even when --help is
    // given.
    if (!cl.codepage.empty() && !codepageSupported(cl.codepage)) {
        err << "quillmire: unknown code page '" << cl.codepage << "'\n";
        return kExitUsage;
    }
    if (cl.showHelp) {
        out << usageText();
        return kExitOk;
    }
    if (cl.showVersion) {
        out << kVersionBanner << "\n";
        return kExitOk;
    }

    // Declared before the engine and so destroyed after it, and in place before start-up begins.
    StopSignals stopSignals;
    Engine engine;
    return runWithOrderlyShutdown(
        engine, [&] { return playGame(engine, cl, stopSignals, out, err); }, err);
}

int runWithOrderlyShutdown(Engine& engine, const std::function<int()>& body, std::ostream& err) {
    // Keeps the failure code when the body throws before it can return one.
    int code = kExitFailure;
    try {
        code = body();
    } catch (const std::exception& e) {
        err << "quillmire: unexpected error: " << e.what() << "\n";
    } catch (...) {
        err << "quillmire: unexpected error of unknown kind\n";
    }
    // A second instance leaves the marker and the work folder to the one still running.
    if (!engine.tick.instanceRefused) removeRunningMarker(engine.folders);
    // Runs for headless runs and failed start-ups too, so it is reached whether or not a window
    // was opened.
    destroyWindow(engine);
    return code;
}

}  // namespace qm
