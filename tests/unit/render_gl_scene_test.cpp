#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/character_scale.h"
#include "game/engine.h"
#include "game/loading/popup_menu_box.h"
#include "gl_scene_world.h"
#include "render/menu_draw.h"
#include "render/render_targets.h"
#include "render/scene.h"
#include "render/scene_colour.h"
#include "render/speech_draw.h"
#include "render/text_draw.h"
#include "scene_world.h"

namespace qm {
namespace {

using test::alphaOf;
using test::colourNear;
using test::imageFrame;
using test::PixelColour;
using test::Pixels;
using test::solid;

constexpr Argb kBlack = 0xFF000000;
constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kBlue = 0xFF0000FF;
constexpr Argb kGreen = 0xFF00FF00;

struct Span {
    int first = -1;
    int last = -1;
    bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Span& s) {
    return out << "[" << s.first << ".." << s.last << "]";
}

// The runs of pixels with ink along a row (horizontal) or a column, in order.
template <typename Ink>
std::vector<Span> runs(const Pixels& p, bool horizontal, int line, Ink ink) {
    std::vector<Span> out;
    const int length = horizontal ? p.width : p.height;
    for (int i = 0; i < length; ++i) {
        const bool on = horizontal ? ink(p.at(i, line)) : ink(p.at(line, i));
        if (!on) continue;
        if (!out.empty() && out.back().last == i - 1) {
            out.back().last = i;
        } else {
            out.push_back({i, i});
        }
    }
    return out;
}

// From the first to the last pixel with ink along a row or column.
template <typename Ink>
Span extent(const Pixels& p, bool horizontal, int line, Ink ink) {
    const std::vector<Span> found = runs(p, horizontal, line, ink);
    return found.empty() ? Span{} : Span{found.front().first, found.back().last};
}

auto opaque = [](Argb pixel) { return alphaOf(pixel) >= 128; };
auto near = [](Argb colour) { return [colour](Argb pixel) { return colourNear(pixel, colour); }; };

// --- room objects

// A room viewed from (10, 4) with wx 3 on a background of 0xFF204060, and one object at
// (40, 30) whose frame shows "lamp" (8 x 6 of 0xFFC08040) at offset (2, 1): it covers x 35..42,
// y 27..32.
class GlSceneObjects : public test::GlSceneTest {
  protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Rroom& room = hall();
        room.mainimage = "hall";
        room.position = {10, 4};
        room.wx = 3;
        room.maxobj = 1;
        storeImage("roo_hall", kGameWidth + 16, kGameHeight + 8, solid(0xFF204060));
        Robj& def = engine->world.objs[1];
        def.name = "lampdef";
        def.frame.set(1, 1, imageFrame("lamp", 2, 1));
        Rroomobj& obj = room.objekt[1];
        obj.instance = "lamp";
        obj.sourcenum = 1;
        obj.zustand = 1;
        obj.ani_pos[1] = 1;
        obj.position = {40, 30};
        storeImage("roo_lamp", 8, 6, solid(0xFFC08040));
    }
};

TEST_F(GlSceneObjects, ObjectPixelsArePictureTimesLightBlendedByAlpha) {
    struct Case {
        const char* what;
        std::array<int, 3> roomLight;
        std::array<int, 3> objectLight;
        int alpha;
        bool drawadd;
        Argb object;      // inside the object
        Argb background;  // around it
    } cases[] = {
        {"full light, opaque",
         {255, 255, 255},
         {255, 255, 255},
         255,
         false,
         0xFFC08040,
         0xFF204060},
        // Green 255 x 128 / 255 = 128, then 128 x 128 / 255 = 64; blue 64 x 128 / 255 = 32.
        {"object light under the room light",
         {255, 128, 255},
         {255, 255, 128},
         255,
         false,
         0xFFC04020,
         0xFF202060},
        // Lights stored beyond 0..255 count as 255: the object's half light is not raised.
        {"room light beyond 255", {400, 400, 400}, {128, 128, 128}, 255, false, 0xFF604020,
         0xFF204060},
        // Half of C0 80 40 over half of 20 40 60.
        {"half opaque", {255, 255, 255}, {255, 255, 255}, 128, false, 0xFF706050, 0xFF204060},
        // Its own light (FF 80 00) without the room's, added at half strength to the darkened
        // background 08 10 18.
        {"drawadd", {64, 64, 64}, {255, 128, 0}, 128, true, 0xFF683018, 0xFF081018},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 1; i <= 3; ++i) {
            hall().lightist[i] = c.roomLight[i - 1];
            hall().objekt[1].lightist[i] = c.objectLight[i - 1];
        }
        hall().objekt[1].alphaist = static_cast<uint8_t>(c.alpha);
        engine->world.objs[1].drawadd = c.drawadd;

        const Pixels p = drawScene();

        for (auto [x, y] : {std::pair{35, 27}, {42, 27}, {38, 30}, {35, 32}, {42, 32}})
            EXPECT_TRUE(colourNear(p.at(x, y), c.object)) << x << "," << y;
        for (auto [x, y] : {std::pair{34, 27}, {43, 27}, {35, 26}, {42, 33}, {100, 100}})
            EXPECT_TRUE(colourNear(p.at(x, y), c.background)) << x << "," << y;
    }
}

