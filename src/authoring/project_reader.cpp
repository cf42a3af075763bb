/*
 * Loads a project folder into one GameSpec and stops with a ProjectError at the first fault. The
 * settings come first, because later readers need the code page; media, element files and named
 * scripts follow. While these are read, the names they refer to are gathered in one list, which is
 * checked only when everything is loaded, so files may refer to each other in any order. Character
 * positions are converted last, since that needs the looks.
 */
#include "authoring/project_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "authoring/project_parts.h"
#include "util/text_file.h"

namespace qm::authoring {

namespace fs = std::filesystem;

namespace {

// The regular files of a project sub-folder with the given extension, in name order.
std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    // A missing folder counts as an empty one, which makes every sub-folder of a project optional.
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& path = entry.path();
        // Hidden files are passed over, so they neither become media entries nor trip the checks
        // on names.
        if (path.filename().string().front() == '.') continue;
        if (extension.empty() || path.extension() == extension) files.push_back(path);
    }
    // Directory iteration has no defined order. Sorting gives the same element order on every run,
    // and the same file is reported as the duplicate.
    std::sort(files.begin(), files.end());
    return files;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ProjectError(path, 0, "cannot be read");
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string lower(std::string text) {
    // The cast matters for UTF-8 names: std::tolower is undefined for negative char values. The
    // work goes byte by byte, so in the C locale only A to Z change.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A media folder: every file is one entry, named by its file name without the extension.
// `seen` holds the lower-cased names of the list so far (sounds and voices share one list).
void readMediaFolder(const fs::path& folder, std::vector<MediaFile>& list,
                     std::map<std::string, fs::path>& seen) {
    for (const fs::path& path : filesIn(folder, {})) {
        const std::string name = path.stem().string();
        // The extension includes its dot, so a size below 2 catches both door, which has none, and
        // "door.", which has the dot alone.
        if (path.extension().string().size() < 2) {
            throw ProjectError(path, 0, "expected a file name with an extension (.png, .ogg, ...)");
        }
        if (name.empty() || name.find(';') != std::string::npos) {
            throw ProjectError(path, 0, "a media file name may not be empty or hold \";\"");
        }
        // emplace leaves an existing entry alone, so at then points to the first file. Door.png
        // and door.jpg clash, because case and extension are both left out of the key.
        auto [at, fresh] = seen.emplace(lower(name), path);
        if (!fresh) {
            throw ProjectError(
                path, 0,
                "a second file named \"" + name + "\" (the first is " + at->second.string() + ")");
        }
        MediaFile file;
        file.name = name;
        file.fileName = path.filename().string();
        // The whole file is held in memory from here on, so a project needs room for all its media
        // at once.
        file.bytes = readBytes(path);
        list.push_back(std::move(file));
    }
}

// Reads every "NAME.toml" of a folder with `read`, in name order.
template <typename Element, typename Read>
std::vector<Element> readElements(const fs::path& folder, std::size_t limit,
                                  const std::string& codepage, std::vector<Reference>& references,
                                  Read read) {
    std::vector<Element> out;
    std::map<std::string, fs::path> seen;
    for (const fs::path& path : filesIn(folder, ".toml")) {
        // Door.toml and door.toml can exist side by side on a case-sensitive file system, but
        // references could not tell them apart.
        auto [first, fresh] = seen.emplace(lower(path.stem().string()), path);
        if (!fresh) {
            throw ProjectError(path, 0,
                               "names the same element as " + first->second.string() +
                                   " (names are compared without regard to case)");
        }
        // Tested before the element is added, so exactly limit files are accepted; with a limit of
        // 300 the 301st is the one reported.
        if (out.size() == limit) {
            throw ProjectError(path, 0,
                               "more than " + std::to_string(limit) + " files in " +
                                   folder.filename().string() + "/");
        }
        const TomlFile file(path);
        Fields fields(file);
        // The collector and the code page are set before read runs, since read is what takes the
        // values out of the file. The pointer leads to the caller's list, which outlives this
        // loop.
        fields.collectReferences(&references);
        fields.setCodepage(codepage);
        const std::string name = path.stem().string();
        checkName(fields, "", name);
        out.push_back(read(fields, name));
    }
    return out;
}

// The names of everything the project holds, by kind, lower-cased as the engine compares them.
std::map<std::string, std::set<std::string>> projectNames(const GameSpec& gameDesc) {
    // The keys are the same words that the element readers pass as the kind of a reference. A kind
    // the project has no element of gets no entry at all.
    std::map<std::string, std::set<std::string>> names;
    for (const MediaFile& file : gameDesc.images)
        names["image"].insert(lower(file.name));
    for (const MediaFile& file : gameDesc.sounds)
        names["sound"].insert(lower(file.name));
    for (const RoomSpec& room : gameDesc.rooms)
        names["room"].insert(lower(room.name));
    for (const ObjectSpec& object : gameDesc.objects)
        names["object"].insert(lower(object.name));
    for (const LookSpec& look : gameDesc.looks)
        names["look"].insert(lower(look.name));
    for (const NamedScript& script : gameDesc.cutscenes)
        names["script"].insert(lower(script.name));
    return names;
}

void checkReferences(const GameSpec& gameDesc, const std::vector<Reference>& references) {
    static const std::map<std::string, std::pair<std::string, std::string>> kKinds = {
        {"image", {"image", "images/"}}, {"sound", {"sound", "sounds/ or voices/"}},
        {"room", {"room", "rooms/"}},    {"object", {"object definition", "objects/"}},
        {"look", {"look", "looks/"}},    {"script", {"named script", "scripts/"}},
    };
    const std::map<std::string, std::set<std::string>> names = projectNames(gameDesc);
    for (const Reference& reference : references) {
        // A missing kind is treated like a missing name: a project without any room still gets the
        // proper message for a reference to one.
        auto known = names.find(reference.kind);
        if (known != names.end() && known->second.count(lower(reference.name)) != 0) continue;
        // at throws std::out_of_range for a kind without a row in kKinds, so a new kind needs a
        // row there as well as a loop in projectNames.
        const auto& [label, folder] = kKinds.at(reference.kind);
        throw ProjectError(
            reference.file, reference.line,
            "there is no " + label + " \"" + reference.name + "\" (expected in " + folder + ")");
    }
}

}  // namespace

std::vector<std::string> readScriptFile(const fs::path& path, bool required,
                                        const std::string& codepage) {
    if (!fs::exists(path) && !required) return {};
    std::ifstream in(path, std::ios::binary);
    // Opening a folder as a stream can succeed on some systems, so the folder test is made
    // separately.
    if (!in || fs::is_directory(path)) throw ProjectError(path, 0, "cannot be read");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!fitsCodepage(lines[i], codepage)) {
            throw ProjectError(
                path, static_cast<int>(i) + 1,
                "expected UTF-8 text whose characters the code page " + codepage + " has");
        }
        // Only the very start of the line counts, so the same text after a space is accepted.
        // Language files and sound lists are read through this function too and follow the same
        // rule.
        if (lines[i].rfind("//", 0) == 0) {
            // The game files start a new block at every line that begins with "//".
            throw ProjectError(path, static_cast<int>(i) + 1,
                               "a script line may not begin with \"//\" (indent it)");
        }
    }
    return lines;
}

