#pragma once

// Plain descriptions of a complete game folder, filled by the project reader
// of quillmire-pack or by the tests' fixture and written by writeGame
// (game_writer.h). Every field has the value a freshly created game would
// have, so a caller sets only what it is about. Every
// member has an initializer, so designated initializers may leave any out.
// Arrays are 0-based where the game counts from 1: states[0] is state 1,
// animations[0] animation 1, cursors[0] cursor 1, fx[0] FX shape 1.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "authoring/zip_writer.h"
#include "data/password.h"
#include "util/codepage.h"

namespace qm::authoring {

// ---------------------------------------------------------------------------
// Generated media

// Colours of generated pictures are 0xAARRGGBB.
inline constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
inline constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kTransparent = 0x00000000;

// A small generated picture.
struct Picture {
    enum class Pattern {
        Solid,    // every pixel `colour`
        Checker,  // squares of `cell` pixels, `colour` and `colour2`
        Frame,    // `colour` inside, a border of `cell` pixels in `colour2`
        Disc,     // an ellipse filling the picture in `colour`, `colour2` around it
        Stripes,  // vertical stripes of `cell` pixels, `colour` and `colour2`
    };
    int width = 32;
    int height = 32;
    std::uint32_t colour = 0xFF808080;
    Pattern pattern = Pattern::Solid;
    std::uint32_t colour2 = kOpaqueBlack;
    int cell = 8;
};

Picture solidPicture(int width, int height, std::uint32_t colour);

// A generated sound: one sine note after another, 16-bit mono PCM.
struct Tone {
    std::vector<int> notesHz = {440};
    double secondsPerNote = 0.1;
    int sampleRate = 22050;
    double volume = 0.3;  // 0..1
};

// One entry of a media list (images, sounds, music, movies). `name` is what
// scripts and game elements use; `fileName` is the file the editor imported,
// whose extension decides the archive member "name.ext".
struct MediaFile {
    std::string name{};
    std::string fileName{};
    // The member's content: `bytes` when set, else the generated picture (PNG,
    // or BMP for a ".bmp" file name) or tone (WAV), else a few placeholder bytes.
    std::optional<std::string> bytes{};
    std::optional<Picture> picture{};
    std::optional<Tone> tone{};
    bool inArchive = true;  // false: listed in game.001 only, no member written
};

// fileName defaults to name + ".png" / ".wav".
MediaFile imageFile(const std::string& name, const Picture& picture, std::string fileName = {});
MediaFile soundFile(const std::string& name, const Tone& tone = {}, std::string fileName = {});
MediaFile rawFile(const std::string& name, const std::string& fileName, std::string bytes);

// ---------------------------------------------------------------------------
// game.001

// A game font: its line in game.001 and its files in fonts.dat. The glyph
// sheets are drawn from a small built-in pixel font (white on transparent).
struct FontSpec {
    std::string name = "Font";
    int size = 12;
    int charset = 0;  // 0 westerneurope .. 9 japanese
    int fadeMs = 0;
    int spacing = 0;
    std::optional<std::string> rawLine{};  // replaces the whole game.001 line

