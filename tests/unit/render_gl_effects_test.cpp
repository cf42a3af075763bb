#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <utility>

#include "game/effect_tick.h"
#include "game/engine.h"
#include "gl_scene_world.h"
#include "render/effect_textures.h"
#include "render/frame_render.h"
#include "render/scene_colour.h"
#include "script_world.h"

namespace qm {
namespace {

using test::colourNear;
using test::Pixels;
using test::solid;

constexpr Argb kBlack = 0xFF000000;
constexpr Argb kWhite = 0xFFFFFFFF;

// Screen effects on the OpenGL canvas: the room "hall" shows a background of one colour over
// the whole game, in full light.
class GlEffects : public test::GlSceneTest {
  protected:
    void showBackground(int width, int height, const test::PixelColour& colour) {
        hall().mainimage = "hall";
        storeImage("roo_hall", width, height, colour);
    }
    void run(std::initializer_list<std::string_view> commands) { test::run(*engine, commands); }
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            screenEffectsStep(*engine);
    }
    // The picture the window would show of the last drawn scene, at the game's size.
    Pixels shown() {
        return compose({0, 0, kGameWidth, kGameHeight}, kGameWidth, kGameHeight, kBlack);
    }
};

TEST_F(GlEffects, FogTintsTheSceneWithHalfTheRoomsLight) {
    showBackground(kGameWidth, kGameHeight, solid(kBlack));
    hall().lightist[1] = 255;
    hall().lightist[2] = 128;
    hall().lightist[3] = 0;
    run({"starteffect (fog; 0)"});
    tick();
    EXPECT_TRUE(colourNear(drawScene().at(80, 60), kBlack)) << "strength 0 shows nothing";

    run({"starteffect (fog)"});
    tick();
    // 127, 64, 0 at 127 / 255 over black.
    const Pixels p = drawScene();
    for (auto [x, y] : {std::pair{0, 0}, {80, 60}, {159, 119}})
        EXPECT_TRUE(colourNear(p.at(x, y), 0xFF3F2000)) << x << "," << y;
}

// The scanline texture one to one on a 512 x 512 game: every third row darkened.
TEST_F(GlEffects, ScanlinesDarkenEveryThirdRow) {
    engine->world.globals.GameWidth = 512;
    engine->world.globals.GameHeight = 512;
    showBackground(512, 512, solid(kWhite));
    createEffectTextures(*engine);
    run({"starteffect (scanlines; 100)"});
    const Pixels p = drawScene();
    for (int y = 0; y < 30; ++y) {
        // Alpha 254 darkens to 1 / 255 of the white.
        const Argb expected = y % 3 == 2 ? 0xFF010101 : kWhite;
        EXPECT_TRUE(colourNear(p.at(100, y), expected)) << y;
        EXPECT_TRUE(colourNear(p.at(511, y), expected)) << y;
    }
    run({"starteffect (scanlines)"});  // 25 %: alpha 64
    EXPECT_TRUE(colourNear(drawScene().at(100, 2), 0xFFBFBFBF));
}

TEST_F(GlEffects, NegativeInvertsTheScene) {
    showBackground(kGameWidth, kGameHeight, solid(0xFF2040C0));
    run({"starteffect (negative)"});
    drawScene();
    endFrame();
    EXPECT_TRUE(colourNear(shown().at(80, 60), 0xFFDFBF3F));
    run({"stopeffect (negative)"});
    EXPECT_TRUE(colourNear(shown().at(80, 60), 0xFF2040C0));
}

// Pixelate shows the scene of the frame before at a quarter of its size, scaled up without
// smoothing: blocks of 4 x 4 pixels of one colour.
TEST_F(GlEffects, PixelateShowsBlocksOfOneColour) {
    showBackground(kGameWidth, kGameHeight, [](int x, int y) {
        return makeArgb(255, x * 3 % 256, y * 2 % 256, (x + y) % 256);
    });
    run({"starteffect (pixelate; 2)"});
    for (int frame = 0; frame < 2; ++frame)
        drawFrame(*engine, drawing());
    const Pixels p = shown();
    int differentNeighbours = 0;
    for (int by = 0; by < kGameHeight / 4; by += 3) {
        for (int bx = 0; bx < kGameWidth / 4; bx += 3) {
            const Argb block = p.at(4 * bx, 4 * by);
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    ASSERT_EQ(p.at(4 * bx + i, 4 * by + j), block) << bx << "," << by;
            differentNeighbours += p.at(4 * bx + 4, 4 * by) != block;
        }
    }
    EXPECT_GT(differentNeighbours, 0) << "the blocks differ";
}

TEST_F(GlEffects, WhiteFlashFadesToWhiteAndBack) {
    showBackground(kGameWidth, kGameHeight, solid(kBlack));
    run({"starteffect (whiteflash)"});
    tick(5);  // 5 x 255 / 10 = 127.5: 128
    EXPECT_TRUE(colourNear(drawScene().at(80, 60), 0xFF808080));
    tick(5);
    EXPECT_TRUE(colourNear(drawScene().at(80, 60), kWhite));
    run({"stopeffect (whiteflash)"});
    tick(20);
    EXPECT_TRUE(colourNear(drawScene().at(80, 60), kBlack));
}

TEST_F(GlEffects, ABoltIsDrawnInItsColourWithItsFormerShapeFainter) {
    showBackground(kGameWidth, kGameHeight, solid(kBlack));
    // A straight bolt (spread 0) along row 60, formed once more: both shapes on the same line.
    run({"starteffect (lightning; 1; 10; 60; 150; 60; 255; 0; 0; 3; 0; 1)"});
    lightningStep(*engine);
    const Pixels p = drawScene();
    EXPECT_TRUE(colourNear(p.at(80, 60), 0xFFFF0000, 40));
    EXPECT_TRUE(colourNear(p.at(80, 70), kBlack)) << "off the line";
    run({"stopeffect (lightning; 1)"});
    EXPECT_TRUE(colourNear(drawScene().at(80, 60), kBlack));
}

}  // namespace
}  // namespace qm