// --- blend effects

// Blend effects, text and the loading screen need nothing beyond the fixture.
class GlSceneBlend : public test::GlSceneTest {};
class GlSceneText : public test::GlSceneTest {};
class GlSceneLoading : public test::GlSceneTest {};

TEST_F(GlSceneBlend, EffectsOnAKnownBackground) {
    struct Case {
        BlendEffect blend;
        const char* name;
        Argb texel;  // the picture
        Argb tint;   // the corner colour it is drawn with
        Argb background;
        Argb expected;
    } cases[] = {
        // Source FF 80 40 at half opacity (by the tint or by the texel) on 40 80 C0.
        {BlendEffect::Normal, "Normal", 0xFFFF8040, 0x80FFFFFF, 0xFF4080C0, 0xFFA08080},
        {BlendEffect::Normal, "Normal, translucent texel", 0x80FF8040, kWhite, 0xFF4080C0,
         0xFFA08080},
        {BlendEffect::Normal, "Normal, tinted", 0xFFFFFFFF, 0xFF808080, 0xFF4080C0, 0xFF808080},
        // Coverage adds up on a half transparent background: 0.5 + 0.5 x 0.5.
        {BlendEffect::Normal, "Normal on translucent", 0xFFFF8040, 0x80FFFFFF, 0x804080C0,
         0xC0A08080},
        {BlendEffect::Add, "Add", 0xFFFF8040, 0x80FFFFFF, 0xFF4080C0, 0xFFC0C0E0},
        // Multiplying ignores the source's opacity and keeps the destination's.
        {BlendEffect::Multiply, "Multiply", 0xFFFF8040, 0x80FFFFFF, 0xFF4080C0, 0xFF404030},
        {BlendEffect::InvMultiply, "InvMultiply", 0xFFFF8040, 0x80FFFFFF, 0xFF4080C0, 0xFF004090},
        // The source times itself is added: red saturates.
        {BlendEffect::SrcColorAdd, "SrcColorAdd", 0xFFFF8040, 0x80FFFFFF, 0xFF4080C0, 0xFFFFC0D0},
        // Darkened by the source's opacity whatever its colour.
        {BlendEffect::Shadow, "Shadow", 0xFFFF8040, 0x80FFFFFF, 0xFF4080C0, 0xFF204060},
        // The colour stays; half the coverage goes.
        {BlendEffect::Eraser, "Eraser", 0xFFFF8040, 0x80FFFFFF, 0xFF4080C0, 0x7F4080C0},
    };
    const int target = engine->targets.EffectScratch;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int picture = addImage("src" + std::to_string(++n), 4, 4, solid(c.texel));
        const Pixels p = drawInto(target, c.background, [&] {
            canvas().texMap(picture, rectQuad(0, 0, 4, 4), rectQuad(2, 2, 4, 4), allCorners(c.tint),
                            c.blend);
        });
        EXPECT_TRUE(colourNear(p.at(3, 3), c.expected));
        EXPECT_TRUE(colourNear(p.at(6, 3), c.background, 0)) << "beside the draw";
    }
}

