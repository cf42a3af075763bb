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
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& path = entry.path();
        if (path.filename().string().front() == '.') continue;
        if (extension.empty() || path.extension() == extension) files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ProjectError(path, 0, "cannot be read");
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string lower(std::string text) {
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
        if (path.extension().string().size() < 2) {
            throw ProjectError(path, 0, "expected a file name with an extension (.png, .ogg, ...)");
        }
        if (name.empty() || name.find(';') != std::string::npos) {
            throw ProjectError(path, 0, "a media file name may not be empty or hold \";\"");
        }
        auto [at, fresh] = seen.emplace(lower(name), path);
        if (!fresh) {
            throw ProjectError(
                path, 0,
                "a second file named \"" + name + "\" (the first is " + at->second.string() + ")");
        }
        MediaFile file;
        file.name = name;
        file.fileName = path.filename().string();
        file.bytes = readBytes(path);
        list.push_back(std::move(file));
    }
}

// Reads every "NAME.toml" of a folder with `read`, in name order.
template <typename Spec, typename Read>
std::vector<Spec> readElements(const fs::path& folder, std::size_t limit, Read read) {
    std::vector<Spec> out;
    for (const fs::path& path : filesIn(folder, ".toml")) {
        if (out.size() == limit) {
            throw ProjectError(path, 0,
                               "more than " + std::to_string(limit) + " files in " +
                                   folder.filename().string() + "/");
        }
        const TomlFile file(path);
        Fields fields(file);
        const std::string name = path.stem().string();
        checkName(fields, "", name);
        out.push_back(read(fields, name));
    }
    return out;
}

// Element references are checked against the names the engine will look up (lower case).
class References {
  public:
    void add(const std::string& kind, const std::string& name) { names_[kind].insert(lower(name)); }
    bool has(const std::string& kind, const std::string& name) const {
        auto it = names_.find(kind);
        return it != names_.end() && it->second.count(lower(name)) != 0;
    }

  private:
    std::map<std::string, std::set<std::string>> names_;
};

[[noreturn]] void missing(const fs::path& file, const std::string& what, const std::string& name,
                          const std::string& where) {
    throw ProjectError(file, 0,
                       "names the " + what + " \"" + name + "\", which is not in " + where);
}

void checkImage(const References& refs, const fs::path& file, const std::string& image) {
    if (!image.empty() && !refs.has("image", image)) missing(file, "image", image, "images/");
}

void checkSound(const References& refs, const fs::path& file, const std::string& sound) {
    if (!sound.empty() && !refs.has("sound", sound)) {
        missing(file, "sound", sound, "sounds/ or voices/");
    }
}

template <std::size_t N>
void checkFrames(const References& refs, const fs::path& file, const std::array<Frame, N>& frames) {
    for (const Frame& frame : frames) {
        checkImage(refs, file, frame.image1);
        checkImage(refs, file, frame.image2);
    }
}

void checkReferences(const GameSpec& spec, const fs::path& dir) {
    References refs;
    for (const MediaFile& file : spec.images)
        refs.add("image", file.name);
    for (const MediaFile& file : spec.sounds)
        refs.add("sound", file.name);
    for (const RoomSpec& room : spec.rooms)
        refs.add("room", room.name);
    for (const ObjectSpec& object : spec.objects)
        refs.add("object", object.name);
    for (const LookSpec& look : spec.looks)
        refs.add("look", look.name);
    for (const NamedScript& script : spec.cutscenes)
        refs.add("script", script.name);

    const fs::path game = dir / "game.toml";
    if (!refs.has("script", spec.startCutscene)) {
        missing(game, "start script", spec.startCutscene, "scripts/");
    }
    if (!spec.mainScript.empty() && !refs.has("script", spec.mainScript)) {
        missing(game, "main script", spec.mainScript, "scripts/");
    }
    for (const std::string* room :
         {&spec.anyRoom, &spec.taskbarRoom, &spec.menuRoom, &spec.coinRoom}) {
        if (!room->empty() && !refs.has("room", *room)) missing(game, "room", *room, "rooms/");
    }
    checkImage(refs, game, spec.dialogueBackground);
    for (const CursorSpec& cursor : spec.cursors) {
        for (const std::string& frame : cursor.frames)
            checkImage(refs, game, frame);
    }
    for (const ObjectSpec& object : spec.objects) {
        for (const AnimState& state : object.states)
            checkFrames(refs, dir / "objects" / (object.name + ".toml"), state.frames);
    }
    for (const LookSpec& look : spec.looks) {
        const fs::path file = dir / "looks" / (look.name + ".toml");
        for (const CharAnimation& animation : look.animations)
            checkFrames(refs, file, animation.frames);
        checkSound(refs, file, look.walksound);
    }
    for (const ItemSpec& item : spec.items) {
        const fs::path file = dir / "items" / (item.name + ".toml");
        for (const ItemState& state : item.states) {
            for (const ItemFrame& frame : state.frames) {
                checkImage(refs, file, frame.image1);
                checkImage(refs, file, frame.image2);
            }
        }
        for (const std::string& sound : item.sounds)
            checkSound(refs, file, sound);
    }
    for (const CharacterSpec& character : spec.characters) {
        const fs::path file = dir / "characters" / (character.name + ".toml");
        if (!refs.has("look", character.look)) missing(file, "look", character.look, "looks/");
        if (!character.room.empty() && !refs.has("room", character.room)) {
            missing(file, "room", character.room, "rooms/");
        }
        for (const std::string& sound : character.sounds)
            checkSound(refs, file, sound);
    }
    for (const RoomSpec& room : spec.rooms) {
        const fs::path file = dir / "rooms" / (room.name + ".toml");
        checkImage(refs, file, room.mainimage);
        checkImage(refs, file, room.paraimage);
        for (const RoomObjectSpec& object : room.objects) {
            if (!refs.has("object", object.object)) {
                missing(file, "object definition", object.object, "objects/");
            }
            for (const std::string& sound : object.sounds)
                checkSound(refs, file, sound);
        }
        for (const std::string& sound : room.sounds)
            checkSound(refs, file, sound);
    }
}

}  // namespace

