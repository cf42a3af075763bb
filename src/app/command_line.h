#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// What the player (or the game editor) asked for on the command line:
//   quillmire [options] [GAME_ROOT | GAME_ROOT/data/game.nfo]
struct CommandLine {
    std::filesystem::path gameRoot;  // folder that holds `data`; empty: the executable's folder
    bool developerMode = false;      // "-devmode" as the first argument, or "--devmode"
    std::optional<std::filesystem::path> userDir;
    std::optional<std::filesystem::path> workDir;
    std::string codepage;          // code page of the game's text files; empty: windows-1252
    std::optional<uint32_t> seed;  // of the random generator; none: a fresh random seed
    // Headless harness: no window and no audio device, on a virtual clock.
    bool headless = false;
    std::optional<int64_t> ticks;                    // close after N in-game ticks
    std::optional<std::filesystem::path> input;      // scripted input events
    std::optional<std::filesystem::path> dumpState;  // state as JSON at the end
    std::optional<std::filesystem::path> audioOut;   // headless: the mixed sound as WAV
    bool glCanvas = false;            // headless: draw with the OpenGL canvas (screenshots)
    std::optional<uint32_t> botSeed;  // headless: the soak bot plays, with this seed
    bool showHelp = false;
    bool showVersion = false;
};

struct CommandLineResult {
    std::optional<CommandLine> options;  // nullopt: `error` says what is wrong
    std::string error;
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);

std::string usageText();

}  // namespace qm