LanguageTexts readLanguageFile(const fs::path& path, const std::string& name,
                               const std::string& codepage) {
    // The order is part of the format: the position of a heading is the index into language.lists,
    // so [speech] fills list 0 and [commands] list 8.
    static const std::vector<std::string> kSections = {
        "[speech]",  "[voicespeech]", "[offspeech]", "[voiceoffspeech]", "[showinfo]",
        "[textout]", "[setstring]",   "[row]",       "[commands]"};
    LanguageTexts language;
    language.name = name;
    const std::vector<std::string> lines = readScriptFile(path, true, codepage);
    int section = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The whole line has to match. A heading in capitals or with a space after it is taken as
        // an ordinary text of the current section.
        auto it = std::find(kSections.begin(), kSections.end(), line);
        if (it != kSections.end()) {
            // A heading that appears a second time selects the same list again, and its texts are
            // added after the earlier ones.
            section = static_cast<int>(it - kSections.begin());
            continue;
        }
        if (line.rfind("*/*", 0) == 0) {
            throw ProjectError(path, static_cast<int>(i) + 1, "a text may not begin with \"*/*\"");
        }
        if (section < 0) {
            // Blank lines are dropped only before the first heading. Inside a section they are
            // stored as empty texts, so the texts after them keep their positions.
            if (line.empty()) continue;
            throw ProjectError(path, static_cast<int>(i) + 1,
                               "expected a section line such as [speech] before the first text");
        }
        language.lists[static_cast<std::size_t>(section)].push_back(line);
    }
    return language;
}

