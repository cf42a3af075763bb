#include "data/game001.h"
#include "util/text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "util/args.h"
#include "util/numbers.h"

namespace qm {

namespace {

constexpr std::string_view kVersion = "3.6";
constexpr std::string_view kFontListEnd = "GameFont";
constexpr std::string_view kCommandsLabel = "Commands :";
constexpr std::string_view kMediapoolLabel = "Mediapool :";
constexpr std::string_view kGamepoolLabel = "Gamepool :";
constexpr std::string_view kImagesLabel = "Images :";
constexpr std::string_view kSoundsLabel = "Sounds :";
constexpr std::string_view kMusicLabel = "Music :";
constexpr std::string_view kMovieLabel = "Movie :";

constexpr std::array<std::string_view, 10> kCharsetNames = {
    "westerneurope", "easteurope", "cyrillic", "greek",      "turkish",
    "hebrew",        "arabic",     "baltic",   "vietnamese", "japanese"};

constexpr uint32_t kWhite = 0xFFFFFF;

// ---------------------------------------------------------------------------
// Small conversions

// The last `count` characters (the whole text when it is shorter).
std::string_view lastChars(std::string_view text, size_t count) {
    return text.substr(text.size() > count ? text.size() - count : 0);
}

// Milliseconds to ticks of 20 ms.
int32_t msToTicks(int32_t ms) {
    return static_cast<int32_t>(roundHalfEven(ms / 20.0));
}

// A number field that the editor may leave empty.
int32_t numberOrZero(const GameFileReader& in, std::string_view text) {
    return text.empty() ? 0 : in.wholeNumber(text);
}

// Calls `take(line)` for each line up to the line equal to `label`, which is consumed; without
// a label (or when it never comes) up to the end of the file.
template <class Take>
void eachLineUntil(GameFileReader& in, std::optional<std::string_view> label, Take take) {
    while (!in.atEnd()) {
        const std::string_view line = in.next();
        if (label && line == *label) return;
        take(line);
    }
}

void skipUntil(GameFileReader& in, std::string_view label) {
    eachLineUntil(in, label, [](std::string_view) {});
}

// ---------------------------------------------------------------------------
// Fonts: one line per font up to "GameFont"

void readFontLine(const GameFileReader& in, std::string_view line, Rfont& font) {
    font.fading = msToTicks(in.wholeNumber(ArgField(line, 9)));
    font.charset = numberOrZero(in, ArgField(line, 6));
    if (font.charset >= static_cast<int32_t>(kCharsetNames.size())) font.charset = 0;
    font.spacing = numberOrZero(in, ArgField(line, 10));
    font.images.fill(-1);
    font.charsetname = font.charset >= 0 ? std::string(kCharsetNames[font.charset]) : "";
}

void readFonts(GameFileReader& in, World& world) {
    int count = 0;
    while (!in.atEnd()) {
        const std::string_view line = in.next();
        if (line.starts_with(kFontListEnd)) return;
        if (++count <= kMaxFonts) readFontLine(in, line, world.fonts[count]);
    }
}

// ---------------------------------------------------------------------------
// The settings block after "GameFont". G+k is the k-th line after the "GameFont" line; P+k
// the k-th line after the 25 sound effect presets.

// G+1 .. G+12: the dialogue background and the names of the first scripts.
void readDialogueAndScripts(GameFileReader& in, World& world) {
    in.skip(7);
    world.textmode.use_bgimage = in.nextBool();
    world.textmode.bgimage = lowerAscii(in.next());
    world.globals.startCutscene = lowerAscii(charsFrom(in.next(), 15));
    world.globals.mainScript = lowerAscii(in.next());
    world.globals.AnyRoom = lowerAscii(in.next());
}

// G+14, characters 10 to 20: one option per character.
void readOptionFlags(std::string_view line, GameSettings& s) {
    const std::string flags = chars(line, 10, 11);
    auto at = [&](size_t k) { return k <= flags.size() ? flags[k - 1] : '\0'; };
    auto on = [&](size_t k) { return at(k) == '1'; };
    s.textToggleInMenu = on(1);
    s.itemAtCursor = on(2);
    s.gameHasActionText = on(3);
    s.ActionTextOn = on(3);
    s.TaskbarOn = on(4);
    s.textureSmoothing = false;  // option 5 is read but never applied
    s.taskbarAtTop = on(6);
    s.CountItems = on(7);
    s.AutoTaskbar = at(10) == '0';
    s.gamepadMouse = on(11);
}

// G+13 .. G+17: transition, options, action text and menu room.
void readOptions(GameFileReader& in, GameSettings& s) {
    s.screenChange = in.wholeNumber(chars(in.next(), 16, 1));
    readOptionFlags(in.next(), s);
    s.actionTextOffset = in.nextInt();
    s.menuRoomOn = in.nextBool();
    s.menuRoom = lowerAscii(in.next());
}

// G+18 .. G+22: taskbar, interface mode and mouse wheel.
void readTaskbarAndMouse(GameFileReader& in, World& world) {
    GameSettings& s = world.settings;
    const int32_t height = in.wholeNumber(chars(in.next(), 14, 3));
    const int32_t gameHeight = world.globals.GameHeight;
    s.taskbarHeight = height;
    s.taskbarPositionCopy = height;
    s.taskbarPosition = s.taskbarAtTop ? gameHeight + (gameHeight - height) : height;
    s.taskbarOffset = 0;
    s.taskbarScroll = 0;
    s.taskbarShown = true;

    s.taskbarRoom = lowerAscii(charsFrom(in.next(), 12));
    if (s.taskbarRoom.empty()) s.TaskbarOn = false;
    s.taskbarMode = in.wholeNumber(chars(in.next(), 13, 1));

    const std::string_view actions = in.next();
    s.taskbarHideMargin = ArgField(actions, 2) == "hide" ? 0 : world.gridUnit();
    const std::string mode = ArgField(actions, 3);
    Rmouse& mouse = world.mouse;
    mouse.intelligent = mode == "1";
    mouse.donothing = mode == "2";
    mouse.instmouse = 0;
    mouse.wheelisup = 0;
    mouse.wheelisdown = 0;
    mouse.usewheel = in.nextBool();
}

// G+23 .. G+26: fades and the taskbar's transparency.
void readFadesAndTransparency(GameFileReader& in, GameSettings& s) {
    s.menuFadeFrames = msToTicks(in.nextInt());
    s.textSceneFadeFrames = msToTicks(in.nextInt());
    setTaskbarTransparency(s, in.nextInt());
    in.skip(1);
}

// G+27 .. G+30: colours of the built-in menu, off-screen speech and the action text.
void readTextColours(GameFileReader& in, GameSettings& s) {
    s.menuFrameColour = exchangeRedBlue(in.wholeNumber(charsFrom(in.next(), 15)));
    s.menuBoxColour = exchangeRedBlue(in.wholeNumber(charsFrom(in.next(), 19)));
    s.menuTextColour = static_cast<uint32_t>(in.wholeNumber(charsFrom(in.next(), 13)));
    const std::string colours = charsFrom(in.next(), 16);
    s.OffColor = static_cast<uint32_t>(in.wholeNumber(ArgField(colours, 1)));
    const std::string info = ArgField(colours, 2);
    s.InfoColor = info.empty() ? kWhite : static_cast<uint32_t>(in.wholeNumber(info));
}

// G+31 .. G+38: the choice list of text scenes and music ducking.
void readChoiceList(GameFileReader& in, GameSettings& s) {
    s.choiceRowBackground = in.nextInt();
    s.choiceFrameStyle = in.nextInt();
    s.choiceFrameColour = exchangeRedBlue(in.nextInt());
    s.choiceRowColour = exchangeRedBlue(in.nextInt());
    s.choiceHighlightColour = exchangeRedBlue(in.nextInt());
    s.choiceTextColour = static_cast<uint32_t>(in.nextInt());
    s.SceneItemStyle = in.nextBool();
    s.musicDucking = in.nextBool();
}

// G+39 .. G+44: the verb coin.
void readVerbCoin(GameFileReader& in, World& world) {
    GameSettings& s = world.settings;
    s.verbCoinOn = in.nextBool();
    s.coinOnRightClick = in.nextBool();
    s.coinRoom = in.next();
    const int32_t fadeMs = in.nextInt();
    s.coinFadeMs = fadeMs < 10 ? 40 : fadeMs;
    // The hot spot is given in 150ths of the game height and 200ths of its width.
    const int32_t y = in.nextInt();
    s.coinHotspotY = static_cast<int32_t>(roundHalfEven(world.globals.GameHeight / 150.0 * y));
    const int32_t x = in.nextInt();
    s.coinHotspotX = static_cast<int32_t>(roundHalfEven(world.globals.GameWidth / 200.0 * x));
}

// ---------------------------------------------------------------------------
// Sound effect presets and action words

// 25 presets of seven lines: "…;…;name;typ", then six lines of six values x 1000.
void readDspPresets(GameFileReader& in, World& world) {
    constexpr int kRows = 6;
    constexpr int kColumns = 6;
    for (int k = 1; k <= kMaxDspPresets; ++k) {
        Rdsp& dsp = world.dsp[k];
        const std::string_view head = in.next();
        dsp.name = ArgField(head, 3);
        dsp.typ = in.wholeNumber(ArgField(head, 4));
        for (int row = 0; row < kRows; ++row) {
            const std::string_view values = in.next();
            for (int column = 1; column <= kColumns; ++column) {
                const int32_t value = in.wholeNumber(ArgField(values, column));
                dsp.werte[row * kColumns + column] = static_cast<float>(value / 1000.0);
            }
        }
    }
}

// P+1 .. P+4: the link, give and default action words from character 12.
void readActionWords(GameFileReader& in, GameSettings& s) {
    s.linkWord = s.linkWordBase = charsFrom(in.next(), 12);
    s.giveWord = s.giveWordBase = charsFrom(in.next(), 12);
    s.defaultActionWord = s.defaultActionWordBase = charsFrom(in.next(), 12);
    in.skip(1);
}

// ---------------------------------------------------------------------------
// Boolean variables and interface commands

// A boolean line is its name followed by "0" (starts false) or by "-1" (starts true). Any line
// not ending in "0" loses two characters.
RGamebool declaredBool(std::string_view line) {
    const bool startsFalse = !line.empty() && line.back() == '0';
    const size_t cut = startsFalse ? 1 : 2;
    const std::string_view name = line.substr(0, line.size() > cut ? line.size() - cut : 0);
    return RGamebool{lowerAscii(name), !startsFalse};
}

void readBooleans(GameFileReader& in, World& world) {
    int count = 0;
    world.gameboolNames.clear();
    eachLineUntil(in, kCommandsLabel, [&](std::string_view line) {
        if (++count <= kMaxGameBools) world.gamebools[count] = declaredBool(line);
    });
}

// Pairs of a name line and a text line.
void readCommands(GameFileReader& in, World& world) {
    int count = 0;
    eachLineUntil(in, kMediapoolLabel, [&](std::string_view nameLine) {
        const std::string name = lowerAscii(nameLine);
        const std::string_view text = in.next();
        if (++count <= kMaxActionCommands)
            world.actionCommands[count] = {name, std::string(text), std::string(text)};
    });
}

// ---------------------------------------------------------------------------
// Media lists

// The extension of an imported file: its last three characters, lower-cased. Movies keep four
// unless the character before the last three is the full stop.
std::string mediaExtension(std::string_view fileName, bool movie) {
    const size_t n = fileName.size();
    const bool fourLetters = movie && !(n >= 4 && fileName[n - 4] == '.');
    return lowerAscii(lastChars(fileName, fourLetters ? 4 : 3));
}

// Pairs of a name line and a file-name line up to `endLabel` (the end of the file without
// one); entries past the list's limit are read and dropped. Returns the number stored.
int readMediaList(GameFileReader& in, Rmediaspeicher& list,
                  std::optional<std::string_view> endLabel, bool movie) {
    int pairs = 0;
    eachLineUntil(in, endLabel, [&](std::string_view nameLine) {
        const std::string name(nameLine);
        const std::string_view fileName = in.next();
        list.set(++pairs, name, mediaExtension(fileName, movie));
    });
    return std::min(pairs, Rmediaspeicher::kLimit);
}

void readMediaLists(GameFileReader& in, World& world) {
    skipUntil(in, kGamepoolLabel);  // the rest of the "Mediapool :" section
    skipUntil(in, kImagesLabel);
    readMediaList(in, world.images, kSoundsLabel, false);
    readMediaList(in, world.sounds, kMusicLabel, false);
    world.settings.musicCount = readMediaList(in, world.music, kMovieLabel, false);
    readMediaList(in, world.movies, std::nullopt, true);
}

}  // namespace

uint32_t exchangeRedBlue(int32_t colour) {
    const auto c = static_cast<uint32_t>(colour);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

HeaderResult readGame001(GameFileReader& in, World& world, ConsoleLog& log) {
    const std::string version = chars(in.next(), 1, 3);
    if (version != kVersion) return HeaderResult::Refused;
    log.engine("Game.dat opened.. Fileversion : " + version + ".");
    in.skip(3);  // title and resolution, read from game.nfo

    readFonts(in, world);
    readDialogueAndScripts(in, world);
    readOptions(in, world.settings);
    readTaskbarAndMouse(in, world);
    readFadesAndTransparency(in, world.settings);
    readTextColours(in, world.settings);
    readChoiceList(in, world.settings);
    readVerbCoin(in, world);
    readDspPresets(in, world);
    readActionWords(in, world.settings);
    readBooleans(in, world);
    readCommands(in, world);
    readMediaLists(in, world);
    return HeaderResult::Loaded;
}

}  // namespace qm