std::vector<std::string> readScriptFile(const fs::path& path, bool required) {
    if (!fs::exists(path) && !required) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in || fs::is_directory(path)) throw ProjectError(path, 0, "cannot be read");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("//", 0) == 0) {
            // The game files start a new block at every line that begins with "//".
            throw ProjectError(path, static_cast<int>(i) + 1,
                               "a script line may not begin with \"//\" (indent it)");
        }
    }
    return lines;
}

LanguageTexts readLanguageFile(const fs::path& path, const std::string& name) {
    static const std::vector<std::string> kSections = {
        "[speech]",  "[voicespeech]", "[offspeech]", "[voiceoffspeech]", "[showinfo]",
        "[textout]", "[setstring]",   "[row]",       "[commands]"};
    LanguageTexts language;
    language.name = name;
    const std::vector<std::string> lines = readScriptFile(path, true);
    int section = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        auto it = std::find(kSections.begin(), kSections.end(), line);
        if (it != kSections.end()) {
            section = static_cast<int>(it - kSections.begin());
            continue;
        }
        if (line.rfind("*/*", 0) == 0) {
            throw ProjectError(path, static_cast<int>(i) + 1, "a text may not begin with \"*/*\"");
        }
        if (section < 0) {
            if (line.empty()) continue;
            throw ProjectError(path, static_cast<int>(i) + 1,
                               "expected a section line such as [speech] before the first text");
        }
        language.lists[static_cast<std::size_t>(section)].push_back(line);
    }
    return language;
}

GameSpec readProject(const fs::path& dir) {
    if (!fs::is_directory(dir)) throw ProjectError(dir, 0, "is not a folder");
    GameSpec spec;
    {
        const fs::path path = dir / "game.toml";
        if (!fs::exists(path))
            throw ProjectError(path, 0, "is missing: every project has a game.toml");
        const TomlFile file(path);
        Fields game(file);
        readSettings(game, dir, spec);
        // Languages: the base language and up to ten more, by name.
        if (fs::exists(dir / "languages" / "base.txt")) {
            spec.baseLanguage = readLanguageFile(dir / "languages" / "base.txt", {});
        }
        for (const std::string& name : game.textList("languages")) {
            checkName(game, "languages", name);
            if (spec.languages.size() == 10)
                game.fail("languages", "expected at most 10 languages");
            const fs::path language = dir / "languages" / (name + ".txt");
            if (!fs::exists(language)) game.fail("languages", "no file " + language.string());
            spec.languages.push_back(readLanguageFile(language, name));
        }
        game.finish();
    }

    std::map<std::string, fs::path> images;
    std::map<std::string, fs::path> sounds;
    std::map<std::string, fs::path> music;
    std::map<std::string, fs::path> films;
    readMediaFolder(dir / "images", spec.images, images);
    readMediaFolder(dir / "sounds", spec.sounds, sounds);
    readMediaFolder(dir / "voices", spec.sounds, sounds);
    readMediaFolder(dir / "music", spec.music, music);
    readMediaFolder(dir / "films", spec.movies, films);

    spec.objects = readElements<ObjectSpec>(dir / "objects", 3000, readObjectDefinition);
    spec.looks = readElements<LookSpec>(dir / "looks", 300, readLook);
    spec.items =
        readElements<ItemSpec>(dir / "items", 1000, [&](Fields& fields, const std::string& name) {
            ItemSpec item = readItem(fields, name);
            item.script = readScriptFile(fields.file().parent_path() / (name + ".script"), false);
            return item;
        });
    spec.characters = readElements<CharacterSpec>(
        dir / "characters", 300, [&](Fields& fields, const std::string& name) {
            CharacterSpec character = readCharacter(fields, name);
            character.script =
                readScriptFile(fields.file().parent_path() / (name + ".script"), false);
            return character;
        });
    spec.rooms =
        readElements<RoomSpec>(dir / "rooms", 1000, [&](Fields& fields, const std::string& name) {
            RoomSpec room = readRoom(fields, name, spec);
            room.script = readScriptFile(fields.file().parent_path() / (name + ".script"), false);
            return room;
        });
    for (const fs::path& path : filesIn(dir / "scripts", ".script")) {
        NamedScript script;
        script.name = path.stem().string();
        script.lines = readScriptFile(path, true);
        const fs::path soundList = fs::path(path).replace_extension(".sounds");
        if (fs::exists(soundList)) script.sounds = readScriptFile(soundList, true);
        spec.cutscenes.push_back(std::move(script));
    }

    checkReferences(spec, dir);

    // Authors give a character's foot point; the game file holds the top-left corner of the
    // start direction's standing animation.
    for (CharacterSpec& character : spec.characters) {
        for (const LookSpec& look : spec.looks) {
            if (lower(look.name) != lower(character.look)) continue;
            const CharAnimation& animation =
                look.animations[static_cast<std::size_t>(character.startdirection - 1)];
            character.x -= animation.middleX;
            character.y -= animation.middleY;
            break;
        }
    }
    return spec;
}

}  // namespace qm::authoring