    // fontdata.00N and the glyph sheets fontN.pn1 ...
    int glyphScale = 2;  // pixels per dot of the 3x5 pixel font
    int patWidth = 10;   // glyph cell size
    int patHeight = 12;
    int rowCount = 16;        // cells per sheet row
    int colCount = 8;         // cell rows per sheet; 16 x 8 cells give two sheets
    bool drawnWidths = true;  // write "advance;drawn" instead of only the advance
    std::optional<std::vector<std::string>> rawFontdata{};  // replaces fontdata.00N
    // Ready-made glyph sheets (PNG bytes, sheet 1 first) that replace the drawn ones;
    // fontdata.00N then has to come from rawFontdata.
    std::optional<std::vector<std::string>> sheets{};
    bool writeArchive = true;  // false: fonts.dat has no font.00N for this font
};

// The eleven option characters of the options line.
struct OptionFlags {
    bool textToggleInMenu = true;  // 1
    bool itemAtCursor = true;      // 2
    bool actionText = true;        // 3
    bool taskbar = false;          // 4
    bool smoothing = false;        // 5
    bool taskbarAtTop = false;     // 6
    bool countItems = false;       // 7
    char flag8 = '0';              // 8, 9: unused characters, written as given
    char flag9 = '0';
    bool autoTaskbar = false;          // 10: written as "0" when on
    bool gamepadMouse = false;         // 11
    std::optional<std::string> raw{};  // replaces the eleven characters
};

// A sound effect preset: a name line and six lines of six values, each value
// written as the integer value x 1000.
struct DspPreset {
    std::string name{};
    int typ = 0;
    std::array<int, 36> werte{};
};

struct BoolVar {
    std::string name{};
    bool value = false;
};

struct InterfaceCommand {
    std::string name{};  // the action name scripts use as event ("look")
    std::string text{};  // the text shown ("Look at")
};

// ---------------------------------------------------------------------------
// game.002

struct CursorSpec {
    std::array<std::string, 25> frames{};
    int command = 0;  // 3 and more select interface command value - 2
    int animspeed = 5;
    int clickX = 0, clickY = 0;
    int itemX = 0, itemY = 0;
};

struct ItemFrame {
    std::string image1{};
    std::string image2{};  // a ";" in it is written as the character of code 175
};

struct ItemState {
    std::array<ItemFrame, 25> frames{};
    int animspeed = 5;
};

// An animation frame of an object definition or a character look.
struct Frame {
    std::string image1{};
    std::string image2{};
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // offsets of image1 and image2
    std::string skriptzeile{};           // a ";" in it is written as the character of code 175
};

struct AnimState {
    std::array<Frame, 30> frames{};
    int animspeed = 5;
};

struct ItemSpec {
    std::string name{};
    std::array<ItemState, 10> states{};
    std::vector<std::string> script{};  // game.003
    std::vector<std::string> sounds{};  // game.006
};

struct ObjectSpec {
    std::string name{};
    int width = 0;
    int height = 0;
    bool drawadd = false;
    std::array<AnimState, 10> states{};
};

struct CharAnimation {
    int width = 0;
    int height = 0;
    int middleX = 0;
    int middleY = 0;
    std::array<Frame, 30> frames{};
    int animspeed = 5;
};

// A character look ("//Character").
struct LookSpec {
    std::string name{};
    int textcolor = 16777215;
    int walkspeed = 4;
    bool dontzoom = false;
    bool useleft = false;
    bool memres = false;
    bool ghost = false;
    std::string walksound{};
    std::array<std::string, 20> extranames{};
    int defaultfont = 1;
    int charzoom = 100;
    std::array<CharAnimation, 36> animations{};  // 1 stand down, 2 up, 3 right, 4..6 walk, ...
};

// A character placed in the game ("//Rcharacter").
struct CharacterSpec {
    std::string name{};
    std::string look{};
    std::string room{};
    // As the editor writes them: the loader moves the character by the look's
    // foot point (middle) of the start direction's animation.
    int x = 0;
    int y = 0;
    int startdirection = 1;  // 1 down, 2 up, 3 right, 4 left
    bool moveable = true;
    std::vector<std::string> script{};
    std::vector<std::string> sounds{};
};

struct FxShape {
    bool active = false;
    bool useroompos = false;
    int style = 0;
    std::string roomname{};
    int middle = 15;
    int mirrorX = -20;
    int mirrorY = -20;
    int strength = 125;
    std::array<int, 8> ecken{};  // x1, y1 .. x4, y4; see defaultFxShape
};

// The shape k (1..3) of a new room.
FxShape defaultFxShape(int k);

struct WalkCell {
    bool blocked = false;
    bool hasScript = false;
};

// A room's walkmap: coarse 96 x 48 or fine 192 x 96 cells, 1-based (x, y).
// New maps are all free.
class Walkmap {
  public:
    Walkmap() : Walkmap(false) {}
    explicit Walkmap(bool fine);

