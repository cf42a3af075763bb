#include "app/run.h"

#include "app/command_line.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "data/open_game.h"
#include "game/engine.h"

namespace qm {

int runEngine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLineResult parsed = parseCommandLine(args);
    if (!parsed.options) {
        err << "quillmire: " << parsed.error << "\n" << usageText();
        return kExitUsage;
    }
    const CommandLine& cl = *parsed.options;
    if (cl.showHelp) {
        out << usageText();
        return kExitOk;
    }
    if (cl.showVersion) {
        out << kVersionBanner << "\n";
        return kExitOk;
    }

    Engine engine;
    DesktopMessageBoxes boxes;
    StartupResult started = startUp(engine, cl, UserEnvironment::fromProcess(), boxes);
    if (started.outcome == StartupOutcome::SilentEnd) {
        err << "quillmire: " << started.reason << "\n";
        return kExitFailure;
    }
    int code = kExitFailure;
    if (started.outcome == StartupOutcome::Ready) {
        out << "Game: " << engine.game.caption << "\n"
            << "Resolution: " << engine.world.globals.GameWidth << "x" << engine.world.globals.GameHeight << "\n"
            << "Game folder: " << engine.folders.exe.string() << "\n"
            << "User folder: " << engine.folders.user.string() << "\n"
            << "Work folder: " << engine.folders.work.string() << "\n";
        OpenedGame game = openGameArchive(engine);
        if (game.opened) {
            out << "Extracted from game.dat:";
            for (const auto& m : game.members) out << " " << m;
            out << "\n";
            code = kExitOk;
        } else {
            boxes.showError(engine.game.caption, kDamagedGameDat);
        }
        for (const auto& line : engine.console.lines()) err << line << "\n";
    }
    removeRunningMarker(engine.folders);
    clearWorkFolder(engine.folders.work);
    return code;
}

}  // namespace qm