// --- characters

// Characters in a room viewed from (0, 0). The look's animation 1 is 10 wide with its foot
// point at (3, 12) and shows "body" at (1, 0).
class GlSceneCharacters : public test::GlSceneTest {
  protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Rcharacter& look = engine->world.looks[1];
        look.name = "hero";
        look.width[1] = 10;
        look.middle[1] = {3, 12};
        look.frame.set(1, 1, imageFrame("body", 1, 0));
    }

    // A character in slot `slot` at (x, y), full size, facing right, wearing `picture` as its
    // 8 x 12 body.
    Rroomchar& place(int slot, float x, float y, const PixelColour& picture) {
        Rroomchar& ch = engine->world.chars[slot];
        ch.instance = "c" + std::to_string(slot);
        ch.iswhere = "hall";
        ch.sourcenum = 1;
        ch.position = {x, y};
        ch.aktion = 1;
        ch.startdirection = 1;
        ch.charzoom_ist = 100;
        ch.zoom = 1;
        addImage("cha" + std::to_string(slot) + "_body", 8, 12, picture);
        return ch;
    }
};

TEST_F(GlSceneCharacters, FacingLeftSwapsTheHalvesAboutTheFootPoint) {
    // Red left half, blue right half; the foot at (60, 80).
    place(1, 60, 80, [](int x, int) { return x < 4 ? kRed : kBlue; });
    struct Case {
        int direction;
        bool useleft;
        Span red, blue;
    } cases[] = {
        // Drawn from 60 + 1 - 3 = 58.
        {1, false, {58, 61}, {62, 65}},
        // Mirrored in the 10 pixel wide frame: the foot point at 7, the picture at 1, so it
        // starts at 60 + 1 - 7 = 54 and its right half comes first.
        {4, false, {58, 61}, {54, 57}},
        // A look with its own left animations is never mirrored.
        {4, true, {58, 61}, {62, 65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.useleft);
        engine->world.chars[1].startdirection = static_cast<uint8_t>(c.direction);
        engine->world.looks[1].useleft = c.useleft;
        const Pixels p = drawScene();
        for (int y : {68, 74, 79}) {
            EXPECT_EQ(runs(p, true, y, near(kRed)), std::vector<Span>{c.red}) << y;
            EXPECT_EQ(runs(p, true, y, near(kBlue)), std::vector<Span>{c.blue}) << y;
        }
        EXPECT_EQ(extent(p, false, c.red.first, opaque), (Span{68, 79}));
    }
}

TEST_F(GlSceneCharacters, PerspectiveScaleAtAndBetweenTheDepthLines) {
    // Depth lines at rows 6 and 10 (y 60 and 100), shrinking by 0.09 a row: 0.64 on and above
    // the far line. A 20 x 40 figure with its foot point at (10, 40), standing at x 80.
    Rroom& room = hall();
    room.deepline1 = 6;
    room.deepline2 = 10;
    room.zoomfactor = 9;
    Rcharacter& look = engine->world.looks[1];
    look.width[1] = 20;
    look.middle[1] = {10, 40};
    look.frame.set(1, 1, imageFrame("tall"));
    addImage("cha1_tall", 20, 40, solid(kGreen));
    place(1, 80, 0, solid(kGreen));

    struct Case {
        const char* what;
        float y;
        Span columns;  // width trunc(20 q), shifted by trunc((1 - q) x 10) toward the foot
        Span rows;     // height trunc(40 q), ending at the foot line
    } cases[] = {
        {"above the far line", 40, {73, 84}, {14, 38}},
        {"on the far line", 60, {73, 84}, {34, 58}},
        // Two rows before the near line: 1 - 0.18 = 0.82.
        {"between the lines", 80, {71, 86}, {47, 78}},
        {"on the near line", 100, {70, 89}, {60, 99}},
        {"below the near line", 110, {70, 89}, {70, 109}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->world.chars[1].position.y = c.y;
        storeCharacterZooms(*engine);
        const Pixels p = drawScene();
        EXPECT_EQ(extent(p, true, (c.rows.first + c.rows.last) / 2, opaque), c.columns);
        EXPECT_EQ(extent(p, false, (c.columns.first + c.columns.last) / 2, opaque), c.rows);
    }
}

TEST_F(GlSceneCharacters, AtEqualDepthTheLaterSlotIsDrawnOnTop) {
    // Two 8 x 12 figures four pixels apart overlap in x 62..65 (fine depth rows of 5 pixels:
    // y 80 and 81 are both in layer 16).
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        Argb onTop;
    } cases[] = {
        {"later slot to the right", 60, 80, 64, 80, kBlue},
        {"later slot to the left", 64, 80, 60, 80, kBlue},
        {"the nearer one, whatever its slot", 60, 81, 64, 80, kRed},
    };
    Rroomchar& first = place(1, 0, 0, solid(kRed));
    Rroomchar& second = place(2, 0, 0, solid(kBlue));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first.position = {c.x1, c.y1};
        second.position = {c.x2, c.y2};
        const Pixels p = drawScene();
        const int row = 75;
        EXPECT_TRUE(colourNear(p.at(63, row), c.onTop));
        EXPECT_TRUE(colourNear(p.at(64, row), c.onTop));
        // Outside the overlap each shows its own colour.
        const bool firstLeft = c.x1 < c.x2;
        EXPECT_TRUE(colourNear(p.at(59, row), firstLeft ? kRed : kBlue));
        EXPECT_TRUE(colourNear(p.at(67, row), firstLeft ? kBlue : kRed));
    }
}

