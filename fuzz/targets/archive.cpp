// An archive of any content extracted as the engine extracts the game's archives: every member,
// first without a password, then with the demo game's media password from its game.005 line
// (which searches for the divisors when a member does not open with it); then every member once
// more into memory, as the game files are read.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "data/archive.h"
#include "fuzz_games.h"
#include "game_files.h"
#include "sample_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    namespace fs = std::filesystem;
    static const std::string gameLine = fixture::game005Lines(fixture::demoGame()).at(0);
    const fs::path zip = fuzz::scratchFolder() / "input.dat";
    const fs::path out = fuzz::scratchFolder() / "extracted";
    fuzz::writeBytes(zip, fuzz::textOf(data, size));
    for (bool withPassword : {false, true}) {
        std::error_code ec;
        fs::remove_all(out, ec);
        Archive archive;
        if (withPassword) archive.setPasswordFromGameLine(gameLine);
        if (!archive.setArchive(zip)) return 0;
        archive.setBaseFolder(out);
        archive.addFileSpec("*.*");
        ConsoleLog log;
        archive.extract(log);
        // Whatever the member names said, nothing may land outside the folder.
        for (const auto& entry : fs::recursive_directory_iterator(out, ec))
            if (entry.path().parent_path() != out) __builtin_trap();

        // Read into memory, as the game files are, nothing may reach the disk at all.
        fs::remove_all(out, ec);
        std::optional<std::string> text;
        archive.extract(log, [&text](std::string_view) { return &text; });
        if (fs::exists(out, ec)) __builtin_trap();
    }
    return 0;
}
