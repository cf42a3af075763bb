// game.002: cursors, items, object definitions, looks and characters, read from the text the
// fixture writes for a game description.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game002.h"
#include "game_fixture.h"

namespace qm {
namespace {

using fixture::GameSpec;

// Holds what one read leaves behind. A test can also fill one in first and pass it to readLines,
// to set a starting state or to see which values the read leaves alone.
struct Loaded {
    World world;
    LoadCounts counts;
};

// Runs the whole game.002 reader over `lines`. The game size is set before the read, because the
// walk cells of characters are worked out from it on the way. Without `into` the read starts from
// a fresh world; otherwise the one passed in is filled and handed back.
std::unique_ptr<Loaded> readLines(std::vector<std::string> lines, Game002Options options = {},
                                  std::unique_ptr<Loaded> into = nullptr) {
    auto out = into ? std::move(into) : std::make_unique<Loaded>();
    out->world.globals.GameWidth = 640;
    out->world.globals.GameHeight = 480;  // coarse cells of 20 pixels, fine cells of 10
    // A gameWidth of 0 counts as not set and takes the width of the world, so a test names just
    // the options it is about.
    if (options.gameWidth == 0) options.gameWidth = 640;
    GameFileReader reader("game.002", std::move(lines));
    readGame002(reader, out->world, out->counts, options);
    return out;
}

// The fixture writes in the code page of the spec and the reader decodes with that of the options,
// so a test that changes one has to change the other. The game size stays 640 by 480 whatever the
// spec says.
std::unique_ptr<Loaded> readSpec(const GameSpec& gameSpec, Game002Options options = {}) {
    return readLines(fixture::game002Lines(gameSpec), options);
}

TEST(Game002Cursors, FramesValuesAndCounts) {
    GameSpec gameSpec;
    // The spec counts cursors and frames from 0, the world from 1: cursors[0].frames[3] becomes
    // frame[1][4].
    gameSpec.cursors[0].frames[0] = "Walk";
    gameSpec.cursors[0].frames[3] = "Walk4";
    gameSpec.cursors[0].command = 0;
    gameSpec.cursors[0].animspeed = 3;
    gameSpec.cursors[2].frames[24] = "last";
    gameSpec.cursors[2].command = 5;
    gameSpec.cursors[2].clickX = 7;
    gameSpec.cursors[2].clickY = -2;
    gameSpec.cursors[2].itemX = 11;
    gameSpec.cursors[2].itemY = 12;

    auto r = readSpec(gameSpec);
    const Rmouse& m = r->world.mouse;
    EXPECT_EQ(m.frame[1][1], "Walk") << "cursor frames are stored as written";
    EXPECT_EQ(m.frame[1][4], "Walk4");
    // The count is the position of the last frame with an image, not the number of images: with
    // frames 1 and 4 set it is 4, and the two empty ones between are included.
    EXPECT_EQ(m.ani_count[1], 4);
    EXPECT_EQ(m.animspeed[1], 3);
    EXPECT_EQ(m.ani_count[3], 25);
    EXPECT_EQ(m.commands[3], 5);
    EXPECT_EQ(m.clickpoint[3], (TPoint{7, -2}));
    EXPECT_EQ(m.itempoint[3], (TPoint{11, 12}));
    EXPECT_EQ(m.ani_count[2], 0) << "a cursor without frames";
    // Step and position start at 1 even for a cursor without frames, whose count is 0.
    for (int c = 1; c <= kMaxCursors; ++c) {
        EXPECT_EQ(m.ani_step[c], 1);
        EXPECT_EQ(m.ani_pos[c], 1);
    }
    EXPECT_EQ(m.currentbefehl, 1);
    EXPECT_EQ(r->counts.items + r->counts.objects + r->counts.rooms, 0);
}

TEST(Game002Cursors, rightClickMode) {
    struct Case {
        const char* what;
        int cursor;  // 1-based cursor given an image, 0 for none
        int frame;   // 1-based frame of that cursor
        bool coinOn, coinOnRightClick, donothing;
        int expected;
    };
    // The result is 1 when one of the cursors 2 to 9 has an image in its first frame, and 2
    // otherwise. Two things give 2 in spite of such a cursor: both coin options set together, or
    // the donothing mode.
    const Case cases[] = {
        {"no cursor besides the walk cursor", 1, 1, false, false, false, 2},
        {"a verb cursor cycles", 5, 1, false, false, false, 1},
        {"cursor 2 counts", 2, 1, false, false, false, 1},
        {"cursor 9 counts", 9, 1, false, false, false, 1},
        {"cursor 10 does not count", 10, 1, false, false, false, 2},
        {"only a later frame does not count", 5, 2, false, false, false, 2},
        {"coin on, not on right click", 5, 1, true, false, false, 1},
        {"right click set but the coin off", 5, 1, false, true, false, 1},
        {"the coin takes the right click", 5, 1, true, true, false, 2},
        {"interface mode donothing", 5, 1, false, false, true, 2},
    };
    for (const Case& c : cases) {
        GameSpec gameSpec;
        if (c.cursor > 0) gameSpec.cursors[c.cursor - 1].frames[c.frame - 1] = "img";
        auto loaded = std::make_unique<Loaded>();
        // donothing belongs to the world and not to the options. The read uses it to work out
        // rightclick, so it has to be set before.
        loaded->world.mouse.donothing = c.donothing;
        Game002Options options;
        options.verbCoinOn = c.coinOn;
        options.coinOnRightClick = c.coinOnRightClick;
        auto r = readLines(fixture::game002Lines(gameSpec), options, std::move(loaded));
        EXPECT_EQ(r->world.mouse.rightclick, c.expected) << c.what;
    }
}

TEST(Game002Items, FramesSpeedsAndCounts) {
    GameSpec gameSpec;
    fixture::ItemSpec item;
    item.name = "Golden Key";
    // The second name contains the field separator. A plain ';' in the line would end the field
    // after "glow", so it is written as another character and turned back once the fields are
    // split.
    item.states[0].frames[0] = {"key_a", "glow;red;x"};
    item.states[0].frames[2] = {"key_c", ""};
    item.states[0].animspeed = 7;
    item.states[1].frames[24] = {"late", ""};
    // state 3 stays empty: all 25 lines are ";"
    item.states[3].frames[4] = {"", "only2"};
    gameSpec.items = {fixture::makeItem("Stone", "stone"), item};

    auto r = readSpec(gameSpec);
    ASSERT_EQ(r->counts.items, 2);
    const RItem& key = r->world.items.get(2);
    EXPECT_EQ(key.name, "golden key");
    EXPECT_EQ(key.frame(1, 1).image1, "key_a");
    EXPECT_EQ(key.frame(1, 1).image2, "glow;red;x") << "code 175 stands for ';'";
    EXPECT_EQ(key.frame(1, 3).image1, "key_c");
    EXPECT_TRUE(key.frame(1, 2).empty());
    EXPECT_EQ(key.animspeed[1], 7);
    EXPECT_EQ(key.animspeed[2], 5);
    // Frame 2 is empty, but the count runs to the last frame in use, which is frame 3.
    EXPECT_EQ(key.ani_count[1], 3);
    EXPECT_EQ(key.ani_count[2], 25);
    EXPECT_EQ(key.ani_count[3], 0) << "a state of ';' lines has no frames";
    // The line ";only2" has no empty first field: its only field is image1.
    EXPECT_EQ(key.frame(4, 5).image1, "only2");
    EXPECT_EQ(key.frame(4, 5).image2, "");
    // The text ended up in image1, yet the frame is in use all the same, so the state counts up to
    // frame 5.
    EXPECT_EQ(key.ani_count[4], 5);

    EXPECT_EQ(key.zustand, 1);
    EXPECT_TRUE(key.doscriptline);
    for (int st = 1; st <= kItemStates; ++st) {
        EXPECT_EQ(key.ani_step[st], 1);
        EXPECT_EQ(key.ani_pos[st], 1);
        EXPECT_EQ(key.zustand_speicher[st], 0);
    }
    EXPECT_EQ(r->world.items.get(1).name, "stone");
}

TEST(Game002Items, Code175OfAnotherCodePage) {
    GameSpec gameSpec;
    gameSpec.codepage = "WINDOWS-1251";  // code 175 is a Cyrillic letter there
    fixture::ItemSpec item = fixture::makeItem("Key", "key");
    item.states[0].frames[0].image2 = "a;b";
    gameSpec.items = {item};
    // Code 175 is a macron in Windows-1252 but a letter in Windows-1251. The reader has to look
    // for the character the code stands for in the page of the game; looking for the macron would
    // leave the letter in the name.
    Game002Options options;
    options.codepage = "WINDOWS-1251";
    auto r = readSpec(gameSpec, options);
    EXPECT_EQ(r->world.items.get(1).frame(1, 1).image2, "a;b");
}

TEST(Game002Objects, DefinitionFieldsAndFrames) {
    GameSpec gameSpec;
    fixture::ObjectSpec door;
    door.name = "Big Door";
    door.width = 70000;  // kept in 16 bits
    door.height = 50;
    door.drawadd = true;
    // The numbers are x1, y1, x2 and y2. The script line contains the field separator and must
    // still come back whole.
    door.states[0].frames[0] = {"d1", "d2", 1, 2, 3, -4, "setbool (open;true)"};
    door.states[0].frames[3].skriptzeile = "playsound (creak)";
    door.states[0].animspeed = 300;   // kept in 8 bits
    door.states[1].frames[1].x1 = 5;  // offsets only: stored, but no frame to show
    gameSpec.objects = {fixture::makeObject("Lamp", "lamp", 10, 20), door};

    auto r = std::make_unique<Loaded>();
    // Gives state 3 of the second object a count before the read. The object is in the file but
    // this state has no frames, so finding the 7 again shows that the read did not write a 0 over
    // it.
    r->world.objs.at(2)->ani_count[3] = 7;  // a count from before
    r = readLines(fixture::game002Lines(gameSpec), {}, std::move(r));
    ASSERT_EQ(r->counts.objects, 2);
    const Robj& d = r->world.objs.get(2);
    EXPECT_EQ(d.name, "big door");
    // The width wraps and is not clamped: 70000 - 65536 = 4464.
    EXPECT_EQ(d.width, 70000 % 65536);
    EXPECT_EQ(d.height, 50);
    EXPECT_TRUE(d.drawadd);
    const Rframe& f = d.frame(1, 1);
    EXPECT_EQ(f.image1, "d1");
    EXPECT_EQ(f.image2, "d2");
    EXPECT_EQ(f.skriptzeile, "setbool (open;true)");
    EXPECT_EQ(f.x1, 1);
    EXPECT_EQ(f.y1, 2);
    EXPECT_EQ(f.x2, 3);
    EXPECT_EQ(f.y2, -4);
    // Reading leaves both image numbers at -99 although the frame has both image names.
    EXPECT_EQ(f.image1num, -99);
    EXPECT_EQ(f.image2num, -99);
    EXPECT_EQ(d.frame(1, 4).skriptzeile, "playsound (creak)");
    EXPECT_EQ(d.ani_count[1], 4) << "a frame with only a script line counts";
    // 300 - 256 = 44.
    EXPECT_EQ(d.animspeed[1], 300 % 256);
    EXPECT_EQ(d.frame(2, 2).x1, 5);
    EXPECT_EQ(d.ani_count[2], 0) << "offsets alone do not make a frame";
    EXPECT_EQ(d.ani_count[3], 7) << "a state without frames keeps its count";
    EXPECT_EQ(r->world.objs.get(1).ani_count[1], 1);
}

TEST(Game002Looks, LookFieldsAndAnimations) {
    GameSpec gameSpec;
    fixture::LookSpec look;
    look.name = "Hero Look";
    look.textcolor = 255;
    look.walkspeed = 6;
    look.dontzoom = true;
    look.ghost = true;
    look.walksound = "Steps";
    look.extranames[0] = "Dance";
    look.extranames[1] = "Wave";
    // Fills name 20 and leaves 3 to 19 empty; the gap must stay and not close up.
    look.extranames[19] = "Last";
    look.defaultfont = 2;
    look.charzoom = 80;
    // 65537 - 65536 = 1, while clamping would give 65535.
    look.animations[0].width = 65537;
    look.animations[0].height = 80;
    look.animations[0].middleX = 20;
    look.animations[0].middleY = -78;
    look.animations[4].frames[2] = {"walk3", "", 0, 0, 0, 0, "x;y"};
    look.animations[35].animspeed = 260;
    gameSpec.looks = {look};

    auto r = readSpec(gameSpec);
    ASSERT_EQ(r->counts.looks, 1);
    const Rcharacter& l = r->world.looks.get(1);
    EXPECT_EQ(l.name, "hero look");
    EXPECT_EQ(l.textcolor, 255);
    EXPECT_EQ(l.walkspeed, 6);
    EXPECT_TRUE(l.dontzoom);
    EXPECT_FALSE(l.useleft);
    EXPECT_FALSE(l.memres);
    EXPECT_TRUE(l.ghost);
    // The sound name keeps its case, unlike the name and the extranames of the look.
    EXPECT_EQ(l.walksound_name, "Steps");
    EXPECT_EQ(l.extranames[1], "dance");
    EXPECT_EQ(l.extranames[2], "wave");
    EXPECT_EQ(l.extranames[3], "");
    EXPECT_EQ(l.extranames[20], "last");
    EXPECT_EQ(l.defaultfont, 2);
    EXPECT_EQ(l.charzoom, 80);
    EXPECT_EQ(l.width[1], 1);
    EXPECT_EQ(l.height[1], 80);
    EXPECT_EQ(l.middle[1], (TPoint{20, -78}));
    EXPECT_EQ(l.frame(5, 3).image1, "walk3");
    EXPECT_EQ(l.frame(5, 3).skriptzeile, "x;y");
    EXPECT_EQ(l.ani_count[5], 3);
    EXPECT_EQ(l.ani_count[1], 0);
    EXPECT_EQ(l.animspeed[36], 260 % 256);
    EXPECT_EQ(l.animspeed[1], 5);
}

// A look whose animations 1..4 have the middles (10, 1), (20, 2), (30, 3), (40, 4).
fixture::LookSpec lookWithMiddles(const std::string& name) {
    fixture::LookSpec look;
    look.name = name;
    look.walksound = "Steps";
    look.charzoom = 90;
    // x rises in tens and y in ones, so a position moved by the wrong animation, or with the axes
    // swapped, matches none of the expected values.
    for (int k = 0; k < 4; ++k) {
        look.animations[k].middleX = 10 * (k + 1);
        look.animations[k].middleY = k + 1;
    }
    return look;
}

TEST(Game002Characters, StartDirectionPicksAnimationAndMiddle) {
    struct Case {
        int direction;
        int aktion;
        TPoint2 position;  // (100, 300) moved by the middle of animation `direction`
    };
    // Direction 4 shares aktion 3 with direction 3 but uses the middle of its own animation: 100 +
    // 40 = 140 and 300 + 4 = 304. The middle must therefore be picked by direction and not by
    // aktion.
    const Case cases[] = {
        {1, 1, {110, 301}},
        {2, 2, {120, 302}},
        {3, 3, {130, 303}},
        {4, 3, {140, 304}},
    };
    for (const Case& c : cases) {
        GameSpec gameSpec;
        gameSpec.looks = {lookWithMiddles("Hero")};
        gameSpec.characters = {{.name = "Bob",
                                .look = "Hero",
                                .room = "Hall",
                                .x = 100,
                                .y = 300,
                                .startdirection = c.direction}};
        auto r = readSpec(gameSpec);
        const Rroomchar& bob = r->world.chars.get(1);
        EXPECT_EQ(bob.startdirection, c.direction);
        EXPECT_EQ(bob.aktion, c.aktion) << "direction " << c.direction;
        EXPECT_EQ(bob.position, c.position) << "direction " << c.direction;
        // The cell under the position as written, with coarse cells of 20 pixels: the room
        // comes later in the file.
        EXPECT_EQ(bob.walkto, (TPoint{6, 16})) << "direction " << c.direction;
        // Cells count from 1: 100 / 20 + 1 = 6 and 300 / 20 + 1 = 16. The moved position would
        // give column 7 for direction 2 and column 8 for direction 4, so those cases would notice
        // if it were used.
        EXPECT_EQ(bob.lastpos, bob.walkto);
    }
}

TEST(Game002Characters, LookValuesAndAtLoadState) {
    GameSpec gameSpec;
    fixture::LookSpec bored = lookWithMiddles("Idle");
    bored.animations[13].frames[0].image2 = "yawn";  // animation 14, first frame
    // Two looks are called Idle and just the first has the extra frame, so hasbored also shows
    // that look 2 was used and not look 3.
    gameSpec.looks = {lookWithMiddles("Other"), bored, lookWithMiddles("Idle")};
    // IDLE must find its look whatever the case. Ghost names a look that does not exist, which is
    // no error: the character is still read and counted.
    gameSpec.characters = {
        {.name = "Ann Lee", .look = "IDLE", .room = "Hall", .x = 0, .y = 0, .moveable = false},
        {.name = "Ghost", .look = "nobody", .room = "Hall", .x = 50, .y = 60},
    };

    auto r = readSpec(gameSpec);
    ASSERT_EQ(r->counts.characters, 2);
    const Rroomchar& ann = r->world.chars.get(1);
    EXPECT_EQ(ann.instance, "ann lee");
    EXPECT_EQ(ann.source, "idle");
    EXPECT_EQ(ann.sourcenum, 2) << "the first look of that name";
    EXPECT_EQ(ann.iswhere, "hall");
    EXPECT_FALSE(ann.moveable);
    EXPECT_TRUE(ann.hasbored);
    EXPECT_EQ(ann.walksound_name, "Steps");
    // Both zoom values take the charzoom of the look, so they agree from the start.
    EXPECT_EQ(ann.charzoom_ist, 90);
    EXPECT_EQ(ann.charzoom_soll, 90);
    for (int k = 1; k <= kInventories; ++k) {
        EXPECT_TRUE(ann.inventory[k].empty());
        EXPECT_TRUE(ann.inventorycount[k].empty());
        EXPECT_EQ(ann.inventory_pos[k], 1);
    }
    // The description above gives none of these values; they are what a character holds right
    // after the read.
    EXPECT_EQ(ann.usefont, -1);
    EXPECT_EQ(ann.lookto, 999);
    EXPECT_EQ(ann.lastwalkto, (TPoint{-1, -1}));
    EXPECT_EQ(ann.boredcount1, 1000);
    EXPECT_EQ(ann.alphaist, 255);

    const Rroomchar& ghost = r->world.chars.get(2);
    EXPECT_EQ(ghost.sourcenum, -1);
    EXPECT_EQ(ghost.position, (TPoint2{50, 60})) << "no look, no middle";
    EXPECT_EQ(ghost.walksound_name, "");
    EXPECT_FALSE(ghost.hasbored);
}

TEST(Game002Characters, IdleAnimationNeedsAnImageInItsFirstFrame) {
    struct Case {
        const char* what;
        int animation;  // 1-based
        fixture::Frame frame;
        int frameIndex;  // 1-based
        bool hasbored;
    };
    // hasbored needs an image, in either field, in frame 1 of animation 13 or 14. A script line is
    // enough to make a frame count in ani_count, but not here.
    const Case cases[] = {
        {"image1 in animation 13", 13, {.image1 = "idle"}, 1, true},
        {"image2 in animation 14", 14, {.image2 = "idle"}, 1, true},
        {"only a script line", 13, {.skriptzeile = "wait (1)"}, 1, false},
        {"only a later frame", 13, {.image1 = "idle"}, 2, false},
        {"another animation", 15, {.image1 = "idle"}, 1, false},
    };
    for (const Case& c : cases) {
        GameSpec gameSpec;
        fixture::LookSpec look = lookWithMiddles("Hero");
        // Animation and frame count from 1 in the table and from 0 in the spec.
        look.animations[c.animation - 1].frames[c.frameIndex - 1] = c.frame;
        gameSpec.looks = {look};
        gameSpec.characters = {{.name = "Bob", .look = "Hero"}};
        auto r = readSpec(gameSpec);
        EXPECT_EQ(r->world.chars.get(1).hasbored, c.hasbored) << c.what;
    }
}

TEST(Game002Characters, WalkCellUsesTheFineGridOfARoomReadBefore) {
    GameSpec rooms;
    rooms.rooms = {fixture::makeRoom("Hall"), fixture::makeRoom("Yard")};
    rooms.rooms[0].walkmap = fixture::Walkmap(true);
    // The fixture writes characters before rooms, so the room of a character is not known when its
    // cell is worked out. Here the rooms come first and the characters are added behind them; the
    // reader tells the blocks apart by their headers.
    std::vector<std::string> lines = fixture::game002Lines(rooms);
    // The look Nobody does not exist, so no middle moves the position. HALL has to find the room
    // Hall whatever the case, or Bob would get a coarse cell.
    const std::vector<std::string> characters = {
        "//Rcharacter Bob", "Nobody", "HALL", "100", "300", "1", "-1",
        "//Rcharacter Tim", "Nobody", "Yard", "100", "300", "1", "-1",
    };
    lines.insert(lines.end(), characters.begin(), characters.end());

    auto r = readLines(lines);
    ASSERT_EQ(r->counts.characters, 2);
    // In the fine room 100 / 10 + 1 = 11 and 300 / 10 + 1 = 31; Yard has cells twice as large, so
    // the same pixels give 6 and 16.
    EXPECT_EQ(r->world.chars.get(1).walkto, (TPoint{11, 31})) << "fine cells of 10 pixels";
    EXPECT_EQ(r->world.chars.get(2).walkto, (TPoint{6, 16})) << "coarse cells of 20 pixels";
}

}  // namespace
}  // namespace qm