    bool fine() const { return fine_; }
    int columns() const { return fine_ ? 192 : 96; }
    int rows() const { return fine_ ? 96 : 48; }
    WalkCell& at(int x, int y);
    const WalkCell& at(int x, int y) const;
    // Sets blocked on every cell of the rectangle (inclusive, clipped).
    void fill(int x1, int y1, int x2, int y2, bool blocked);
    void fillAll(bool blocked);
    // The text of the walkmap line: two characters per cell, column by column.
    std::string line() const;

  private:
    bool fine_{};
    std::vector<WalkCell> cells_{};
};

// The script of one walkmap cell. The header names column and row with two
// digits, or with three after "#"; Auto picks "#" for fine maps and numbers
// above 99.
struct CellScript {
    enum class Header { Auto, TwoDigit, ThreeDigit };
    int x = 1;
    int y = 1;
    std::vector<std::string> lines{};
    Header header = Header::Auto;
};

struct RoomObjectSpec {
    std::string name{};
    std::string object{};  // the object definition
    int x = 0;
    int y = 0;
    int state = 1;
    int viewstyle = 0;  // 0 back, 1 depth-sorted, 2 front
    int viewpoint = 0;
    std::optional<int> middleplus{};  // written as 2 x viewpoint when unset
    std::vector<std::string> script{};
    std::vector<std::string> sounds{};
};

struct RoomSpec {
    std::string name{};
    int width = 0;   // 0: the game's width
    int height = 0;  // 0: the game's height
    int scrollX = 0;
    int scrollY = 0;
    int deepline1 = 0;
    int deepline2 = 0;
    int zoomfactor = 3;
    std::string mainimage{};
    std::string paraimage{};
    std::array<int, 3> light = {255, 255, 255};  // red, green, blue
    std::array<FxShape, 3> fx = {defaultFxShape(1), defaultFxShape(2), defaultFxShape(3)};
    bool hasItemmap = false;
    std::array<int, 4> itemmap{};  // left, top, right, bottom
    std::string itemWidth{};       // empty fields as the editor leaves them
    std::string itemHeight{};
    std::string itemSpacing{};
    Walkmap walkmap{};  // the "doppelwalkmap" line follows walkmap.fine()
    std::optional<std::string> rawWalkmapLine{};
    std::vector<RoomObjectSpec> objects{};
    std::vector<CellScript> cellScripts{};  // also mark their cells hasScript
    std::vector<std::string> script{};
    std::vector<std::string> sounds{};
};

// ---------------------------------------------------------------------------
// game.003 .. game.006

struct NamedScript {
    std::string name{};
    std::vector<std::string> lines{};
    std::vector<std::string> sounds{};  // game.006
};

// The nine text lists of one language of game.004:
// speech, voicespeech, offspeech, voiceoffspeech, showinfo, textout,
// setstring, row, kommandos.
struct LanguageTexts {
    std::string name{};  // unused for the base language
    std::array<std::vector<std::string>, 9> lists{};
};

// ---------------------------------------------------------------------------
// Files of the folder `data`

struct FileOptions {
    // Names of files in `data` ("game.dat", "font.png", "fonts.dat", ...) or of
    // game.dat members ("game.003") that are not written.
    std::set<std::string> omit{};
    // Raw bytes that replace (or add) a file in `data` or a game.dat member
    // named "game.00N".
    std::map<std::string, std::string> replace{};
    // Files in `data` cut to this many bytes after they are written.
    std::map<std::string, std::size_t> truncate{};
    // Members added to an archive in `data` ("gfx.dat", ...).
    std::map<std::string, std::vector<ZipMember>> extraMembers{};
    // Lines appended to a game file ("game.002", ...); a file the description
    // does not have (game.004, game.005) is made of these lines alone.
    std::map<std::string, std::vector<std::string>> extraLines{};
    std::optional<std::vector<std::string>> nfoLines{};  // replaces game.nfo
    std::optional<Picture> loadingScreen{};              // writes loading.png
    std::optional<Picture> holePicture{};                // default: 512 x 512 black, clear disc
    // Ready-made files of `data` that replace the generated ones.
    std::optional<std::string> holePng{};        // hole.png
    std::optional<std::string> systemFontPng{};  // font.png
    std::optional<std::string> systemFontXml{};  // font.xml
    std::optional<ZipMember> loadingFile{};      // loading.bmp, .gif, .jpg or .png
};

// ---------------------------------------------------------------------------
// The whole game

struct GameSpec {
    // game.nfo
    std::string title = "Test Game";
    int width = 640;
    int height = 480;

