// quillmire-pack: builds a game folder from a project, and renders fonts.

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "authoring/font_render.h"
#include "authoring/pack.h"
#include "authoring/project_error.h"
#include "authoring/project_reader.h"

namespace {

namespace fs = std::filesystem;
namespace qa = qm::authoring;

// Shared by --help, which prints it to standard output and succeeds, and by usage(), which sends
// it to standard error.
constexpr const char* kUsage =
    "usage: quillmire-pack [--media DIR]... PROJECT_DIR OUT_DIR\n"
    "       quillmire-pack [--media DIR]... check PROJECT_DIR\n"
    "       quillmire-pack font [--charset NAME] [--number N] FONT_FILE SIZE DIR\n"
    "       quillmire-pack system-font FONT_FILE SIZE DIR\n"
    "\n"
    "Builds the game folder OUT_DIR/data from the project in PROJECT_DIR (see\n"
    "docs/project-format.md); run it with: quillmire OUT_DIR\n"
    "'check' reads and checks the project without writing anything.\n"
    "--media DIR adds the media in DIR/images, sounds, voices, music and films (made at build\n"
    "time, say) to the project's own.\n"
    "'font' renders a font file at SIZE pixels into the game font files fontdata.00N and\n"
    "fontN.pn1 in DIR; 'system-font' renders font.png and font.xml into DIR.\n"
    "\n"
    "  -h, --help     show this help\n"
    "  --version      show the version\n";

// The position in this list is the charset number handed to renderGameFont: "westerneurope" is 0,
// the default, and "greek" is 3. Reordering the names would change what each one selects.
const std::vector<std::string> kCharsets = {"westerneurope", "easteurope", "cyrillic", "greek",
                                            "turkish",       "hebrew",     "arabic",   "baltic",
                                            "vietnamese",    "japanese"};

// Exit code 2 stands for a wrong command line; main returns 1 for errors met while working.
int usage() {
    std::cerr << kUsage;
    return 2;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    // The empty braces make an end-of-stream iterator, so the string takes everything up to the
    // end of the file.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces a file that already exists. Binary mode matters for the font data, whose lines already
// end in CR LF: text mode on Windows would add a second CR.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

// Accepts the text only if std::stoi used all of it: "12px" gives 12 but uses 2 of 4 characters
// and is refused. An empty text uses 0 of 0 characters, yet size is then still 0 and fails the
// range check.
int pixelSize(const std::string& text) {
    std::size_t used = 0;
    int size = 0;
    try {
        size = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || size < 6 || size > 200) {
        throw std::runtime_error("SIZE must be a whole number of pixels from 6 to 200, not \"" +
                                 text + "\"");
    }
    return size;
}

// Options may stand before, between or after the three plain arguments, which are gathered in rest
// in their order. A repeated option overrides the earlier one.
int renderFont(const std::vector<std::string>& args) {
    int charset = 0;
    int number = 1;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option counts only when a value follows; as the last word it is kept as a plain
        // argument.
        if (args[i] == "--charset" && i + 1 < args.size()) {
            auto it = std::find(kCharsets.begin(), kCharsets.end(), args[++i]);
            if (it == kCharsets.end()) throw std::runtime_error("unknown charset " + args[i]);
            charset = static_cast<int>(it - kCharsets.begin());
        } else if (args[i] == "--number" && i + 1 < args.size()) {
            const std::string& text = args[++i];
            std::size_t used = 0;
            try {
                number = std::stoi(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != text.size() || number < 1 || number > 99) {
                throw std::runtime_error("--number must be a font number from 1 to 99");
            }
        } else {
            rest.push_back(args[i]);
        }
    }
    if (rest.size() != 3) return usage();
    // The font is read, checked and rendered before the folder is created, so a bad font file or
    // size leaves nothing behind on disk.
    const qa::GameFontFiles files =
        qa::renderGameFont(readFile(rest[0]), pixelSize(rest[1]), charset);
    const fs::path dir = rest[2];
    fs::create_directories(dir);
    std::string fontdata;
    // The last line gets its CR LF as well.
    for (const std::string& line : files.fontdata)
        fontdata += line + "\r\n";
    const std::string n = std::to_string(number);
    // Sheets are numbered from 1: font number 2 with two sheets gives fontdata.002, font2.pn1 and
    // font2.pn2.
    writeFile(dir / ("fontdata.00" + n), fontdata);
    for (std::size_t k = 0; k < files.sheets.size(); ++k)
        writeFile(dir / ("font" + n + ".pn" + std::to_string(k + 1)), files.sheets[k]);
    std::cout << "Wrote fontdata.00" << n << " and " << files.sheets.size() << " glyph sheet(s) to "
              << dir.string() << "\n";
    return 0;
}

// Takes no options, so exactly FONT_FILE, SIZE and DIR must remain after the mode word.
int renderSystemFont(const std::vector<std::string>& args) {
    if (args.size() != 3) return usage();
    const qa::SystemFontFiles files = qa::renderSystemFont(readFile(args[0]), pixelSize(args[1]));
    const fs::path dir = args[2];
    fs::create_directories(dir);
    writeFile(dir / "font.png", files.png);
    writeFile(dir / "font.xml", files.xml);
    std::cout << "Wrote font.png and font.xml to " << dir.string() << "\n";
    return 0;
}

}  // namespace

// Tries the modes in a fixed order: help and version, which count only as the sole argument, then
// the two font modes, then check, and last the plain build. The font modes come before the --media
// loop, so they receive their arguments unfiltered.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        std::cout << kUsage;
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "quillmire-pack " << QM_VERSION << "\n";
        return 0;
    }
    try {
        // Passes on a new list without the mode word, so renderFont sees only its own options and
        // arguments.
        if (!args.empty() && args[0] == "font") return renderFont({args.begin() + 1, args.end()});
        if (!args.empty() && args[0] == "system-font") {
            return renderSystemFont({args.begin() + 1, args.end()});
        }
        // --media DIR (repeatable) adds a folder of media made at build time.
        std::vector<fs::path> media;
        std::vector<std::string> rest;
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--media" && i + 1 < args.size()) {
                // Folders are kept in the order given. The increment steps over the value so that
                // it isn't taken for a project folder as well.
                media.emplace_back(args[++i]);
            } else {
                rest.push_back(args[i]);
            }
        }
        // From here on args holds plain arguments only, so the counts below don't depend on how
        // many --media options were given or where they stood.
        args = rest;
        // Tested before the build, which also takes two arguments: a project folder named "check"
        // must therefore be written as "./check".
        if (args.size() == 2 && args[0] == "check") {
            const qa::GameSpec gameDesc = qa::readProject(args[1], media);
            std::cout << "\"" << gameDesc.title
                      << "\" is a valid project: " << gameDesc.rooms.size() << " rooms, "
                      << gameDesc.characters.size() << " characters, " << gameDesc.items.size()
                      << " items, " << gameDesc.cutscenes.size() << " scripts\n";
            return 0;
        }
        if (args.size() != 2) return usage();
        // Returns the description of the project it has packed, from which the summary below takes
        // its title and counts.
        const qa::GameSpec gameDesc = qa::packProject(args[0], args[1], media);
        std::cout << "Packed \"" << gameDesc.title << "\": " << gameDesc.rooms.size() << " rooms, "
                  << gameDesc.characters.size() << " characters, " << gameDesc.items.size()
                  << " items, " << gameDesc.cutscenes.size() << " scripts into "
                  << (fs::path(args[1]) / "data").string() << "\n";
    } catch (const qa::ProjectError& error) {
        // Printed without the program name, unlike other errors. Handlers are tried in order, so
        // this more specific one has to stay ahead of std::exception.
        std::cerr << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "quillmire-pack: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
