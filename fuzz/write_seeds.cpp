// Writes the seed corpora of the fuzz targets into a folder (fuzz/corpus in the source tree):
// the files of the fixture games as the engine reads them, a save slot of the running demo
// game, and small hand-made inputs. Run again when the file formats change.

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/archive.h"
#include "film.h"
#include "fuzz_games.h"
#include "game/particles.h"
#include "game_files.h"
#include "game_writer.h"
#include "media.h"
#include "sample_games.h"
#include "save/save_game.h"
#include "save/save_paths.h"
#include "util/text_file.h"
#include "zip_writer.h"

namespace fs = std::filesystem;
using namespace qm;

namespace {

// Set once by main before the first call to seed; all seed paths are built from it.
fs::path corpus;

// Seeds lie in one folder per fuzz target. The folder is made on demand and may already exist, so
// a new target needs no setup.
void seed(const std::string& target, const std::string& name, std::string_view bytes) {
    fs::create_directories(corpus / target);
    fuzz::writeBytes(corpus / target / name, bytes);
}

// The last line gets its line end too, and an empty list gives an empty text.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// The game files of a fixture game as game.dat holds them, in its code page.
void gameFileSeeds(const fixture::GameSpec& game, const std::string& label) {
    // The label keeps the files of the two fixture games apart in the shared scratch folder.
    const fs::path folder = fuzz::scratchFolder() / label;
    fixture::writeGame(game, folder);
    Archive archive;
    // The archive, the folder to unpack into and the file pattern are all set before extract uses
    // them.
    archive.setArchive(folder / "data" / "game.dat");
    archive.setBaseFolder(folder / "members");
    archive.addFileSpec("*.*");
    ConsoleLog log;
    archive.extract(log);
    for (const auto& member : archive.members()) {
        // The last three characters of the member's name pick the target: a name ending in "abc"
        // goes to "gameabc". The file name there is only the label, so members with the same
        // ending would share one seed path. A name shorter than three characters makes substr
        // throw.
        const std::string target = "game" + member.substr(member.size() - 3);
        seed(target, label, *readFileBytes(folder / "members" / member));
    }
    // game.nfo lies beside the archive and not inside it, so the loop over the members does not
    // cover it.
    seed("game_nfo", label, *readFileBytes(folder / "data" / "game.nfo"));
    seed("archive", label + "-game.dat", *readFileBytes(folder / "data" / "game.dat"));
    for (const auto& script : game.cutscenes)
        seed("script", label + "-" + script.name, joined(script.lines));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_seeds CORPUS_FOLDER\n");
        return 2;
    }
    // Has to come before gameFileSeeds, which already writes into the corpus.
    corpus = argv[1];
    const fixture::GameSpec demo = fixture::demoGame();
    gameFileSeeds(demo, "demo");
    gameFileSeeds(fixture::minimalGame(), "minimal");

    const fs::path zips = fuzz::scratchFolder() / "zips";
    fs::create_directories(zips);
    const std::vector<fixture::ZipMember> members = {{"one.txt", "first member"},
                                                     {"two.png", "second"}};
    // The same two members are written without and with the demo game's password, so the two seeds
    // differ only in the locking.
    fixture::writeZip(zips / "plain.dat", members);
    fixture::writeZip(zips / "locked.dat", members, demo.password);
    seed("archive", "plain.dat", *readFileBytes(zips / "plain.dat"));
    seed("archive", "locked.dat", *readFileBytes(zips / "locked.dat"));

    auto game = fuzz::playDemoGame();
    game->frames(100);
    // The slot number must match the one given to slotFile below, which finds the file just saved.
    savegame(game->engine, 1);
    seed("save", "demo-slot", *readFileBytes(slotFile(game->engine.folders, 1)));
    // Rain falling and turning from a new direction when the game is saved.
    setParticles(game->engine,
                 {.object = "rain", .speed = 12, .density = 140, .angle = 0, .spin = 5});
    // The rain is started with angle 0 first. The second call then changes the angle to 20 and
    // adds a variation while it is already falling, and three frames later the game is saved.
    startParticles(game->engine, true);
    setParticles(
        game->engine,
        {.object = "rain", .speed = 12, .density = 140, .angle = 20, .spin = 5, .variation = 10});
    game->frames(3);
    savegame(game->engine, 2);
    seed("save", "demo-slot-rain", *readFileBytes(slotFile(game->engine.folders, 2)));

    seed("stored_values", "two", "score = 10\r\nname = Anna\r\n");
    // Holds the key "score" twice, and "scorer", which begins with the same letters. The target
    // looks up "score", so the seed leads it to both cases.
    seed("stored_values", "repeated", "score = 1\nscore = 2\nscorer = 3\n");
    seed("config_cfg", "window", "Screenmode = 2\r\nVsync = 1\r\nMonitor = 1\r\n");
    seed("config_cfg", "devices", "Device = 0\r\nSounddevice = 3\r\nScreenmode = 0\r\n");
    seed("expand_evaluate", "names", "[gold] + [charx:hero] * 2 / (3 - 1)");
    seed("expand_evaluate", "nested", "[[which]]~4,5:2-[obj:door]");
    seed("expand_evaluate", "prefix", "<+7.25*[roompx]");
    seed("font_xml", "system", fixture::systemFontXml());
    seed("fontdata", "default", joined(fixture::fontdataLines(fixture::FontSpec{})));
    seed("live_update", "script",
         "0intro\r\nsetnum (a; 1)\r\nif_num (a; 1) {\r\nwait (1)\r\n}\r\n");
    seed("live_update", "room", "8hall\r\non (mouse) {\r\nsetnum (b; 2)\r\n}\r\n");
    seed("live_update", "object",
         "6001hall\r\non (click) {\r\nbeamto (self; garden; 1; 1; 1)\r\n}\r\n");
    seed("live_update", "cell", "5003004garden\r\nsetnum (c; 3)\r\n");
    seed("live_update", "character", "71\r\nsetnum (d; 4)\r\n");
    // The same ten names that startUp writes into a new saves.ini.
    seed("saves_ini", "default",
         "save1\r\nsave2\r\nsave3\r\nsave4\r\nsave5\r\nsave6\r\n"
         "save7\r\nsave8\r\nsave9\r\nsave10\r\n");
    // Only two names with bare line feeds, so the menu meets a list shorter than its slots.
    seed("saves_ini", "short", "Kitchen 2\nBefore the boss\n");
    seed("console", "inspect", "room hall\nchar hero\nobject door\n\x01\x01\n");
    seed("console", "commands",
         "setnum (x; 5)\nfunctions\nvariables\ntextouts\nfpsgraph\n\x03\x04\x05\x05"
         "loadroom (garden)\n");
    // The first byte picks the file type: 0 a wav file, 3 a mod file starting at order 0.
    seed("sound_file", "tone", std::string(1, '\0') + fixture::encodeWav({{440, 660}, 0.02}));
    // The count constructor puts the single type byte in front of the encoded file. The sound seed
    // above needs this form, since a zero byte given as a plain C string would end up as no byte
    // at all.
    seed("module", "three-orders", std::string(1, '\3') + fixture::encodeModule({0, 428, 214}));
    // At 10 frames per second, 0.3 seconds come to three frames, which keeps the seed small.
    seed("film", "two-colours",
         fixture::encodeFilm({.width = 16,
                              .height = 16,
                              .fps = 10,
                              .seconds = 0.3,
                              .colours = {0xFFFF0000, 0xFF0000FF},
                              .sampleRate = 8000}));
    return 0;
}
