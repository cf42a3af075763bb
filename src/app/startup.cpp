/*
 * Prepares an engine for its first tick. The steps feed each other, so their order matters:
 * game.nfo gives the title, the title names the default user and work folders and the lock, and
 * the lock decides whether the work folder is emptied. A failure ends either as SilentEnd, with a
 * reason for the caller to print, or as Terminate, after a message box has told the player. Ready
 * means that the folders, the required files and the display settings are all there.
 */
#include "app/startup.h"

#include <random>
#include <system_error>

#include "app/game_nfo.h"
#include "game/engine.h"
#include "platform/config.h"
#include "util/files.h"
#include "util/safe_file.h"
#include "util/text_file.h"

namespace qm {
namespace fs = std::filesystem;

namespace {

constexpr const char* kGamesFolder = "Pixmire Games";
constexpr const char* kMarkerFile = "ichlaufe.txt";

bool ensureFolder(const fs::path& dir, MessageBoxes& boxes, const std::string& caption) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The folder itself is tested, not the error code: one that already exists is fine, while a
    // plain file of that name fails.
    if (fs::is_directory(dir, ec)) return true;
    boxes.showError(caption, "The folder " + dir.string() + " could not be created.");
    return false;
}

bool writeEmptyFile(const fs::path& file) {
    return writeFileSafely(file, {}).ok;
}

// The files the engine cannot run without; each missing one gets its own message.
bool checkRequiredFiles(const fs::path& dataFolder, MessageBoxes& boxes,
                        const std::string& caption) {
    static constexpr const char* kRequired[] = {"game.dat", "font.png", "hole.png"};
    // The loop goes on after a missing file, so the player learns of all of them in one start.
    bool allThere = true;
    for (const char* name : kRequired) {
        std::error_code ec;
        if (fs::is_regular_file(dataFolder / name, ec)) continue;
        boxes.showError(caption, std::string("data\\") + name + " could not be found!");
        allThere = false;
    }
    return allThere;
}

}  // namespace

// Drops the characters that Windows does not allow in file names, since the title becomes a folder
// name: "Who? Part 1: Home" turns into "Who Part 1 Home". A title made only of such characters
// comes out empty, which startUp treats as an error.
std::string stripTitle(const std::string& title) {
    std::string out;
    for (char c : title)
        if (std::string_view("\"*/:<>?\\|").find(c) == std::string_view::npos) out += c;
    return out;
}

StartupResult startUp(Engine& engine, const CommandLine& commandLine, const UserEnvironment& env,
                      MessageBoxes& boxes) {
    // playGame seeds again after start-up when the command line gives a seed.
    engine.random.seed(std::random_device{}());
    engine.developerMode = commandLine.developerMode;
    if (!commandLine.codepage.empty()) engine.codepage = commandLine.codepage;

    Folders& folders = engine.folders;
    folders.exe =
        commandLine.gameRoot.empty() ? executableFolder() : fs::absolute(commandLine.gameRoot);
    folders.data = folders.exe / "data";

    GameIdentity& game = engine.game;
    WorldGlobals& globals = engine.world.globals;
    NfoResult nfo = readGameNfo(folders.data / "game.nfo", game, globals);
    if (!nfo.found)
        return {StartupOutcome::SilentEnd,
                "no game found: " + (folders.data / "game.nfo").string() + " does not exist"};
    if (!nfo.error.empty()) {
        boxes.showError("Quillmire", nfo.error);
        return {StartupOutcome::Terminate, {}};
    }
    const std::string& caption = game.caption;
    std::error_code ec;

    // The marker lives beside the per-game folders; a portable user folder holds it itself.
    fs::path gamesFolder = documentsFolder(env) / kGamesFolder;
    folders.marker = commandLine.userDir ? fs::absolute(*commandLine.userDir) : gamesFolder;
    if (!ensureFolder(folders.marker, boxes, caption)) return {StartupOutcome::Terminate, {}};
    writeEmptyFile(folders.marker / kMarkerFile);

    globals.GameTitle = stripTitle(game.caption);
    if (globals.GameTitle.empty()) {
        // The marker was written before the title was known to be usable, so this exit takes it
        // back.
        fs::remove(folders.marker / kMarkerFile, ec);
        return {StartupOutcome::SilentEnd, "the game title in data/game.nfo is empty"};
    }
    // With --user-dir this is the same folder as the marker's, with no title added.
    folders.user =
        commandLine.userDir ? fs::absolute(*commandLine.userDir) : gamesFolder / globals.GameTitle;
    if (!ensureFolder(folders.user, boxes, caption)) return {StartupOutcome::Terminate, {}};

    std::string error;
    // Asked for even when --work-dir is given, because the instance locks live there. A failure
    // stops the start only if the work folder depends on it.
    auto base = privateTempFolder(env, error);
    if (base) folders.locks = *base;
    if (commandLine.workDir) {
        folders.work = fs::absolute(*commandLine.workDir);
    } else {
        if (!base) {
            boxes.showError(caption, "No private folder for the game's files: " + error);
            return {StartupOutcome::Terminate, {}};
        }
        folders.work = *base / globals.GameTitle;
    }
    if (!ensureFolder(folders.work, boxes, caption)) return {StartupOutcome::Terminate, {}};
    // One instance per game: the lock is taken before the work folder is emptied, so a second
    // instance never deletes the files of the one that runs; it closes on its first tick.
    if (!folders.locks.empty() && !engine.instanceLock.acquire(folders.locks, globals.GameTitle) &&
        engine.instanceLock.heldElsewhere()) {
        // Not an error at this point: start-up continues, and runWithOrderlyShutdown reads the
        // flag to leave the marker alone.
        engine.tick.instanceRefused = true;
    } else {
        // Also reached when there is no lock folder, or when the lock failed without another
        // instance holding it.
        deleteFilesIn(folders.work);
    }

    fs::path saves = folders.user / "saves";
    if (!ensureFolder(saves, boxes, caption)) return {StartupOutcome::Terminate, {}};
    // Written only when missing, so names the player has typed survive the next start.
    if (!fs::exists(saves / "saves.ini", ec)) {
        std::vector<std::string> slots;
        for (int i = 1; i <= 10; ++i)
            slots.push_back("save" + std::to_string(i));
        writeTextLines(saves / "saves.ini", slots);
    }

    // The result is kept until the display settings are read, so a problem there is shown in the
    // same start.
    bool filesOk = checkRequiredFiles(folders.data, boxes, caption);

    auto display = readDisplaySettings(folders.user, engine.developerMode);
    if (!display.settings) {
        boxes.showError(caption, display.error);
        return {StartupOutcome::Terminate, {}};
    }
    engine.display = *display.settings;
    if (!filesOk) return {StartupOutcome::Terminate, {}};
    return {StartupOutcome::Ready, {}};
}

}  // namespace qm
