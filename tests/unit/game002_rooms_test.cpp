// game.002: rooms with their light, FX shapes, item map, walkmap and room objects.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game002.h"
#include "game_fixture.h"

namespace qm {
namespace {

using fixture::GameSpec;
using fixture::RoomSpec;

// Holds what one read fills in. The unnamed namespace keeps this type and the helpers private to
// the file, so another test file can use the same names.
struct Loaded {
    World world;
    LoadCounts counts;
};

// The game width is needed in two places, the world and the options, and one parameter sets both
// so that they cannot differ.
std::unique_ptr<Loaded> readLines(std::vector<std::string> lines, int gameWidth = 640,
                                  bool widescreen = false) {
    auto out = std::make_unique<Loaded>();
    out->world.globals.GameWidth = gameWidth;
    out->world.globals.GameHeight = 480;
    Game002Options options;
    options.gameWidth = gameWidth;
    options.widescreen = widescreen;
    GameFileReader reader("game.002", std::move(lines));
    readGame002(reader, out->world, out->counts, options);
    return out;
}

// Passes on the width of the spec, so the reader works with the same game width as the
// description.
std::unique_ptr<Loaded> readSpec(const GameSpec& gameSpec, bool widescreen = false) {
    return readLines(fixture::game002Lines(gameSpec), gameSpec.width, widescreen);
}

TEST(Game002Rooms, RoomFields) {
    GameSpec gameSpec;
    RoomSpec room = fixture::makeRoom("Great Hall", "HallBG");
    room.width = 1280;
    room.height = 400;
    room.scrollX = 320;
    room.scrollY = 16;
    room.deepline1 = 200;
    room.deepline2 = 380;
    room.zoomfactor = 4;
    room.paraimage = "Clouds";
    room.light = {10, 20, 30};  // red, green, blue
    // The spec counts shapes from 0 and the world from 1, so this is fxshape[2]. Shape 3 is left
    // alone, and the checks on `untouched` show the values a room gets for it.
    room.fx[1] = {.active = true,
                  .useroompos = true,
                  .style = 2,
                  .roomname = "Mirror Room",
                  .middle = 40,
                  .mirrorX = 5,
                  .mirrorY = -6,
                  .strength = 0,
                  .ecken = {1, 2, 3, 4, 5, 6, 7, 8}};
    room.hasItemmap = true;
    room.itemmap = {10, 20, 300, 400};
    // Given as text to fix the decimal sign: the width has a comma and the height a point, and
    // both must be accepted.
    room.itemWidth = "1,5";
    room.itemHeight = "2.25";
    room.itemSpacing = "12";
    gameSpec.rooms = {fixture::makeRoom("Other"), room};

    auto r = readSpec(gameSpec);
    ASSERT_EQ(r->counts.rooms, 2);
    const Rroom& h = r->world.rooms.get(2);
    // The name of the room is lower-cased, but the image names and the roomname of the shape keep
    // their case.
    EXPECT_EQ(h.name, "great hall");
    EXPECT_EQ(h.width, 1280);
    EXPECT_EQ(h.height, 400);
    EXPECT_EQ(h.position, (TPoint{320, 16}));
    EXPECT_EQ(h.sollpos, h.position);
    EXPECT_EQ(h.deepline1, 200);
    EXPECT_EQ(h.deepline2, 380);
    EXPECT_EQ(h.zoomfactor, 4);
    EXPECT_EQ(h.mainimage, "HallBG");
    EXPECT_EQ(h.paraimage, "Clouds");
    EXPECT_FALSE(h.doppelwalkmap);
    // The light is stored twice, and both copies must hold red, green and blue in this order.
    for (const auto* light : {&h.light, &h.lightist}) {
        EXPECT_EQ((*light)[1], 10);
        EXPECT_EQ((*light)[2], 20);
        EXPECT_EQ((*light)[3], 30);
    }
    const Rfxshape& fx = h.fxshape[2];
    EXPECT_TRUE(fx.active);
    EXPECT_TRUE(fx.useroompos);
    EXPECT_EQ(fx.style, 2);
    EXPECT_EQ(fx.roomname, "Mirror Room");
    EXPECT_EQ(fx.middle, 40);
    EXPECT_EQ(fx.mirrorview, (TPoint{5, -6}));
    EXPECT_EQ(fx.strength, 1u) << "a strength of 0 is stored as 1";
    // The eight numbers are four points, x before y: 1 and 2 make the first, 7 and 8 the fourth.
    EXPECT_EQ(fx.ecken[1], (TPoint{1, 2}));
    EXPECT_EQ(fx.ecken[4], (TPoint{7, 8}));
    EXPECT_EQ(fx.ziehmitte, (TPoint{0, 0}));
    const Rfxshape& untouched = h.fxshape[3];
    EXPECT_FALSE(untouched.active);
    EXPECT_EQ(untouched.strength, 125u);
    EXPECT_EQ(untouched.ecken[2], (TPoint{415, 100}));
    EXPECT_TRUE(h.has_itemmap);
    EXPECT_EQ(h.itemmap, (TRect{10, 20, 300, 400}));
    EXPECT_DOUBLE_EQ(h.itemwidth, 1.5) << "a decimal comma";
    EXPECT_DOUBLE_EQ(h.itemheight, 2.25);
    EXPECT_EQ(h.itemspacing, 12);
    EXPECT_EQ(h.maxobj, 0);
}

TEST(Game002Rooms, EmptyItemMapFieldsAndCentring) {
    struct Case {
        int gameWidth;
        bool widescreen;
        int roomWidth;
        int wx;
        int spacing;
    };
    // In widescreen mode wx centres a room narrower than the game: (640 - 400) / 2 = 120, and (320
    // - 101) / 2 = 109.5 is cut to 109. A room as wide as the game or wider gets 0, not a negative
    // offset. The empty spacing becomes 10 at width 640 and 5 at width 320.
    const Case cases[] = {
        {640, true, 400, 120, 10}, {640, false, 400, 0, 10}, {640, true, 640, 0, 10},
        {640, true, 1000, 0, 10},  {320, true, 101, 109, 5}, {320, false, 320, 0, 5},
    };
    for (const Case& c : cases) {
        GameSpec gameSpec;
        gameSpec.width = c.gameWidth;
        gameSpec.rooms = {fixture::makeRoom("Room")};
        gameSpec.rooms[0].width = c.roomWidth;
        auto r = readSpec(gameSpec, c.widescreen);
        const Rroom& room = r->world.rooms.get(1);
        const std::string what = std::to_string(c.gameWidth) + (c.widescreen ? " wide " : " ") +
                                 std::to_string(c.roomWidth);
        EXPECT_EQ(room.wx, c.wx) << what;
        EXPECT_EQ(room.itemspacing, c.spacing) << what;
        EXPECT_DOUBLE_EQ(room.itemwidth, 1.0) << what;
        EXPECT_DOUBLE_EQ(room.itemheight, 1.0) << what;
    }
}

// A walkmap line of `length` characters, all "0" but for a "1" at 0-based position `one`.
std::string walkmapLine(size_t length, size_t one) {
    // `one` must be less than `length`.
    std::string line(length, '0');
    line[one] = '1';
    return line;
}

TEST(Game002Walkmaps, LengthDecidesBetweenCoarseAndFine) {
    // Character 97 is the first of the second column's pairs in a coarse map (48 rows) and
    // of row 49 of the first column in a fine map (96 rows).
    GameSpec gameSpec;
    gameSpec.rooms = {fixture::makeRoom("Coarse"), fixture::makeRoom("Fine")};
    // Both lines have their "1" in the same place and differ by one character in length: 15000
    // still means coarse, 15001 fine. A cell takes two characters, so position 96 starts cell 49.
    // With 48 rows that is column 2, row 1; with 96 rows it is column 1, row 49.
    gameSpec.rooms[0].rawWalkmapLine = walkmapLine(15000, 96);
    gameSpec.rooms[1].rawWalkmapLine = walkmapLine(15001, 96);

    auto r = readSpec(gameSpec);
    // A coarse map needs 96 * 48 * 2 = 9216 characters. The rest of the 15000 must not spill into
    // the cells outside it, which the last three checks look at.
    const Walkmap& coarse = r->world.rooms.get(1).walkmap;
    EXPECT_TRUE(coarse.blocked(2, 1));
    EXPECT_FALSE(coarse.blocked(1, 1));
    EXPECT_FALSE(coarse.blocked(1, 48));
    EXPECT_FALSE(coarse.blocked(96, 48));
    EXPECT_TRUE(coarse.blocked(1, 49)) << "rows 49..96 stay blocked";
    EXPECT_TRUE(coarse.blocked(97, 1)) << "columns 97..192 stay blocked";
    EXPECT_TRUE(coarse.blocked(192, 96));

    // 15001 characters hold 7500 whole cells, a little over 78 columns of 96 rows, so nothing in
    // the line describes cell (192, 96). Unlike the cells outside a coarse map, it is free.
    const Walkmap& fine = r->world.rooms.get(2).walkmap;
    EXPECT_TRUE(fine.blocked(1, 49));
    EXPECT_FALSE(fine.blocked(2, 1));
    EXPECT_FALSE(fine.blocked(1, 96));
    EXPECT_FALSE(fine.blocked(192, 96)) << "characters past the end of the line read as free";
}

TEST(Game002Walkmaps, CellsColumnByColumnWithScriptFlags) {
    GameSpec gameSpec;
    RoomSpec coarse = fixture::makeRoom("Coarse");
    // Fills from (3, 1) to (3, 48). If the line were read row by row, these cells would not come
    // out as one column.
    coarse.walkmap.fill(3, 1, 3, 48, true);  // column 3
    coarse.walkmap.at(96, 48).blocked = true;
    coarse.cellScripts = {{.x = 5, .y = 7, .lines = {"on (enter) { }"}}};
    RoomSpec fine = fixture::makeRoom("Fine");
    fine.walkmap = fixture::Walkmap(true);
    fine.walkmap.fill(1, 90, 192, 90, true);  // row 90
    // A cell script without lines still sets the flag of its cell.
    fine.cellScripts = {{.x = 150, .y = 80, .lines = {}}};
    gameSpec.rooms = {coarse, fine};

    auto r = readSpec(gameSpec);
    const Rroom& c = r->world.rooms.get(1);
    EXPECT_FALSE(c.doppelwalkmap);
    for (int y = 1; y <= 48; ++y)
        EXPECT_TRUE(c.walkmap.blocked(3, y)) << y;
    // This is a blocked cell with x and y swapped, and (7, 5) below is the same for the script
    // flag; both catch mixed-up axes.
    EXPECT_FALSE(c.walkmap.blocked(1, 3));
    EXPECT_FALSE(c.walkmap.blocked(4, 3));
    EXPECT_TRUE(c.walkmap.blocked(96, 48));
    EXPECT_TRUE(c.walkmap.hasScript(5, 7));
    EXPECT_FALSE(c.walkmap.hasScript(7, 5));
    EXPECT_EQ(c.walkmap.script(5, 7), nullptr) << "scripts come from game.003";

    const Rroom& f = r->world.rooms.get(2);
    EXPECT_TRUE(f.doppelwalkmap);
    // The row crosses all 192 columns, so a wrong column length would shift some of its cells.
    for (int x = 1; x <= 192; ++x)
        EXPECT_TRUE(f.walkmap.blocked(x, 90)) << x;
    EXPECT_FALSE(f.walkmap.blocked(90, 1));
    EXPECT_FALSE(f.walkmap.blocked(192, 96));
    EXPECT_TRUE(f.walkmap.hasScript(150, 80));
    EXPECT_FALSE(f.walkmap.hasScript(80, 150));
}

TEST(Game002RoomObjects, ObjectsAndTheirDefinitions) {
    GameSpec gameSpec;
    // "Door" and "door" are the same name once lower-cased, and the search must stop at the first,
    // number 2.
    gameSpec.objects = {fixture::makeObject("Lamp", "lamp", 10, 10),
                        fixture::makeObject("Door", "door", 10, 10),
                        fixture::makeObject("door", "door2", 10, 10)};
    RoomSpec hall = fixture::makeRoom("Hall");
    hall.objects = {
        {.name = "Front Door",
         .object = "DOOR",
         .x = 120,
         .y = -30,
         .state = 3,
         .viewstyle = 1,
         .viewpoint = 15},
        {.name = "Glow", .object = "Lamp", .viewpoint = 4, .middleplus = -9},
        {.name = "Thing", .object = "nothing"},
    };
    // Stands between two rooms with objects, so an object count carried over from Hall would show
    // here.
    RoomSpec empty = fixture::makeRoom("Empty");
    RoomSpec yard = fixture::makeRoom("Yard");
    yard.objects = {{.name = "Well", .object = "lamp"}};
    gameSpec.rooms = {hall, empty, yard};

    auto r = readSpec(gameSpec);
    ASSERT_EQ(r->counts.rooms, 3);
    const Rroom& h = r->world.rooms.get(1);
    ASSERT_EQ(h.maxobj, 3);
    const Rroomobj& door = h.objekt.get(1);
    EXPECT_EQ(door.instance, "front door");
    EXPECT_EQ(door.source, "door");
    EXPECT_EQ(door.sourcenum, 2) << "the first definition of that name";
    EXPECT_EQ(door.position, (TPoint2{120, -30}));
    EXPECT_EQ(door.sollpos, (TPoint{120, -30}));
    EXPECT_EQ(door.zustand, 3);
    EXPECT_TRUE(door.doscriptline);
    EXPECT_EQ(door.viewstyle, 1);
    EXPECT_EQ(door.viewpoint, 15);
    // No middleplus is given for this object, so it is twice the viewpoint: 2 * 15 = 30. The next
    // object gives -9, and a given value wins even when it is negative.
    EXPECT_EQ(door.middleplus, 30);
    EXPECT_EQ(door.inst_zustand, -1);
    EXPECT_EQ(door.zustand_speicher[1], 255);
    EXPECT_EQ(door.ani_step[10], 1);
    EXPECT_EQ(door.lightist[2], 255);
    EXPECT_EQ(door.alphasoll, 255);
    EXPECT_EQ(h.objekt.get(2).sourcenum, 1);
    EXPECT_EQ(h.objekt.get(2).middleplus, -9);
    // An unknown definition is no error: the object stays in the room and is counted, with
    // sourcenum -1.
    EXPECT_EQ(h.objekt.get(3).sourcenum, -1);

    const Rroom& e = r->world.rooms.get(2);
    EXPECT_EQ(e.name, "empty") << "a room without objects ends at the next header";
    EXPECT_EQ(e.maxobj, 0);
    const Rroom& y = r->world.rooms.get(3);
    EXPECT_EQ(y.name, "yard");
    ASSERT_EQ(y.maxobj, 1);
    EXPECT_EQ(y.objekt.get(1).instance, "well") << "numbered from 1 in each room";
}

TEST(Game002RoomObjects, EmptyMiddleplusLineKeepsTwiceTheViewpoint) {
    GameSpec gameSpec;
    gameSpec.rooms = {fixture::makeRoom("Hall")};
    gameSpec.rooms[0].objects = {
        {.name = "Vase", .object = "vase", .viewpoint = 7, .middleplus = 1}};
    std::vector<std::string> lines = fixture::game002Lines(gameSpec);
    // The middleplus of the last object is the second line from the end. This check stops the test
    // if the layout changes, before some other line is emptied.
    ASSERT_EQ(lines[lines.size() - 2], "1");
    lines[lines.size() - 2] = "";
    auto r = readLines(lines);
    // An empty line does not mean 0: the value worked out from the viewpoint stays, 2 * 7 = 14.
    EXPECT_EQ(r->world.rooms.get(1).objekt.get(1).middleplus, 14);
}

TEST(Game002RoomObjects, ObjectsBeyondTheRoomLimitAreSkipped) {
    GameSpec gameSpec;
    RoomSpec crowded = fixture::makeRoom("Crowded");
    // 202 objects for 200 places, with x equal to the number. If a later object replaced the last
    // one, its name and its x would both show it. The room that follows shows that the extra
    // objects were read past completely.
    for (int i = 1; i <= kMaxRoomObjects + 2; ++i) {
        crowded.objects.push_back({.name = "obj" + std::to_string(i), .object = "thing", .x = i});
    }
    gameSpec.rooms = {crowded, fixture::makeRoom("Next")};

    auto r = readSpec(gameSpec);
    const Rroom& room = r->world.rooms.get(1);
    EXPECT_EQ(room.maxobj, kMaxRoomObjects);
    EXPECT_EQ(room.objekt.get(kMaxRoomObjects).instance, "obj200");
    EXPECT_EQ(room.objekt.get(kMaxRoomObjects).position.x, 200.0f);
    EXPECT_EQ(r->world.rooms.get(2).name, "next");
    EXPECT_EQ(r->counts.rooms, 2);
}

}  // namespace
}  // namespace qm
