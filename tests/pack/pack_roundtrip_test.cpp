// The example project packed and loaded by the engine's loader: the world tables hold what the
// project's files say.

#include <gtest/gtest.h>

#include <filesystem>

#include "authoring/pack.h"
#include "game/engine.h"
#include "game/loading/font_loader.h"
#include "game/loading/loader.h"
#include "pack_support.h"
#include "temp_dir.h"
#include "world/lookups.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Follows the path a shipped game takes: pack the sources into a fresh folder, point a new engine
// at the result, load, then compare tables with the project's files. The expected values are
// copied from docs/example-project, so a change to that project needs a matching change here.
// ASSERT guards results that later lines index or dereference; EXPECT lets the remaining checks
// run.
TEST(PackRoundTrip, TheExampleProjectLoadsWithTheProjectsValues) {
    test::TempDir dir;
    const fs::path out = dir / "game";
    authoring::packProject(pack::exampleProject(), out);

    Engine engine;
    // Needs the packed folder, since it reads data/game.nfo and throws without it, and has to run
    // before loading because the loader gets its folders from the engine.
    pack::pointEngineAt(engine, out, dir / "work");
    const LoadOutcome outcome = loadGameFiles(engine);
    ASSERT_EQ(outcome.result, LoadResult::Loaded) << outcome.error;
    const World& w = engine.world;

    // game.toml
    EXPECT_EQ(w.globals.startCutscene, "intro");
    EXPECT_EQ(w.settings.taskbarRoom, "inventory");
    EXPECT_EQ(w.settings.defaultActionWord, "Walk to");
    EXPECT_TRUE(engine.archive.hasPassword()) << "the project sets a password";
    EXPECT_TRUE(fs::exists(out / "data" / "dejavu-fonts-licence.txt")) << "[notices]";
    ASSERT_GT(w.gamebools.get(1).name.size(), 0u);
    EXPECT_EQ(w.gamebools.get(1).name, "door_open");
    EXPECT_FALSE(w.gamebools.get(1).checked);
    EXPECT_EQ(w.actionCommands[2].name, "look");
    EXPECT_EQ(w.langs[1].name, "deutsch");
    EXPECT_EQ(w.langs[1].kommandos,
              (TStringList{"Gehe zu", "Schau an", "Nimm", "Benutze", "mit", "an"}));
    // Language 0 carries the project's own command words, so its first entry equals the default
    // action word checked above.
    EXPECT_EQ(w.langs[0].kommandos.front(), "Walk to");

    // rooms/hall.toml with its walkmap mask and objects
    const int hallIndex = findRoom(w, "hall");
    // The index has to be above 0 before it is used to fetch the room.
    ASSERT_GT(hallIndex, 0);
    const Rroom& hall = w.rooms.get(hallIndex);
    EXPECT_EQ(hall.width, 960);
    EXPECT_EQ(hall.height, 480);
    EXPECT_EQ(hall.mainimage, "hall");
    EXPECT_EQ(hall.paraimage, "sky");
    EXPECT_EQ(hall.deepline1, 15);
    EXPECT_EQ(hall.deepline2, 22);
    EXPECT_FALSE(hall.doppelwalkmap);
    // Cells of 20 pixels sampled at their centres: the floor (y 340..469, x 20..939) is free
    // except for the crate (x 420..539, y 380..429); the wall above and the margins are blocked.
    EXPECT_FALSE(hall.walkmap.blocked(5, 20)) << "floor";
    // Cell numbers start at 1, so cell (24, 21) has its centre at x = 23 * 20 + 10 = 470 and y =
    // 20 * 20 + 10 = 410, inside the crate.
    EXPECT_TRUE(hall.walkmap.blocked(24, 21)) << "crate";
    // Two rows further down the centre is at y = 22 * 20 + 10 = 450, past the crate's last row 429
    // but still above the floor's last row 469.
    EXPECT_FALSE(hall.walkmap.blocked(24, 23)) << "floor below the crate";
    EXPECT_TRUE(hall.walkmap.blocked(5, 10)) << "wall";
    EXPECT_TRUE(hall.walkmap.blocked(1, 20)) << "left margin";
    // A 960 pixel wide room has 960 / 20 = 48 columns, so column 60 lies outside the mask and has
    // to count as blocked.
    EXPECT_TRUE(hall.walkmap.blocked(60, 20)) << "beyond the mask";
    ASSERT_EQ(hall.maxobj, 2);
    const Rroomobj& door = hall.objekt.get(findRoomObject(hall, "door"));
    EXPECT_EQ(door.source, "door");
    EXPECT_EQ(door.sollpos.x, 760);
    EXPECT_EQ(door.sollpos.y, 160);
    EXPECT_EQ(door.exlist, (TStringList{"creak"}));
    ASSERT_FALSE(door.skript.empty()) << "rooms/hall.door.script";
    EXPECT_EQ(door.skript.front(), "on (mouse) { showinfo (door; true) }");
    const Rroomobj& key = hall.objekt.get(findRoomObject(hall, "key"));
    EXPECT_EQ(key.viewstyle, 1) << "layer = \"sorted\"";
    EXPECT_EQ(key.viewpoint, 20);
    EXPECT_EQ(hall.skript.size(), 2u);

    const Rroom& inventory = w.rooms.get(findRoom(w, "inventory"));
    EXPECT_TRUE(inventory.has_itemmap);
    EXPECT_EQ(inventory.itemmap.left, 10);
    EXPECT_EQ(inventory.itemmap.bottom, 54);
    EXPECT_EQ(inventory.itemspacing, 8);

    // objects/door.toml: two states
    const Robj& doorDef = w.objs.get(findObjectDef(w, "door"));
    EXPECT_EQ(doorDef.width, 80);
    EXPECT_EQ(doorDef.height, 180);
    // The first index picks the state and the second the frame within it.
    EXPECT_EQ(doorDef.frame(1, 1).image1, "door-closed");
    EXPECT_EQ(doorDef.frame(2, 1).image1, "door-open");

    // characters/hero.toml gives the foot point; the loader ends at the same point.
    const Rroomchar& hero = w.chars.get(findCharacter(w, "hero"));
    EXPECT_EQ(hero.source, "hero");
    EXPECT_EQ(hero.iswhere, "hall");
    // The position is floating point, so the comparison accepts the tiny rounding differences of a
    // calculated value.
    EXPECT_DOUBLE_EQ(hero.position.x, 320.0);
    EXPECT_DOUBLE_EQ(hero.position.y, 420.0);
    EXPECT_EQ(hero.charskript, (TStringList{"on (look) { speech (hero; That is me.) }"}));
    const Rcharacter& look = w.looks.get(findLook(w, "hero"));
    EXPECT_EQ(look.animspeed[4], 6) << "walk_down";
    // Animation 4 is walk_down, as in the speed check above; this is its second frame.
    EXPECT_EQ(look.frame(4, 2).y1, -2);
    // Red 0xFF stays in bits 0 to 7, green 0xFF goes to bits 8 to 15 and blue 0x80 to bits 16 to
    // 23, which gives 0x80FFFF.
    EXPECT_EQ(static_cast<int>(look.textcolor), 0x80FFFF) << "#ffff80 with red in the low byte";

    ASSERT_GT(findItem(w, "key"), 0);
    EXPECT_EQ(w.items.get(findItem(w, "key")).skript.size(), 2u);
    const Rcutscene& intro = w.cutscenes.get(findCutscene(w, "intro"));
    EXPECT_EQ(intro.skript.front(), "setfocus (hero)");

    // Both fonts load: the rendered DejaVu Sans and the built-in pixel font.
    ASSERT_EQ(loadGameFonts(engine), "");
    EXPECT_EQ(w.fonts.get(1).bmpcount, 1);
    // Widths are stored from character 31 on, so 'M' (77) is entry 46 and 'i' (105) entry 74. In a
    // proportional font the first has to be the wider one, which shows that real glyph widths were
    // loaded.
    EXPECT_GT(w.fonts.get(1).charwidths['M' - 31], w.fonts.get(1).charwidths['i' - 31]);
}

}  // namespace
}  // namespace qm
