/*
 * Applies script updates from a text file to a running game and checks which script list they
 * replace. Line one of the file picks the target by a kind digit followed by a name or number, and
 * the lines after it become the new script. The update is logged and the file deleted, even when
 * the target doesn't exist. The last tests go through checkEngineFolderFiles, which finds the
 * update file or a stop file in the engine folder by itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/engine.h"
#include "game/live_update.h"
#include "script/brace_index.h"
#include "temp_dir.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

// Two digits, so that the object number has to be padded to three in line one, as in 6012, while
// the character's slot is written plainly, as in 712.
constexpr int kObject = 12;
constexpr int kChar = 12;

// An engine folder and a small world: two named scripts (the second is the main script), an
// item, a room with object 12 and one walkmap cell script, and character slot 12.
class GameLiveUpdate : public testing::Test {
  protected:
    void SetUp() override {
        engine->folders.exe = dir.path();
        engine->world.globals.EngineState = EngineState::ingame;
        World& w = engine->world;
        // The fields are the name, the script and the sound list, in that order.
        w.cutscenes[1] = {"intro", {"old()"}, {"snd"}};
        w.cutscenes[2] = {"main", {"if (a) {x()}"}, {}};
        w.globals.mainScriptIndex = 2;
        // The index is built from the old script so that a test can see its entries disappear
        // after an update.
        buildBraceIndex(engine->script.MainBraces, w.cutscenes[2].skript);
        w.items[3].name = "key";
        w.items[3].skript = {"old()"};
        Rroom& hall = w.rooms[2];
        hall.name = "hall";
        hall.skript = {"old()"};
        hall.objekt[kObject].instance = "door";
        hall.objekt[kObject].skript = {"old()"};
        hall.walkmap.setScript(4, 4, {"old()"});
        // Script and flag are set by separate calls, and both are needed for a cell that has a
        // script.
        hall.walkmap.setHasScript(4, 4, true);
        w.chars[kChar].instance = "bob";
        w.chars[kChar].charskript = {"old()"};
    }

    fs::path update() const { return dir / "updatescript.txt"; }
    // Writes the file as the editor does: 8-bit text with CR LF line ends.
    void write(const fs::path& file, const std::vector<std::string>& lines) const {
        // Binary mode keeps the CR LF as written. Text mode on Windows would turn each line end
        // into CR CR LF.
        std::ofstream out(file, std::ios::binary);
        for (const auto& line : lines)
            out << line << "\r\n";
    }
    // Can be const although it changes the engine, because only the pointer to the engine is const
    // here.
    void apply(const std::vector<std::string>& lines) const {
        write(update(), lines);
        applyScriptUpdate(*engine, update());
    }
    Rroom& hall() { return engine->world.rooms[2]; }
    // Every script of the fixture in one list, to see that nothing changed.
    std::vector<TStringList> allScripts() {
        const World& w = engine->world;
        const Walkmap& map = hall().walkmap;
        // The lists are copied, so a result taken before an update can be compared with one taken
        // after it.
        std::vector<TStringList> all = {
            w.cutscenes[1].skript, w.cutscenes[2].skript,         w.items[3].skript,
            hall().skript,         hall().objekt[kObject].skript, w.chars[kChar].charskript};
        // Takes in every cell that has a script, so a cell script created by mistake would make
        // the list longer.
        for (const auto& [key, lines] : map.scripts())
            all.push_back(lines);
        return all;
    }

    test::TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

// The target is a function rather than a reference because the engine doesn't exist yet when the
// cases are built.
struct UpdateCase {
    const char* line1;
    const char* console;
    TStringList& (*target)(Engine&);
};

class GameLiveUpdateKinds : public GameLiveUpdate,
                            public testing::WithParamInterface<UpdateCase> {};

TEST_P(GameLiveUpdateKinds, ReplacesTheTargetLogsAndDeletesTheFile) {
    const UpdateCase& c = GetParam();
    // The comment is cut out but the blank before it stays, which is why "say(hi) " is expected
    // with a trailing space.
    apply({c.line1, "say(hi) (* greeting *)", "walk()"});
    EXPECT_EQ(c.target(*engine), (TStringList{"say(hi) ", "walk()"}));
    ASSERT_FALSE(engine->console.lines().empty());
    EXPECT_EQ(engine->console.lines().back(), c.console);
    EXPECT_FALSE(fs::exists(update()));
}

// Kinds 0, 1 and 8 are followed by a name and 7 by a slot number. Kind 6 has three digits for the
// object and then the room, and kind 5 has two groups of three digits for the cell and then the
// room: 5004004hall is cell 4, 4 of hall. Names match in any case, while the log repeats them as
// they were sent.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GameLiveUpdateKinds,
    testing::Values(
        UpdateCase{"0Intro", "¦Script-Update received for Script : Intro.",
                   [](Engine& e) -> TStringList& { return e.world.cutscenes[1].skript; }},
        UpdateCase{"1KEY", "¦Script-Update received for Item : KEY.",
                   [](Engine& e) -> TStringList& { return e.world.items[3].skript; }},
        UpdateCase{"8hall", "¦Script-Update received for Room : hall.",
                   [](Engine& e) -> TStringList& { return e.world.rooms[2].skript; }},
        UpdateCase{"712", "¦Script-Update received for Character : 12.",
                   [](Engine& e) -> TStringList& { return e.world.chars[kChar].charskript; }},
        UpdateCase{
            "6012Hall", "¦Script-Update received for Roomobject.",
            [](Engine& e) -> TStringList& { return e.world.rooms[2].objekt[kObject].skript; }},
        UpdateCase{
            "5004004hall", "¦Script-Update received for Walkmapscript.",
            [](Engine& e) -> TStringList& { return *e.world.rooms[2].walkmap.script(4, 4); }}));

TEST_F(GameLiveUpdate, CellWithoutScriptGetsOneAndItsFlag) {
    // A cell without a script gives a null pointer, so this also proves that the update creates
    // the entry.
    ASSERT_EQ(hall().walkmap.script(10, 20), nullptr);
    apply({"5010020hall", "setnum(n;1)"});
    const TStringList* script = hall().walkmap.script(10, 20);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(*script, TStringList{"setnum(n;1)"});
    EXPECT_TRUE(hall().walkmap.hasScript(10, 20));
}

TEST_F(GameLiveUpdate, FileWithOnlyLineOneLeavesOneBlankLine) {
    apply({"8hall"});
    // A file without script lines does not empty the script: a single line of six blanks takes its
    // place.
    EXPECT_EQ(hall().skript, TStringList{std::string(6, ' ')});
}

TEST_F(GameLiveUpdate, TextIsReadInTheGameCodePage) {
    // The byte E4 is ä in that code page. The escape ends before the u because u is not a hex
    // digit.
    write(update(), {"0intro", "say(M\xE4use)"});  // windows-1252
    applyScriptUpdate(*engine, update());
    EXPECT_EQ(engine->world.cutscenes[1].skript, TStringList{"say(M\u00e4use)"});
}

TEST_F(GameLiveUpdate, MainScriptGetsANewBraceIndex) {
    apply({"0main", "x()", "  if (b) {y()}"});
    const BraceIndex& index = engine->script.MainBraces;
    EXPECT_EQ(findIndexedBrace(index, {1, 8}), nullptr);  // the old "{"
    // Positions are line and column, both counted from 1, and the target line of the file is left
    // out. In "  if (b) {y()}" the two leading blanks put the opening brace in column 10 and the
    // closing one in column 14.
    const BracePair* pair = findIndexedBrace(index, {2, 10});
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->close, (StreamPos{2, 14}));
}

TEST_F(GameLiveUpdate, MissingTargetChangesNothingButIsLogged) {
    struct Case {
        const char* line1;
        const char* console;
    };
    // Besides unknown names and unused slots, these hold numbers that must be turned down: object
    // 201, a first cell number of 193, a second of 97, the text x01, and lines that end before
    // their number is complete.
    const Case cases[] = {
        {"0nosuch", "¦Script-Update received for Script : nosuch."},
        {"1nosuch", "¦Script-Update received for Item : nosuch."},
        {"8nosuch", "¦Script-Update received for Room : nosuch."},
        {"713", "¦Script-Update received for Character : 13."},    // unused slot
        {"7301", "¦Script-Update received for Character : 301."},  // no such slot
        {"7", "¦Script-Update received for Character : ."},
        {"6013hall", "¦Script-Update received for Roomobject."},  // unused object
        {"6201hall", "¦Script-Update received for Roomobject."},
        {"6012cellar", "¦Script-Update received for Roomobject."},
        {"60", "¦Script-Update received for Roomobject."},
        {"5193001hall", "¦Script-Update received for Walkmapscript."},
        {"5001097hall", "¦Script-Update received for Walkmapscript."},
        {"5x01001hall", "¦Script-Update received for Walkmapscript."},
    };
    // Taken once before the loop, since no case may change any script.
    const auto before = allScripts();
    for (const Case& c : cases) {
        apply({c.line1, "new()"});
        EXPECT_EQ(allScripts(), before) << c.line1;
        ASSERT_FALSE(engine->console.lines().empty());
        EXPECT_EQ(engine->console.lines().back(), c.console) << c.line1;
        EXPECT_FALSE(fs::exists(update())) << c.line1;
    }
}

TEST_F(GameLiveUpdate, UnknownKindOrEmptyFileIsConsumedSilently) {
    const auto before = allScripts();
    // An unknown kind digit, an empty first line and a file with no lines. None of them is logged,
    // but each file must still go, or it would be found again at the next check.
    for (const std::vector<std::string>& file :
         {std::vector<std::string>{"9intro", "new()"}, {"", "new()"}, {}}) {
        apply(file);
        EXPECT_EQ(allScripts(), before);
        EXPECT_TRUE(engine->console.lines().empty());
        EXPECT_FALSE(fs::exists(update()));
    }
}

TEST_F(GameLiveUpdate, EngineFolderCheckAppliesTheUpdateFile) {
    // The file must have this name and lie in the engine folder, because the check is given no
    // path.
    write(update(), {"1key", "new()"});
    checkEngineFolderFiles(*engine);
    EXPECT_EQ(engine->world.items[3].skript, TStringList{"new()"});
    EXPECT_FALSE(fs::exists(update()));
    EXPECT_FALSE(engine->tick.closeRequested);
}

TEST_F(GameLiveUpdate, StopFileIsDeletedAndClosesTheGame) {
    // The file is empty: its presence alone asks for the close.
    write(dir / "twowhales", {});
    checkEngineFolderFiles(*engine);
    EXPECT_FALSE(fs::exists(dir / "twowhales"));
    EXPECT_TRUE(engine->tick.closeRequested);
    // The request is granted because SetUp put the engine in game.
    EXPECT_EQ(engine->world.globals.EngineState, EngineState::closing);
}

TEST_F(GameLiveUpdate, NothingPendingChangesNothing) {
    // With neither file in the folder, the check must leave scripts, state and close request
    // alone.
    const auto before = allScripts();
    checkEngineFolderFiles(*engine);
    EXPECT_EQ(allScripts(), before);
    EXPECT_FALSE(engine->tick.closeRequested);
    EXPECT_EQ(engine->world.globals.EngineState, EngineState::ingame);
}

}  // namespace
}  // namespace qm
