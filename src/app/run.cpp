#include "app/run.h"

#include "app/command_line.h"
#include "app/headless_run.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "data/codepage.h"
#include "data/game001.h"
#include "data/loader.h"
#include "game/close_request.h"
#include "game/engine.h"
#include "platform/stop_signals.h"

namespace qm {

namespace {

// Loads the game and reports what is in memory. Playing it comes with the game loop.
int playGame(Engine& engine, MessageBoxes& boxes, std::ostream& out) {
    LoadOutcome loaded = loadGameFiles(engine);
    if (!loaded.extracted.empty()) {
        out << "Extracted from game.dat:";
        for (const auto& m : loaded.extracted)
            out << " " << m;
        out << "\n";
    }
    switch (loaded.result) {
        case LoadResult::Refused:
            boxes.showError(engine.game.caption, std::string(kRefusalMessage));
            return kExitFailure;
        case LoadResult::Failed:
            boxes.showError(engine.game.caption, loaded.error);
            return kExitFailure;
        case LoadResult::Loaded:
            break;
    }
    const LoadCounts& c = loaded.counts;
    out << "Loaded: " << c.rooms << " rooms, " << c.characters << " characters, " << c.items
        << " items, " << c.objects << " object definitions, " << c.scripts << " scripts\n";
    return kExitOk;
}

}  // namespace

int runEngine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLineResult parsed = parseCommandLine(args);
    if (!parsed.options) {
        err << "quillmire: " << parsed.error << "\n" << usageText();
        return kExitUsage;
    }
    const CommandLine& cl = *parsed.options;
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

    StopSignals stopSignals;
    Engine engine;
    DesktopMessageBoxes boxes;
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
        if (cl.headless) {
            code = runHeadless(
                engine, {cl.ticks, cl.input, cl.dumpState, [&] { return stopSignals.take(); }},
                err);
            if (auto* shown = dynamic_cast<RecordedMessageBoxes*>(engine.messageBoxes.get())) {
                for (const auto& box : shown->shown)
                    err << box.text << "\n";
            }
        } else {
            code = playGame(engine, boxes, out);
        }
        for (const auto& line : engine.console.lines())
            err << line << "\n";
    }
    // A second instance leaves the marker and the work folder to the one still running.
    if (!engine.tick.instanceRefused) removeRunningMarker(engine.folders);
    DestroyWindow(engine);
    return code;
}

}  // namespace qm