GameSpec readProject(const fs::path& dir, const std::vector<fs::path>& mediaDirs) {
    if (!fs::is_directory(dir)) throw ProjectError(dir, 0, "is not a folder");
    GameSpec gameDesc;
    std::vector<Reference> references;
    {
        const fs::path path = dir / "game.toml";
        if (!fs::exists(path))
            throw ProjectError(path, 0, "is missing: every project has a game.toml");
        const TomlFile file(path);
        Fields game(file);
        game.collectReferences(&references);
        // Runs before the language files are read, because they are checked against
        // gameDesc.codepage.
        readSettings(game, dir, gameDesc);
        // Languages: the base language and up to ten more, by name.
        if (fs::exists(dir / "languages" / "base.txt")) {
            gameDesc.baseLanguage =
                readLanguageFile(dir / "languages" / "base.txt", {}, gameDesc.codepage);
        }
        // The names are checked before they become part of a path. The order in game.toml is the
        // order of gameDesc.languages.
        for (const std::string& name : game.textList("languages")) {
            checkName(game, "languages", name);
            if (gameDesc.languages.size() == 10)
                game.fail("languages", "expected at most 10 languages");
            const fs::path language = dir / "languages" / (name + ".txt");
            if (!fs::exists(language)) game.fail("languages", "no file " + language.string());
            gameDesc.languages.push_back(readLanguageFile(language, name, gameDesc.codepage));
        }
        // The languages key belongs to game.toml too, so finish has to wait until it has been
        // read.
        game.finish();
    }

    // These maps live outside the loop over the roots, so names are compared across all of them: a
    // file in an extra media folder cannot replace one of the project, it is reported as a
    // duplicate.
    std::map<std::string, fs::path> images;
    std::map<std::string, fs::path> sounds;
    std::map<std::string, fs::path> music;
    std::map<std::string, fs::path> films;
    // The project folder comes first, so its files lead each list and an extra folder is the one
    // blamed for a clash.
    std::vector<fs::path> mediaRoots = {dir};
    for (const fs::path& extra : mediaDirs) {
        if (!fs::is_directory(extra)) throw ProjectError(extra, 0, "is not a folder");
        mediaRoots.push_back(extra);
    }
    for (const fs::path& root : mediaRoots) {
        readMediaFolder(root / "images", gameDesc.images, images);
        readMediaFolder(root / "sounds", gameDesc.sounds, sounds);
        // Voices go into the same list and the same map as sounds, so sounds/hello.ogg and
        // voices/hello.ogg clash.
        readMediaFolder(root / "voices", gameDesc.sounds, sounds);
        readMediaFolder(root / "music", gameDesc.music, music);
        readMediaFolder(root / "films", gameDesc.movies, films);
    }

    gameDesc.objects = readElements<ObjectSpec>(dir / "objects", 3000, gameDesc.codepage,
                                                references, readObjectDefinition);
    gameDesc.looks =
        readElements<LookSpec>(dir / "looks", 300, gameDesc.codepage, references, readLook);
    gameDesc.items = readElements<ItemSpec>(
        dir / "items", 1000, gameDesc.codepage, references,
        [&](Fields& fields, const std::string& name) {
            ItemSpec item = readItem(fields, name);
            // The script sits beside the element file, as lamp.script next to lamp.toml. It is
            // optional, and an item without one gets an empty script. Characters and rooms work
            // the same way.
            item.script = readScriptFile(fields.file().parent_path() / (name + ".script"), false,
                                         gameDesc.codepage);
            return item;
        });
    gameDesc.characters = readElements<CharacterSpec>(
        dir / "characters", 300, gameDesc.codepage, references,
        [&](Fields& fields, const std::string& name) {
            CharacterSpec character = readCharacter(fields, name);
            character.script = readScriptFile(fields.file().parent_path() / (name + ".script"),
                                              false, gameDesc.codepage);
            return character;
        });
    // Rooms come after the other elements because readRoom is given gameDesc, which by now holds
    // the objects, looks, items and characters. gameDesc.rooms itself is still empty during these
    // calls.
    gameDesc.rooms = readElements<RoomSpec>(
        dir / "rooms", 1000, gameDesc.codepage, references,
        [&](Fields& fields, const std::string& name) {
            RoomSpec room = readRoom(fields, name, gameDesc);
            room.script = readScriptFile(fields.file().parent_path() / (name + ".script"), false,
                                         gameDesc.codepage);
            return room;
        });
    std::map<std::string, fs::path> scriptNames;
    for (const fs::path& path : filesIn(dir / "scripts", ".script")) {
        auto [first, fresh] = scriptNames.emplace(lower(path.stem().string()), path);
        if (!fresh) {
            throw ProjectError(path, 0,
                               "names the same script as " + first->second.string() +
                                   " (names are compared without regard to case)");
        }
        NamedScript script;
        script.name = path.stem().string();
        script.lines = readScriptFile(path, true, gameDesc.codepage);
        // replace_extension changes the path in place, so it works on a copy: intro.script leads
        // to intro.sounds.
        const fs::path soundList = fs::path(path).replace_extension(".sounds");
        if (fs::exists(soundList)) {
            script.sounds = readScriptFile(soundList, true, gameDesc.codepage);
            for (std::size_t i = 0; i < script.sounds.size(); ++i) {
                // Blank lines are not looked up but stay in script.sounds, so the other names keep
                // their positions. The line number is stored now, as the check happens much later.
                if (script.sounds[i].empty()) continue;
                references.push_back(
                    {"sound", script.sounds[i], soundList, static_cast<int>(i) + 1});
            }
        }
        gameDesc.cutscenes.push_back(std::move(script));
    }

    // Has to wait for the named scripts, which are the last names to be added.
    checkReferences(gameDesc, references);

    // Authors give a character's foot point; the game file holds the top-left corner of the
    // start direction's standing animation.
    for (CharacterSpec& character : gameDesc.characters) {
        for (const LookSpec& look : gameDesc.looks) {
            // Compared without regard to case, as references are. Look names are unique in that
            // sense, so the first match is the only one and the search can stop there.
            if (lower(look.name) != lower(character.look)) continue;
            const CharAnimation& animation =
                look.animations[static_cast<std::size_t>(character.startdirection - 1)];
            // For a character facing down at 400, 500 whose stand_down has its foot at 60, 300,
            // the stored position becomes 340, 200.
            character.x -= animation.middleX;
            character.y -= animation.middleY;
            break;
        }
    }
    return gameDesc;
}

}  // namespace qm::authoring
