/*
 * Builds project folders for the packer and opens its results. A project is held as a map of
 * texts, which writeProject turns into files, replacing picture placeholders with real PNG data.
 * After packing, pointEngineAt prepares an engine for the output folder, and snapshot turns a
 * folder into a map that can be compared with another one.
 */
#include "pack_support.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/game_nfo.h"
#include "authoring/media.h"
#include "game/engine.h"

namespace qm::pack {

namespace fs = std::filesystem;

fs::path exampleProject() {
    return fs::path(QM_SOURCE_DIR) / "docs" / "example-project";
}

// The files refer to each other by name without folder or extension: the room's object "box" is
// objects/box.toml, whose frame is images/box.png. A test that renames or removes an entry has to
// adjust the references to it as well.
ProjectFiles smallProject() {
    return {
        {"game.toml",
         "title = \"Small\"\n"
         "start = \"start\"\n"
         "languages = [\"other\"]\n"
         "\n"
         "[[fonts]]\n"
         "name = \"Pixel\"\n"},
        {"images/room.png", "<png 640x480>"},
        {"images/box.png", "<png 20x20>"},
        {"images/figure.png", "<png 20x40>"},
        {"rooms/room.toml",
         "background = \"room\"\n"
         "walkmap = \"room.walk.png\"\n"
         "\n"
         "[[objects]]\n"
         "name = \"box\"\n"
         "object = \"box\"\n"
         "position = [100, 300]\n"},
        {"rooms/room.walk.png", "<png 96x48>"},
        {"objects/box.toml",
         "width = 20\n"
         "height = 20\n"
         "\n"
         "[[states]]\n"
         "frames = [{ image = \"box\" }]\n"},
        {"looks/figure.toml",
         "[animations.stand_down]\n"
         "width = 20\n"
         "height = 40\n"
         "frames = [{ image = \"figure\" }]\n"},
        {"characters/player.toml",
         "look = \"figure\"\n"
         "room = \"room\"\n"
         "position = [320, 400]\n"},
        {"items/coin.toml", "[[states]]\nframes = [{ image = \"box\" }]\n"},
        {"scripts/start.script", "setfocus (player)\nloadroom (room)\n"},
        {"languages/other.txt", "[commands]\nGehe\n"},
    };
}

void writeProject(const fs::path& dir, const ProjectFiles& files) {
    for (const auto& [name, content] : files) {
        const fs::path path = dir / name;
        // An output stream does not create folders, so "rooms/room.toml" needs "rooms" to exist
        // first.
        fs::create_directories(path.parent_path());
        std::string bytes = content;
        int width = 0;
        int height = 0;
        // A result of 2 means both numbers were read: "<png 96x48>" gives width 96 and height 48.
        // Other texts do not match the prefix and are written unchanged.
        if (std::sscanf(content.c_str(), "<png %dx%d>", &width, &height) == 2) {
            bytes = authoring::encodePng(authoring::solidPicture(width, height, 0xFFFFFFFF));
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) throw std::runtime_error("cannot write " + path.string());
    }
}

void pointEngineAt(Engine& engine, const fs::path& gameRoot, const fs::path& workDir) {
    engine.folders.exe = gameRoot;
    engine.folders.data = gameRoot / "data";
    engine.folders.work = workDir;
    engine.folders.user = workDir / "user";
    fs::create_directories(workDir);
    const NfoResult nfo =
        readGameNfo(gameRoot / "data" / "game.nfo", engine.game, engine.world.globals);
    // Throwing here ends the test with the folder's name instead of letting it go on with an unset
    // game size.
    if (!nfo.found || !nfo.error.empty())
        throw std::runtime_error("no usable game.nfo in " + gameRoot.string());
}

std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // A folder that does not exist gives an empty map, so a test can also compare against a folder
    // that was never created.
    if (!fs::exists(dir)) return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).string();
        if (entry.is_directory()) {
            // The trailing slash keeps a folder apart from an empty file of the same name, and
            // makes added or removed empty folders show up in a comparison.
            files[name + "/"] = "";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

}  // namespace qm::pack
