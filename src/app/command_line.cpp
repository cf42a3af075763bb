/*
 * Turns the argument list into one set of options or one error text, in a single pass from left to
 * right. An option that needs a value takes it by moving the shared index past it, so the loop
 * next stands on a new option or folder. The first problem ends the pass and drops what was
 * gathered so far. Two helpers handle the harder values: the number seeds, and a game folder that
 * may be named through its game.nfo.
 */
#include "app/command_line.h"

#include <charconv>

#include "util/numbers.h"

namespace qm {

namespace {

// A seed: decimal digits only, within 32 bits.
std::optional<uint32_t> parseSeed(const std::string& text) {
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    // The check for an empty text comes first because front() needs at least one character.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12x" converts to 12 but stops before the end, and 4294967296 is all
    // digits but reports a range error.
    if (ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The game folder named by an argument. Opening a game from the desktop hands over its
// GAME_ROOT/data/game.nfo: then the game folder is the one above `data`.
std::optional<std::filesystem::path> gameRootOf(const std::string& argument, std::string& error) {
    std::filesystem::path path(argument);
    // Other paths go through unchanged and are not checked for existence here.
    if (path.filename() != "game.nfo") return path;
    // Made absolute first, so that a bare "game.nfo" given inside the data folder still has
    // parents: /games/demo/data/game.nfo leads to /games/demo.
    std::filesystem::path data = std::filesystem::absolute(path).lexically_normal().parent_path();
    if (data.filename() != "data") {
        error = "'" + argument + "' is not in a game's data folder";
        return std::nullopt;
    }
    return data.parent_path();
}

}  // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    bool haveRoot = false;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as a path and moves `i` past it. A missing or empty one gives
        // false and leaves `i` alone. A leading dash is not looked at, so "--user-dir --headless"
        // names a folder called "--headless".
        auto value = [&](std::optional<std::filesystem::path>& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            into = args[++i];
            return true;
        };
        // An empty argument counts as the game folder too. It leaves gameRoot empty, which means
        // the default folder, but a second folder after it is still an error.
        if (optionsEnded || a.empty() || a[0] != '-') {
            if (haveRoot) return {std::nullopt, "more than one game folder given"};
            std::string error;
            auto root = gameRootOf(a, error);
            if (!root) return {std::nullopt, error};
            cl.gameRoot = *root;
            haveRoot = true;
        } else if (a == "-devmode" && i == 0) {
            // The editor passes "-devmode" as the very first argument; only there it counts.
            cl.developerMode = true;
        } else if (a == "--devmode") {
            cl.developerMode = true;
        } else if (a == "--user-dir" || a == "--work-dir") {
            if (!value(a == "--user-dir" ? cl.userDir : cl.workDir))
                return {std::nullopt, "option " + a + " needs a folder"};
        } else if (a == "--codepage") {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return {std::nullopt, "option --codepage needs a code page name"};
            cl.codepage = args[++i];
        } else if (a == "--seed" || a == "--bot") {
            if (i + 1 >= args.size()) return {std::nullopt, "option " + a + " needs a number"};
            std::optional<uint32_t>& seed = a == "--seed" ? cl.seed : cl.botSeed;
            // The index moves before the check, so the message below can quote args[i] as the
            // rejected text. An empty value is turned down by parseSeed.
            seed = parseSeed(args[++i]);
            if (!seed) {
                std::string error = "option " + a + " needs a whole number from 0 to 4294967295";
                return {std::nullopt, error + ", not '" + args[i] + "'"};
            }
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--ticks") {
            // Zero is accepted. The index moves on only after the value has passed.
            auto n = i + 1 < args.size() ? parseWholeNumber(args[i + 1]) : std::nullopt;
            if (!n || *n < 0) return {std::nullopt, "option --ticks needs a whole number of ticks"};
            cl.ticks = *n;
            ++i;
        } else if (a == "--input" || a == "--dump-state" || a == "--audio-out") {
            if (!value(a == "--input"        ? cl.input
                       : a == "--dump-state" ? cl.dumpState
                                             : cl.audioOut))
                return {std::nullopt, "option " + a + " needs a file"};
        } else if (a == "--canvas") {
            if (i + 1 >= args.size() || (args[i + 1] != "gl" && args[i + 1] != "null"))
                return {std::nullopt, "option --canvas needs 'gl' or 'null'"};
            // Both allowed words were checked above, so anything but "gl" is "null" here.
            cl.glCanvas = args[++i] == "gl";
        } else if (a == "--help" || a == "-h") {
            // Only a flag: the pass goes on, so a wrong option after --help still gives an error
            // instead of the help.
            cl.showHelp = true;
        } else if (a == "--version") {
            cl.showVersion = true;
        } else if (a == "--") {
            // From here on a leading dash has no meaning, so "-- -demo" opens the folder "-demo".
            optionsEnded = true;
        } else {
            return {std::nullopt, "unknown option '" + a + "'"};
        }
    }
    return {cl, {}};
}

// Written by hand beside the parser, so a new option has to be added in both places. runEngine
// prints it for --help and after an option error.
std::string usageText() {
    return "Usage: quillmire [options] [GAME_ROOT | GAME_ROOT/data/game.nfo]\n"
           "\n"
           "Plays the game in GAME_ROOT/data (default: the folder of the executable).\n"
           "\n"
           "Options:\n"
           "  -devmode, --devmode  developer mode (\"-devmode\" must be the first argument)\n"
           "  --user-dir DIR       folder for config.cfg and saves (default: the documents\n"
           "                       folder, \"Pixmire Games\"/TITLE)\n"
           "  --work-dir DIR       folder for extracted game files (default: a private\n"
           "                       per-user folder, then TITLE)\n"
           "  --codepage NAME      code page of the game's text files (default windows-1252)\n"
           "  --seed N             seed of the game's random numbers (repeatable runs)\n"
           "  --headless           no window and no sound card, on a virtual clock (tests,\n"
           "                       replays)\n"
           "  --ticks N            headless: close after N in-game ticks\n"
           "  --input FILE         headless: input events, one per line: TICK EVENT ARGS\n"
           "  --dump-state FILE    headless: write the game state as JSON at the end\n"
           "  --audio-out FILE     headless: write the sound the game plays as a WAV file\n"
           "  --canvas gl|null     headless: draw with OpenGL (for screenshots) or not at all\n"
           "  --bot SEED           headless: a bot plays with random input repeatable by SEED\n"
           "                       and reports on stderr (soak tests)\n"
           "  --help               show this text\n"
           "  --version            show the engine version\n";
}

}  // namespace qm
