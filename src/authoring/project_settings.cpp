// game.toml: the game's settings, fonts, cursors, interface commands, booleans and sound
// effect presets.

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "authoring/font_render.h"
#include "authoring/project_parts.h"
#include "data/password.h"
#include "util/codepage.h"

namespace qm::authoring {

namespace fs = std::filesystem;

namespace {

// The position in this list is the number stored as a font's charset and passed to renderGameFont,
// so reordering or inserting names changes the meaning of that number.
const std::vector<std::string> kCharsets = {"westerneurope", "easteurope", "cyrillic", "greek",
                                            "turkish",       "hebrew",     "arabic",   "baltic",
                                            "vietnamese",    "japanese"};

// The bytes of a project file named by `key` (relative to the project folder).
std::string fileNamedBy(Fields& fields, const std::string& key, const fs::path& projectDir) {
    // Resolved against the project folder, not against the folder of the file that names it.
    const fs::path path = projectDir / fields.requiredPath(key);
    std::ifstream in(path, std::ios::binary);
    // Some systems, Linux among them, let a folder be opened as a stream, so a folder has to be
    // ruled out separately.
    if (!in || fs::is_directory(path)) fields.fail(key, "cannot read the file " + path.string());
    return {std::istreambuf_iterator<char>(in), {}};
}

// Fills one font from its table in one of two ways: a "file" is rendered to font data and sheets,
// otherwise the built-in font is scaled. "scale" is read only in the second case, so giving it
// together with "file" makes finish() report it as an unknown key.
void readFont(Fields& fields, const fs::path& projectDir, FontSpec& font) {
    font.name = fields.requiredText("name");
    if (font.name.find(';') != std::string::npos)
        fields.fail("name", "a font name may not hold \";\"");
    font.charset = fields.choice("charset", kCharsets, 0);
    font.fadeMs = static_cast<int>(fields.integer("fade_ms", 0, 0, 100000));
    font.spacing = static_cast<int>(fields.integer("spacing", 0, -100, 100));
    // Read before the branch so that finish() accepts the key with the built-in font too, although
    // only the rendering below uses it.
    font.size = static_cast<int>(fields.integer("size", 16, 6, 200));
    if (fields.has("file")) {
        const std::string bytes = fileNamedBy(fields, "file", projectDir);
        // The file is read before the try, so a failed read passes on unchanged. Only faults from
        // the rendering are rewrapped, which adds the project file and line to them.
        try {
            GameFontFiles files = renderGameFont(bytes, font.size, font.charset);
            font.rawFontdata = std::move(files.fontdata);
            font.sheets = std::move(files.sheets);
        } catch (const std::runtime_error& error) {
            fields.fail("file", error.what());
        }
    } else {
        // The built-in 3 x 5 pixel font, scaled.
        font.glyphScale = static_cast<int>(fields.integer("scale", 2, 1, 8));
        // A scale of 2 gives a pattern 3 * 2 + 4 = 10 wide and 5 * 2 + 2 = 12 high.
        font.patWidth = 3 * font.glyphScale + 4;
        font.patHeight = 5 * font.glyphScale + 2;
    }
    fields.finish();
}

// Renders one TrueType file into the two parts of the system font, picture and XML, and stores
// both in the file options. A rendering error is reported at the "file" key, as in readFont.
void readSystemFont(Fields& fields, const fs::path& projectDir, FileOptions& files) {
    const int size = static_cast<int>(fields.integer("size", 14, 6, 200));
    const std::string bytes = fileNamedBy(fields, "file", projectDir);
    try {
        SystemFontFiles font = renderSystemFont(bytes, size);
        files.systemFontPng = std::move(font.png);
        files.systemFontXml = std::move(font.xml);
    } catch (const std::runtime_error& error) {
        fields.fail("file", error.what());
    }
    fields.finish();
}

void readCursor(Fields& fields, CursorSpec& cursor) {
    const std::vector<std::string> frames = fields.referenceList("frames", "image");
    // Has to come before the copy, which would otherwise write past the fixed frame array. The 25
    // in the message must be kept in step with the size of that array. With fewer images the
    // remaining slots stay as they were.
    if (frames.size() > cursor.frames.size()) fields.fail("frames", "expected at most 25 images");
    std::copy(frames.begin(), frames.end(), cursor.frames.begin());
    cursor.command = static_cast<int>(fields.integer("command", 0, 0, 22));
    cursor.animspeed = static_cast<int>(fields.integer("speed", 5, 0, 255));
    const std::vector<int> click = fields.integers("click_point", 2, {0, 0});
    const std::vector<int> item = fields.integers("item_point", 2, {0, 0});
    cursor.clickX = click[0];
    cursor.clickY = click[1];
    cursor.itemX = item[0];
    cursor.itemY = item[1];
    fields.finish();
}

void readSoundEffect(Fields& fields, DspPreset& dsp) {
    dsp.name = fields.text("name");
    if (dsp.name.find(';') != std::string::npos) fields.fail("name", "a name may not hold \";\"");
    dsp.typ = static_cast<int>(fields.integer("type", 0, 0, 100));
    // Up to 36 numbers; the game file keeps each as its value times 1000.
    const std::vector<double> values = fields.reals("values", dsp.werte.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The limit keeps the product inside a 32-bit int: 1000000 * 1000 is 1000000000, below
        // 2147483647. A value of 0.35 is stored as 350.
        if (std::abs(values[i]) > 1e6) fields.fail("values", "expected numbers within +-1000000");
        dsp.werte[i] = static_cast<int>(std::lround(values[i] * 1000.0));
    }
    fields.finish();
}

void readTaskbar(Fields& fields, GameSpec& gameDesc) {
    // Having the table at all switches the taskbar on unless "enabled" says false. The room is
    // required in both cases.
    gameDesc.options.taskbar = fields.boolean("enabled", true);
    gameDesc.taskbarRoom = fields.requiredReference("room", "room");
    gameDesc.taskbarHeight =
        static_cast<int>(fields.integer("height", gameDesc.taskbarHeight, 0, 999));
    gameDesc.options.taskbarAtTop = fields.boolean("at_top", false);
    gameDesc.options.autoTaskbar = fields.boolean("pops_up", false);
    gameDesc.taskbarMode = static_cast<int>(fields.integer("mode", 0, 0, 9));
    gameDesc.taskbarTransparency = static_cast<int>(fields.integer("transparency", 0, 0, 100));
    fields.finish();
}

void readInterface(Fields& fields, GameSpec& gameDesc) {
    // choice() returns the position in the list, so the stored mode is 0 for classic, 1 for
    // intelligent and 2 for donothing.
    const int mode = fields.choice("mode", {"classic", "intelligent", "donothing"}, 0);
    gameDesc.interfaceMode = mode;
    gameDesc.actionHide = fields.boolean("hide_action_margin", false);
    gameDesc.options.actionText = fields.boolean("action_text", true);
    gameDesc.actionTextOffset =
        static_cast<int>(fields.integer("action_text_offset", gameDesc.actionTextOffset, 0, 10000));
    gameDesc.options.itemAtCursor = fields.boolean("item_at_cursor", true);
    gameDesc.options.textToggleInMenu = fields.boolean("text_toggle_in_menu", true);
    gameDesc.options.countItems = fields.boolean("count_items", false);
    gameDesc.options.gamepadMouse = fields.boolean("gamepad_mouse", false);
    gameDesc.mouseWheel = fields.boolean("mouse_wheel", false);
    // Settings whose fallback is the field itself keep the value GameSpec started with when the
    // key is missing; the others get the literal given here.
    gameDesc.offTextColour = fields.colour("off_speech_colour", gameDesc.offTextColour);
    gameDesc.infoTextColour = fields.colour("action_text_colour", 16777215);
    gameDesc.linkWord = fields.text("link_word", gameDesc.linkWord);
    gameDesc.giveWord = fields.text("give_word", gameDesc.giveWord);
    gameDesc.defaultActionWord = fields.text("default_action", gameDesc.defaultActionWord);
    gameDesc.musicDucking = fields.boolean("music_ducking", false);
    for (Fields& command : fields.tables("commands", 20)) {
        InterfaceCommand entry;
        entry.name = command.requiredText("name");
        // A missing text falls back to the name, but a text written as "" stays empty, since
        // text() uses the fallback only for an absent key.
        entry.text = command.text("text", entry.name);
        command.finish();
        gameDesc.commands.push_back(entry);
    }
    // The limit is the size of the cursor array, so the index below stays in range. The order in
    // the file decides the slot: the first [[interface.cursors]] entry fills cursor 0.
    std::vector<Fields> cursors = fields.tables("cursors", gameDesc.cursors.size());
    for (std::size_t i = 0; i < cursors.size(); ++i)
        readCursor(cursors[i], gameDesc.cursors[i]);
    fields.finish();
}

void readMenu(Fields& fields, GameSpec& gameDesc) {
    gameDesc.menuRoom = fields.reference("room", "room");
    // There is no separate switch for the menu room: naming a room turns it on.
    gameDesc.menuRoomOn = !gameDesc.menuRoom.empty();
    gameDesc.menuFadeMs = static_cast<int>(fields.integer("fade_ms", 0, 0, 100000));
    gameDesc.menuFrameColour = fields.colour("frame_colour", gameDesc.menuFrameColour);
    gameDesc.menuBoxColour = fields.colour("box_colour", gameDesc.menuBoxColour);
    gameDesc.menuTextColour = fields.colour("text_colour", gameDesc.menuTextColour);
    fields.finish();
}

void readTextScenes(Fields& fields, GameSpec& gameDesc) {
    gameDesc.textSceneFadeMs = static_cast<int>(fields.integer("fade_ms", 0, 0, 100000));
    gameDesc.dialogueBackground = fields.reference("background", "image");
    // Naming an image switches the background on, in the same way as the menu room.
    gameDesc.dialogueBackgroundOn = !gameDesc.dialogueBackground.empty();
    gameDesc.choiceRowBackground =
        static_cast<int>(fields.integer("row_background", gameDesc.choiceRowBackground, 1, 4));
    // The stored style counts from 1 while choice() counts from 0, hence the - 1 on the fallback
    // and the + 1 on the result. "row_lines" is at index 1 and is stored as 2; a missing key gives
    // back the old style unchanged.
    gameDesc.choiceFrameStyle =
        fields.choice("frame", {"rows", "row_lines", "list"}, gameDesc.choiceFrameStyle - 1) + 1;
    gameDesc.choiceFrameColour = fields.colour("frame_colour", gameDesc.choiceFrameColour);
    gameDesc.choiceRowColour = fields.colour("row_colour", gameDesc.choiceRowColour);
    gameDesc.choiceHighlightColour =
        fields.colour("highlight_colour", gameDesc.choiceHighlightColour);
    gameDesc.choiceTextColour = fields.colour("text_colour", gameDesc.choiceTextColour);
    gameDesc.choicesAsItems = fields.boolean("as_items", false);
    fields.finish();
}

void readVerbCoin(Fields& fields, GameSpec& gameDesc) {
    // As with the taskbar, the table alone switches the coin on, and its room is required even
    // when "enabled" is false.
    gameDesc.verbCoinOn = fields.boolean("enabled", true);
    gameDesc.coinRoom = fields.requiredReference("room", "room");
    gameDesc.coinOnRightClick = fields.boolean("on_right_click", false);
    gameDesc.coinFadeMs =
        static_cast<int>(fields.integer("fade_ms", gameDesc.coinFadeMs, 0, 100000));
    const std::vector<int> hotspot = fields.integers("hotspot", 2, {0, 0});
    gameDesc.coinHotspotX = hotspot[0];
    gameDesc.coinHotspotY = hotspot[1];
    fields.finish();
}

}  // namespace

// Fills gameDesc from game.toml. The size and code page come first because later steps depend on
// them, then the single keys, the files to copy and the booleans, then the optional sections
// through their own readers. A section that is missing leaves the values of GameSpec alone. This
// function does not call finish() on `game`.
void readSettings(Fields& game, const fs::path& projectDir, GameSpec& gameDesc) {
    const std::vector<int> size = game.integers("size", 2, {640, 480});
    if (size[0] < 160 || size[1] < 120 || size[0] > 8192 || size[1] > 8192) {
        game.fail("size", "expected [width, height] from [160, 120] to [8192, 8192]");
    }
    gameDesc.width = size[0];
    gameDesc.height = size[1];
    // Read with path() because no code page is known yet to check a text against.
    gameDesc.codepage = game.path("codepage");
    if (gameDesc.codepage.empty()) gameDesc.codepage = std::string(kDefaultCodepage);
    if (!codepageSupported(gameDesc.codepage)) {
        game.fail("codepage", "unknown code page \"" + gameDesc.codepage + "\"");
    }
    // Must come before the first text() and before the first table(): text() checks characters
    // against this code page, and nested tables take a copy of it when they are made.
    game.setCodepage(gameDesc.codepage);
    gameDesc.title = game.requiredText("title");
    gameDesc.startCutscene = game.requiredReference("start", "script");
    gameDesc.mainScript = game.reference("main_script", "script");
    gameDesc.anyRoom = game.reference("any_room", "room");
    gameDesc.screenChange = static_cast<int>(game.integer("transition", 0, 0, 9));
    gameDesc.password = game.text("password");
    // Without a password the encoding is skipped; otherwise encodePassword has to accept it, or
    // reading stops here.
    if (!gameDesc.password.empty() &&
        !encodePassword(gameDesc.password, gameDesc.passwordDivisors)) {
        game.fail("password", "expected 20 plain ASCII characters (letters, digits, punctuation)");
    }
    if (game.has("hole")) gameDesc.files.holePng = fileNamedBy(game, "hole", projectDir);
    if (game.has("loading")) {
        const std::string name = game.path("loading");
        const std::string extension = fs::path(name).extension().string();
        // The comparison is case-sensitive, so "title.PNG" is refused.
        if (extension != ".png" && extension != ".jpg" && extension != ".bmp" &&
            extension != ".gif") {
            game.fail("loading", "expected a .png, .jpg, .bmp or .gif picture");
        }
        // The member's name is fixed apart from the extension: "art/title.jpg" is stored as
        // "loading.jpg".
        gameDesc.files.loadingFile =
            ZipMember{"loading" + extension, fileNamedBy(game, "loading", projectDir)};
    }

    // Files that go with the game, such as the licence of a font: [notices] NAME = "path"
    // copies the file to data/NAME.
    for (const auto& [name, path] : game.texts("notices")) {
        // The name must be a bare file name, without a folder part or a leading dot. The empty
        // test comes first because front() on an empty string is undefined.
        const bool plain =
            !name.empty() && name.find_first_of("/\\") == std::string::npos && name.front() != '.';
        const std::string extension = fs::path(name).extension().string();
        // rfind with position 0 is a starts-with test, so "game.txt" and "loading.txt" are refused
        // along with the listed names and the .dat extension, while "LICENSE.txt" passes.
        if (!plain || name.rfind("game.", 0) == 0 || extension == ".dat" || name == "font.png" ||
            name == "font.xml" || name == "hole.png" || name.rfind("loading.", 0) == 0) {
            game.fail("notices", "\"" + name + "\" is not a free file name in the game folder");
        }
        std::ifstream in(projectDir / path, std::ios::binary);
        if (!in || fs::is_directory(projectDir / path)) {
            game.fail("notices", "cannot read the file " + (projectDir / path).string());
        }
        gameDesc.files.replace[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    for (const auto& [name, value] : game.flags("booleans")) {
        // The names are keys of the table, not values, so they have not been through text() and
        // are checked here; a fault is reported at the [booleans] table.
        checkName(game, "booleans", name);
        gameDesc.booleans.push_back({name, value});
    }

    if (std::optional<Fields> interface = game.table("interface"))
        readInterface(*interface, gameDesc);
    if (std::optional<Fields> taskbar = game.table("taskbar")) readTaskbar(*taskbar, gameDesc);
    if (std::optional<Fields> menu = game.table("menu")) readMenu(*menu, gameDesc);
    if (std::optional<Fields> scenes = game.table("text_scenes")) readTextScenes(*scenes, gameDesc);
    if (std::optional<Fields> coin = game.table("verb_coin")) readVerbCoin(*coin, gameDesc);

    std::vector<Fields> fonts = game.tables("fonts", 99);
    if (fonts.empty()) game.fail("", "expected at least one game font ([[fonts]])");
    // Drops whatever fonts the spec already held, so the list matches the file exactly.
    gameDesc.fonts.clear();
    for (Fields& fields : fonts) {
        // The font is added first and then filled in place. The reference from back() holds
        // because readFont does not touch the list itself.
        gameDesc.fonts.emplace_back();
        readFont(fields, projectDir, gameDesc.fonts.back());
    }
    if (std::optional<Fields> system = game.table("system_font")) {
        readSystemFont(*system, projectDir, gameDesc.files);
    }
    // As with the cursors, the array size is the limit and the position in the file selects the
    // preset; presets beyond the last entry are not changed.
    std::vector<Fields> effects = game.tables("sound_effects", gameDesc.dspPresets.size());
    for (std::size_t i = 0; i < effects.size(); ++i)
        readSoundEffect(effects[i], gameDesc.dspPresets[i]);
}

}  // namespace qm::authoring