// --- FX shape reflections

TEST_F(GlSceneCharacters, FloorReflectionIsCutToItsShapeQuad) {
    // A figure with a red top and a blue bottom, its foot at (60, 60): drawn at x 58..65,
    // y 48..59. Its reflection hangs upside down from 2 x 60 - 48 - 120 div 60 = 70 up to 58.
    hall().mainimage = "hall";
    storeImage("roo_hall", kGameWidth, kGameHeight, solid(0xFF808080));
    place(1, 60, 60, [](int, int y) { return y < 6 ? kRed : kBlue; });
    Rfxshape& shape = hall().fxshape[1];
    shape.active = true;
    shape.style = 0;
    shape.strength = 0x180;  // the low byte: half strength
    // The quad covers the figure's left half, x 40..61, and everything below y 50.
    for (int c = 1; c <= 4; ++c)
        shape.ecken[c] = {c == 2 || c == 3 ? 62 : 40, c <= 2 ? 50 : 110};
    engine->effects.FxShapesEnabled = true;

    drawFxShapePasses(*engine, drawing());
    const Pixels reflection =
        read(thisFrame(engine->targets.FloorShapeTargets[1], render.frameParity));
    EXPECT_EQ(runs(reflection, false, 59, near(kBlue)), (std::vector<Span>{{58, 63}}));
    EXPECT_EQ(runs(reflection, false, 59, near(kRed)), (std::vector<Span>{{64, 69}}));
    EXPECT_EQ(extent(reflection, true, 66, opaque), (Span{58, 61})) << "cut at the quad's edge";
    EXPECT_EQ(extent(reflection, true, 50, opaque), Span{}) << "the figure is no reflection";
    EXPECT_EQ(alphaOf(reflection.at(64, 66)), 0);

    // The next frame's scene shows it at half strength over the background, inside the quad.
    endFrame();
    const Pixels scene = drawScene();
    EXPECT_TRUE(colourNear(scene.at(59, 66), 0xFFC04040)) << "red half over grey";
    EXPECT_TRUE(colourNear(scene.at(59, 62), 0xFF4040C0)) << "blue half over grey";
    for (int x : {62, 65, 70})
        EXPECT_TRUE(colourNear(scene.at(x, 66), 0xFF808080)) << x;
}

