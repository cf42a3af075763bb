// A pack-tool project with one of its files replaced by the input: the first byte picks the
// file, the rest is its content. Reading the project either succeeds or throws ProjectError.

#include <array>
#include <string>
#include <utility>

#include "authoring/game_spec.h"
#include "authoring/media.h"
#include "authoring/project_reader.h"
#include "fuzz_games.h"

namespace {

namespace fs = std::filesystem;

// A small valid project; the input replaces one of these files.
const std::array<std::pair<const char*, const char*>, 10> kFiles = {{
    {"game.toml",
     "title = \"Fuzz\"\nstart = \"start\"\nlanguages = [\"other\"]\n[booleans]\nflag = true\n"
     "[taskbar]\nroom = \"room\"\n[[fonts]]\nname = \"Pixel\"\n"},
    {"rooms/room.toml",
     "background = \"picture\"\nwalkmap = \"mask.png\"\n[itemmap]\narea = [1, 2, 3, 4]\n"
     "[[objects]]\nname = \"box\"\nobject = \"box\"\nposition = [1, 2]\n"
     "[[cells]]\ncell = [2, 3]\nscript = \"cell.script\"\n"},
    {"objects/box.toml",
     "width = 4\nheight = 4\n[[states]]\nframes = [{ image = \"picture\", offset = [1, 2] }]\n"},
    {"looks/figure.toml",
     "walk_sound = \"\"\n[animations.stand_down]\nwidth = 4\nheight = 4\n"
     "frames = [{ image = \"picture\" }]\n"},
    {"characters/player.toml", "look = \"figure\"\nroom = \"room\"\nposition = [3, 4]\n"},
    {"items/coin.toml", "[[states]]\nframes = [{ image = \"picture\" }]\n"},
    {"scripts/start.script", "setfocus (player)\nloadroom (room)\n"},
    {"languages/other.txt", "[commands]\nGehe\n[speech]\nHallo\n"},
    {"rooms/cell.script", "beamto (player; room; 1; 1; 1)\n"},
    {"rooms/mask.png", ""},  // a picture, written below
}};

void put(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    qm::fuzz::writeBytes(file, bytes);
}

const fs::path& project() {
    static const fs::path folder = [] {
        const fs::path dir = qm::fuzz::scratchFolder() / "project";
        put(dir / "images" / "picture.png",
            qm::authoring::encodePng(qm::authoring::solidPicture(4, 4, 0xFFFFFFFF)));
        return dir;
    }();
    return folder;
}

void writeOriginal(const fs::path& dir, std::size_t index) {
    const auto& [name, text] = kFiles[index];
    if (std::string(name) == "rooms/mask.png") {
        put(dir / name, qm::authoring::encodePng(qm::authoring::solidPicture(96, 48, 0xFFFFFFFF)));
    } else {
        put(dir / name, text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = project();
    static bool written = false;
    if (!written) {
        for (std::size_t i = 0; i < kFiles.size(); ++i)
            writeOriginal(dir, i);
        written = true;
    }
    if (size == 0) return 0;
    const std::size_t index = data[0] % kFiles.size();
    put(dir / kFiles[index].first, qm::fuzz::textOf(data + 1, size - 1));
    try {
        qm::authoring::readProject(dir);
    } catch (const qm::authoring::ProjectError&) {
        // The expected outcome of bad input: a message naming the file and line.
    }
    writeOriginal(dir, index);
    return 0;
}