    // game.001, in the file's order
    std::string version = "3.6";
    std::vector<FontSpec> fonts = {FontSpec{}};
    bool dialogueBackgroundOn = false;
    std::string dialogueBackground{};
    std::string startCutscene{};
    std::string mainScript{};
    std::string anyRoom{};
    int screenChange = 0;
    OptionFlags options{};
    int actionTextOffset = 20;
    bool menuRoomOn = false;
    std::string menuRoom{};
    int taskbarHeight = 60;
    std::string taskbarRoom{};
    int taskbarMode = 0;
    bool actionHide = false;  // "hide" in the action settings line
    int interfaceMode = 0;    // 1 intelligent, 2 donothing, other classic
    bool mouseWheel = false;
    int menuFadeMs = 0;
    int textSceneFadeMs = 0;
    int taskbarTransparency = 0;
    int menuFrameColour = 16777215;  // colours with red in the low byte
    int menuBoxColour = 0;
    int menuTextColour = 16777215;
    int offTextColour = 16777215;
    std::optional<int> infoTextColour = 16777215;  // nullopt: an empty field
    int choiceRowBackground = 4;
    int choiceFrameStyle = 1;
    int choiceFrameColour = 16777215;
    int choiceRowColour = 0;
    int choiceHighlightColour = 8421504;
    int choiceTextColour = 16777215;
    bool choicesAsItems = false;
    bool musicDucking = false;
    bool verbCoinOn = false;
    bool coinOnRightClick = false;
    std::string coinRoom{};
    int coinFadeMs = 200;
    int coinHotspotY = 0;
    int coinHotspotX = 0;
    std::array<DspPreset, 25> dspPresets{};
    std::string linkWord = "with";
    std::string giveWord = "to";
    std::string defaultActionWord = "Walk to";
    std::vector<BoolVar> booleans{};
    std::vector<InterfaceCommand> commands{};
    std::vector<MediaFile> images{};
    std::vector<MediaFile> sounds{};
    std::vector<MediaFile> music{};
    std::vector<MediaFile> movies{};

    // game.002
    std::array<CursorSpec, 10> cursors{};
    std::vector<ItemSpec> items{};
    std::vector<ObjectSpec> objects{};
    std::vector<LookSpec> looks{};
    std::vector<CharacterSpec> characters{};
    std::vector<RoomSpec> rooms{};

    // game.003 (with the element scripts above) and game.006
    std::vector<NamedScript> cutscenes{};

    // game.004: written when a base language is set
    std::optional<LanguageTexts> baseLanguage{};
    std::vector<LanguageTexts> languages{};

    // game.005: written when a password is set; the media archives are then
    // encrypted with `mediaPassword` when set, else with the password.
    std::string password{};
    std::array<int, 4> passwordDivisors = kPasswordDivisors;
    std::optional<std::string> game005Line{};  // replaces the encoded line
    std::optional<std::string> mediaPassword{};

    // Code page of every text file.
    std::string codepage{kDefaultCodepage};

    FileOptions files{};
};

// ---------------------------------------------------------------------------
// Shortcuts for tests

// An item whose state 1, frame 1 shows `image`.
ItemSpec makeItem(const std::string& name, const std::string& image);
// An object definition whose state 1, frame 1 shows `image` at (0, 0).
ObjectSpec makeObject(const std::string& name, const std::string& image, int width, int height);
// A look that stands, walks and talks in all directions with `image`
// (animations 1 to 12, frame 1), its foot point at the bottom centre.
LookSpec makeLook(const std::string& name, const std::string& image, int width, int height);
RoomSpec makeRoom(const std::string& name, const std::string& mainimage = {});

}  // namespace qm::authoring