// A quad that is no rectangle is cut through the shape mask, a rectangle by clipping the
// reflections: where both quads hold the same pixels the reflections agree texel for texel.
TEST_F(GlSceneCharacters, FloorReflectionsAgreeForRectanglesAndOtherQuads) {
    place(1, 60, 60, [](int, int y) { return y < 6 ? kRed : kBlue; });
    Rfxshape& shape = hall().fxshape[1];
    shape.active = true;
    shape.style = 0;
    engine->effects.FxShapesEnabled = true;
    const auto reflection = [&](int bottomLeftX) {
        for (int c = 1; c <= 4; ++c)
            shape.ecken[c] = {c == 2 || c == 3 ? 62 : 40, c <= 2 ? 50 : 110};
        shape.ecken[4].x = bottomLeftX;
        drawFxShapePasses(*engine, drawing());
        return read(thisFrame(engine->targets.FloorShapeTargets[1], render.frameParity));
    };
    const Pixels rectangle = reflection(40);
    const Pixels slanted = reflection(20);  // its left edge runs left of the figure
    int shown = 0;
    for (int y = 0; y < kGameHeight; ++y) {
        for (int x = 0; x < kGameWidth; ++x) {
            const Argb a = rectangle.at(x, y), b = slanted.at(x, y);
            ASSERT_EQ(alphaOf(a), alphaOf(b)) << x << "," << y;
            if (alphaOf(a) > 0) {
                ASSERT_EQ(a, b) << x << "," << y;
                ++shown;
            }
        }
    }
    EXPECT_GT(shown, 0);
}

// --- text

TEST_F(GlSceneText, LineInkFollowsItsAlignment) {
    // "AAA" is 15 pixels wide; its ink runs from its left edge to 2 pixels before its end.
    // With the line height 10 x 0.8 = 8, the line ending at y 40 is drawn from y 32.
    struct Case {
        const char* alignment;
        int x;
        Span ink;
    } cases[] = {
        {"left", 80, {80, 93}},
        {"center", 80, {73, 86}},
        {"right", 80, {65, 78}},
        // Kept on the screen: it would start left of it, or end right of it.
        {"right", 10, {0, 13}},
        {"center", 155, {146, 159}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alignment << " at " << c.x);
        const Pixels p = drawInto(engine->targets.EffectScratch, kBlack, [&] {
            DrawTextBlock(*engine, drawing(), "AAA", c.x, 40, c.alignment, 0, kSystemFont,
                          0x0000FF);
        });
        EXPECT_EQ(extent(p, true, 35, near(kRed)), c.ink) << "red: the low byte of the colour";
        EXPECT_EQ(extent(p, false, c.ink.first, near(kRed)), (Span{33, 38}));
    }
}

TEST_F(GlSceneCharacters, SpeechNearTheTopIsPushedDownWithItsLinesStacked) {
    // The speech of a character whose head is at y 10 wraps into three lines of 8 pixels
    // ("AAAAAAAAAA " is 55 pixels, wider than 160 div 3): the block moves down to end at 24.
    Rroomchar& ch = place(1, 80, 50, solid(kRed));
    engine->world.looks[1].middle[1] = {4, 40};
    engine->world.looks[1].textcolor = 0x00FF00;
    ch.speaktime = 10;
    ch.speaktext = "AAAAAAAAAA AAAAAAAAAA AAAA";
    ch.speakfont = kSystemFont;
    ASSERT_EQ(speechAnchor(*engine, 1), (TPoint{80, 10}));

    const Pixels p = drawInto(engine->targets.EffectScratch, kBlack,
                              [&] { drawCharacterSpeech(*engine, drawing(), true); });

    const auto ink = near(kGreen);
    EXPECT_EQ(runs(p, false, 70, ink), (std::vector<Span>{{1, 6}, {9, 14}, {17, 22}}));
    EXPECT_EQ(extent(p, false, 55, ink), (Span{1, 14})) << "the short last line misses x 55";
    // Each line centred on x 80: 55 pixels from 53, 20 pixels from 70.
    EXPECT_EQ(extent(p, true, 3, ink), (Span{53, 101}));
    EXPECT_EQ(extent(p, true, 11, ink), (Span{53, 101}));
    EXPECT_EQ(extent(p, true, 19, ink), (Span{70, 88}));
}

// --- the composite

class GlSceneCompose : public test::GlSceneTest {
  protected:
    static constexpr Argb kGame = 0xFF3060A0;

    // Last frame's scene: the room's background of kGame over the whole game.
    void SetUp() override {
        GlSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        hall().mainimage = "hall";
        storeImage("roo_hall", kGameWidth, kGameHeight, solid(kGame));
    }
};

TEST_F(GlSceneCompose, BarsAreBlackBesideTheGamePicture) {
    drawScene();
    endFrame();
    struct Case {
        const char* what;
        int monitorWidth, monitorHeight;
        ScreenRect output;
    } cases[] = {
        {"pillar box", 240, 120, {40, 0, 200, 120}},
        {"letter box", 160, 200, {0, 40, 160, 160}},
        {"pillar box at twice the size", 400, 240, {40, 0, 360, 240}},
        {"uneven pillar box", 230, 120, {30, 0, 190, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared to white: whatever is black was drawn so.
        const Pixels p = compose(c.output, c.monitorWidth, c.monitorHeight, kWhite);
        const ScreenRect& r = c.output;
        // Black outside the output rectangle, the game inside, up to its rim.
        auto check = [&](int x, int y) {
            const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            return colourNear(p.at(x, y), inside ? kGame : kBlack) << " at " << x << "," << y;
        };
        for (int x = 0; x < p.width; ++x)
            ASSERT_TRUE(check(x, c.monitorHeight / 2));
        for (int y = 0; y < p.height; ++y)
            ASSERT_TRUE(check(c.monitorWidth / 2, y));
        EXPECT_TRUE(check(0, 0));
        EXPECT_TRUE(check(p.width - 1, p.height - 1));
    }
}

// Scaled up with smooth scaling, the last window column and row of the game picture must not mix
// its last texels with the transparent rest of the scene target (they showed FF1B365A for
// FF3060A0 here).
TEST_F(GlSceneCompose, ScaledGamePictureKeepsItsColourToItsEdges) {
    drawScene();
    endFrame();
    const Pixels p = compose({40, 0, 360, 240}, 400, 240, kBlack);
    for (auto [x, y] : {std::pair{40, 0}, {359, 120}, {200, 239}, {359, 239}})
        EXPECT_TRUE(colourNear(p.at(x, y), kGame)) << x << "," << y;
}

TEST_F(GlSceneCompose, ClassicDarkCharactersAreHolesFilledDarkGrey) {
    // An 8 x 12 character, its foot at (60, 80): drawn at x 57..64, y 68..79.
    Rcharacter& look = engine->world.looks[1];
    look.name = "hero";
    look.middle[1] = {3, 12};
    look.frame.set(1, 1, imageFrame("body"));
    Rroomchar& ch = engine->world.chars[1];
    ch.instance = "hero";
    ch.iswhere = "hall";
    ch.sourcenum = 1;
    ch.position = {60, 80};
    ch.aktion = 1;
    addImage("cha1_body", 8, 12, solid(kRed));
    engine->effects.classicDark = true;

    const Pixels scene = drawScene();
    EXPECT_TRUE(colourNear(scene.at(10, 10), kBlack)) << "the background is black";
    EXPECT_EQ(alphaOf(scene.at(60, 75)), 0) << "the character erased the scene";
    endFrame();
    const Pixels shown = compose({0, 0, kGameWidth, kGameHeight}, kGameWidth, kGameHeight, kWhite);
    EXPECT_TRUE(colourNear(shown.at(10, 10), kBlack));
    EXPECT_TRUE(colourNear(shown.at(57, 68), 0xFF222222));
    EXPECT_TRUE(colourNear(shown.at(64, 79), 0xFF222222));
    EXPECT_TRUE(colourNear(shown.at(56, 75), kBlack));
}

// --- loading screen

TEST_F(GlSceneLoading, PictureAndStatusFadeWithTheLoadingFade) {
    // The 20 x 10 loading picture is centred: x 70..89, y 55..64; the status text's ink starts
    // at 80 - 15 div 2 = 73, one pixel below y 120 - 20.
    ASSERT_TRUE(engine->frame.hasLoadingImage);
    engine->world.globals.EngineState = EngineState::loading;
    engine->world.globals.LoadStatusText = "AAA";
    for (int fade : {250, 100}) {
        SCOPED_TRACE(fade);
        engine->frame.loadingFade = fade;
        const Pixels p = drawScene();
        // Drawn onto transparent black, the colour is weighted by the fade and the fade is
        // the coverage.
        const auto weighted = [fade](int byte) { return roundHalfEven(byte * fade / 255.0); };
        const Argb picture = makeArgb(fade, weighted(0x40), weighted(0x80), weighted(0xC0));
        for (auto [x, y] : {std::pair{70, 55}, {89, 64}, {80, 60}})
            EXPECT_TRUE(colourNear(p.at(x, y), picture)) << x << "," << y;
        for (auto [x, y] : {std::pair{69, 55}, {90, 64}, {80, 54}, {80, 65}})
            EXPECT_EQ(p.at(x, y), 0u) << x << "," << y;
        const Argb text = makeArgb(fade, fade, fade, fade);
        EXPECT_TRUE(colourNear(p.at(73, 101), text));
        EXPECT_TRUE(colourNear(p.at(86, 106), text));
        EXPECT_EQ(p.at(72, 101), 0u);
    }
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// --- the built-in menu
// A 640 x 480 game whose font 1 has cells of 8 x 16, every glyph a solid box 6 pixels wide
// advancing 8; the menu's box is blue, its frames red and its text green; every slot is named
// "ab" and slot 2 is selected.
class GlSceneMenu : public test::GlSceneTest {
  protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    void SetUp() override {
        GlSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        World& w = engine->world;
        w.globals.GameWidth = kWidth;
        w.globals.GameHeight = kHeight;
        Rfont& f = w.fonts[1];
        f.bmpcount = 1;
        f.patwidth = 8;
        f.patheight = 16;
        f.rowcount = 16;
        f.colcount = 14;
        f.charwidths.fill(8);
        f.charwidths2.fill(6);
        f.charsetname = "westerneurope";
        f.images[1] = storeImage("fon_1", 8 * 16, 16 * 14, solid(kWhite));
        w.settings.menuBoxColour = 0x0000FF;
        w.settings.menuFrameColour = 0xFF0000;
        w.settings.menuTextColour = 0x00FF00;
        engine->popupMenuBox = computePopupMenuBox(w);
        engine->tick.MenuOpen = true;
        for (std::string& name : engine->menu.slotNames)
            name = "ab";
        engine->menu.selectedSlot = 2;
    }

    Pixels drawMenu() {
        return drawInto(
            engine->targets.EffectScratch, kBlack, [&] { drawBuiltinMenu(*engine, drawing()); },
            kWidth, kHeight);
    }
};

TEST_F(GlSceneMenu, TheBoxIs252PixelsHighAndTheSelectedSlotIsMarked) {
    const PopupMenuBox& box = engine->popupMenuBox;
    ASSERT_EQ(box.u, 20);
    ASSERT_EQ(box.rect.top, 114);
    ASSERT_EQ(box.rect.bottom, 366);
    const Pixels p = drawMenu();

    // Just inside its right edge the box's fill runs from its top to its bottom (its frame
    // lines lie on the edges).
    auto boxFill = [](Argb px) {
        return test::channel(px, 0) > 150 && test::channel(px, 16) < 100;
    };
    const Span fill = extent(p, false, box.rect.right - 2, boxFill);
    EXPECT_NEAR(fill.first, 114, 1);
    EXPECT_NEAR(fill.last, 365, 1);

    // Text rows through the middle of slot 1's and slot 2's names: "ab" in the text colour,
    // "ab<" in half of it.
    auto inSlots = [&](int y, int green) {
        std::vector<Span> glyphs;
        for (const Span& s : runs(p, true, y, [&](Argb px) {
                 return std::abs(test::channel(px, 8) - green) < 8 && test::channel(px, 0) < 60;
             })) {
            if (s.first > box.rect.left && s.last < box.rect.left + box.w2 + box.u)
                glyphs.push_back(s);
        }
        return glyphs.size();
    };
    const int slot1 = box.rect.top + 3 + 8, slot2 = slot1 + 17;
    EXPECT_EQ(inSlots(slot1, 255), 2u);
    EXPECT_EQ(inSlots(slot2, 127), 3u) << "the selected slot ends with <";
}

}  // namespace
}  // namespace qm
