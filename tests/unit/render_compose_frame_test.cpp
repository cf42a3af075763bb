/*
 * Checks how a frame reaches the screen, using a HeadlessCanvas that records calls instead of
 * drawing. Some tests run ComposeFrame alone and compare textures, texels, corners and blends with
 * worked values. Others run renderFrame, which draws the scene into one member of a target pair,
 * composes the picture from the other and moves frameParity on. The order of the recorded calls
 * matters, since tests pick them by index.
 */
#include <gtest/gtest.h>

#include "game/engine.h"
#include "render/compose_frame.h"
#include "render/frame_render.h"
#include "render/headless_canvas.h"
#include "render/render_state.h"

namespace qm {
namespace {

using Kind = CanvasCall::Kind;

TEST(RenderTargets, FullSizeTargetsDoubleAboveATextureOf1024) {
    struct Case {
        // The pixel targets shrink with the edge: number 1 is half of it and number 3 an eighth,
        // so 1024 gives 512 and 128, and 2048 gives 1024 and 256.
        int gameWidth, edge, pixel1, pixel3;
    } cases[] = {{640, 1024, 512, 128}, {1024, 1024, 512, 128}, {1025, 2048, 1024, 256}};
    for (const Case& c : cases) {
        HeadlessCanvas canvas;
        const RenderTargets t = createRenderTargets(canvas, c.gameWidth);
        EXPECT_EQ(t.edge, c.edge) << c.gameWidth;
        EXPECT_EQ(canvas.imageSize(t.SceneTarget + 1).width, c.edge);
        EXPECT_EQ(canvas.imageSize(t.PixelTargets[1]).width, c.pixel1);
        EXPECT_EQ(canvas.imageSize(t.PixelTargets[3] + 1).width, c.pixel3);
        // The noise frames stay at 512 whatever the game width.
        EXPECT_EQ(canvas.imageSize(t.NoiseFrames + 7).width, 512);
        EXPECT_EQ(t.InterfaceTarget, t.SceneTarget + 2) << "created in order";
        // Targets get consecutive ids. The groups add up to 55, so the last id lies 54 above
        // SceneTarget; a group added, resized or moved past the end changes this sum.
        EXPECT_EQ(t.MirrorShapeTargets[3] + 1 - t.SceneTarget,
                  2 + 2 + 8 + 8 + 1 + 6 + 5 + 8 + 1 + 2 + 6 + 6 - 1);
    }
}

// An engine with a 640 x 480 picture shown at scale 1, starting 100 pixels from the left of the
// monitor. The engine owns the canvas, and `canvas` is a plain pointer to it that is valid as long
// as the engine keeps it.
class RenderCompose : public testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<HeadlessCanvas>();
        // Taken before the move, which leaves `owned` empty.
        canvas = owned.get();
        engine.canvas = std::move(owned);
        engine.world.globals.GameWidth = 640;
        engine.world.globals.GameHeight = 480;
        engine.world.globals.EngineState = EngineState::ingame;
        engine.tick.ScreenState = ScreenState::voll;
        engine.targets = createRenderTargets(*canvas, 640);
        engine.geometry.outputRect = {100, 0, 740, 480};  // pillar box on an 840 x 480 monitor
        engine.geometry.monitorWidth = 840;
        engine.geometry.monitorHeight = 480;
        canvas->recording = true;
    }

    // Composes once and returns only the calls of that run. It does not render a scene first, so
    // frameParity is whatever the test set.
    std::vector<CanvasCall> compose() {
        canvas->calls.clear();
        ComposeFrame(engine, *canvas, render, engine.geometry);
        return canvas->calls;
    }

    static Quad quad(float l, float t, float r, float b) { return rectQuad(l, t, r - l, b - t); }

    Engine engine;
    RenderState render;
    HeadlessCanvas* canvas = nullptr;
};

TEST_F(RenderCompose, ShowsThePreviousSceneTheInterfaceAndTheBars) {
    render.frameParity = 1;
    const auto calls = compose();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].texture, engine.targets.SceneTarget + 1) << "the previous frame's member";
    EXPECT_EQ(calls[0].texels, quad(0, 0, 640, 480));
    EXPECT_EQ(calls[0].dest, quad(100, 0, 740, 480));
    EXPECT_EQ(calls[1].texture, engine.targets.InterfaceTarget + 1);
    // Bars: left of the picture, and right of it as wide as the left bar plus 10.
    EXPECT_EQ(calls[2].dest, quad(0, 0, 100, 480));
    // 740 + 100 + 10 = 850, which runs ten pixels past the 840 wide monitor.
    EXPECT_EQ(calls[3].dest, quad(740, 0, 850, 480));
    EXPECT_EQ(calls[3].colours[0], 0xFF000000);
}

TEST_F(RenderCompose, OutsideTheGameOnlyTheSceneAndNothingWhenFlipped) {
    engine.world.globals.EngineState = EngineState::loading;
    auto calls = compose();
    // Neither the interface nor the two bars are drawn while loading, which leaves one call of the
    // usual four.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].blend, BlendEffect::Normal);
    engine.effects.mirror = true;
    EXPECT_TRUE(compose().empty());
}

TEST_F(RenderCompose, PixelateSamplesTheSmallerTarget) {
    // Level 2 divides both sides by 4, so the 640 x 480 scene occupies 160 x 120 texels of its
    // target.
    engine.effects.pixelateLevel = 2;
    const auto calls = compose();
    EXPECT_EQ(calls[0].texture, engine.targets.PixelTargets[2]);
    EXPECT_EQ(calls[0].texels, quad(0, 0, 160, 120));
}

// Zoom keeps the centre point where it is on screen. At 200 percent about (320, 240) the left edge
// is 100 - 320 = -220 and the top is 0 - 240 = -240, and the size doubles to 1280 x 960, giving
// 1060 and 720 for the far corner. At 100 percent the centre has no effect. Flip exchanges the top
// and bottom corners, mirror the left and right ones.
TEST_F(RenderCompose, ZoomWobbleFlipAndMirrorMoveTheSceneCorners) {
    struct Case {
        const char* what;
        int zoom;
        Vec2 centre;
        bool flip, mirror;
        Quad dest;
    } cases[] = {
        {"no zoom, any centre", 100, {300, 200}, false, false, quad(100, 0, 740, 480)},
        {"double size from the top-left", 200, {0, 0}, false, false, quad(100, 0, 1380, 960)},
        {"double size about the centre",
         200,
         {320, 240},
         false,
         false,
         quad(-220, -240, 1060, 720)},
        {"flipped",
         100,
         {0, 0},
         true,
         false,
         {Vec2{100, 480}, Vec2{740, 480}, Vec2{740, 0}, Vec2{100, 0}}},
        {"mirrored",
         100,
         {0, 0},
         false,
         true,
         {Vec2{740, 0}, Vec2{100, 0}, Vec2{100, 480}, Vec2{740, 480}}},
    };
    for (const Case& c : cases) {
        // All four settings are written for each case, so nothing carries over from the one
        // before.
        engine.effects.ZoomPercent = c.zoom;
        engine.effects.zoomCentre = c.centre;
        engine.effects.flip = c.flip;
        engine.effects.mirror = c.mirror;
        EXPECT_EQ(compose()[0].dest, c.dest) << c.what;
    }
}

TEST_F(RenderCompose, NegativeAndGlowCopies) {
    engine.effects.negative = true;
    engine.effects.glowType = GlowType::Bloom;
    engine.effects.glowIntensity = 0.5;
    engine.effects.glowStrength = 200;
    const auto calls = compose();
    ASSERT_EQ(calls[0].kind, Kind::FillRect) << "white under the inverted scene";
    EXPECT_EQ(calls[1].blend, BlendEffect::InvMultiply);
    // Calls 0 and 1 are the white rectangle and the scene, so copy k is call 1 + k. Each copy
    // grows by 4 pixels per side: the sixth runs from (76, -24) to (764, 504). The alpha is 200 x
    // 0.5 = 100, or 0x64.
    for (int k = 1; k <= 6; ++k) {
        const CanvasCall& copy = calls[1 + k];
        EXPECT_EQ(copy.blend, BlendEffect::Add);
        EXPECT_EQ(copy.colours[0], 0x64FFFFFFu) << "alpha 200 x 0.5";
        EXPECT_EQ(copy.dest[0], (Vec2{100.0f - 4 * k, -4.0f * k}));
        EXPECT_EQ(copy.dest[2], (Vec2{740.0f + 4 * k, 480.0f + 4 * k}));
    }
    engine.tick.ScreenState = ScreenState::leer;
    // Four calls are the plain composite again: scene, interface and two bars.
    EXPECT_EQ(compose().size(), 4u) << "no negative or glow on an empty screen";
}

TEST_F(RenderCompose, FrameDrawsIntoThisFramesMembersAndSwapsThem) {
    canvas->calls.clear();
    renderFrame(engine, render);
    EXPECT_EQ(render.frameParity, 1);
    EXPECT_EQ(canvas->presented, 1);
    // The scene pass cleared this frame's member (base + 1); the composite read base + 0.
    ASSERT_GE(canvas->calls.size(), 3u);
    EXPECT_EQ(canvas->calls[0].kind, Kind::Clear);
    EXPECT_EQ(canvas->calls[0].target, engine.targets.SceneTarget + 1);
    bool composedPrevious = false;
    // The composite's own calls carry target -1, which tells them from passes that read the same
    // texture into another target.
    for (const CanvasCall& call : canvas->calls)
        composedPrevious |= call.target == -1 && call.texture == engine.targets.SceneTarget;
    EXPECT_TRUE(composedPrevious);

    // Both flags together make a skip. The parity must stay too, or the next composite would read
    // a member that was not drawn.
    engine.script.cutmode.incutscene = engine.script.cutmode.jumpover = true;
    renderFrame(engine, render);
    EXPECT_EQ(canvas->presented, 1) << "a skip keeps the last picture";
    EXPECT_EQ(render.frameParity, 1);
}

// Each frame that finds more capture requests than it served copies its scene into the next
// slot of the ring; the composite then starts its copies after that slot.
TEST_F(RenderCompose, MotionBlurTakesOneCopyPerRequestIntoTheNextSlot) {
    EffectState& fx = engine.effects;
    fx.motionBlur = true;
    fx.motionBlurFrames = 11;
    fx.wobbleActive = true;
    const int history = engine.targets.MotionBlurHistory;
    // Renders one frame and returns the slots captured in it. A capture is recognised by the clear
    // of its target; the five history targets are slots 1 to 5, hence the + 1.
    const auto capturesInto = [&] {
        canvas->calls.clear();
        renderFrame(engine, render);
        std::vector<int> targets;
        for (const CanvasCall& call : canvas->calls) {
            if (call.kind == Kind::Clear && call.target >= history && call.target < history + 5)
                targets.push_back(call.target - history + 1);
        }
        return targets;
    };
    struct Step {
        int newRequests;
        std::vector<int> slots;  // captured into
        int nextSlot;
    } steps[] = {{0, {}, 1}, {1, {1}, 2}, {0, {}, 2}, {3, {2}, 3}, {1, {3}, 4}};
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++frame);
        // The frame number serves as the wobble, so the corners stored with a slot show which
        // frame filled it.
        fx.wobble[0] = {static_cast<float>(frame), 0};
        fx.motionCaptureRequests += step.newRequests;
        EXPECT_EQ(capturesInto(), step.slots);
        EXPECT_EQ(render.motionBlurSlot, step.nextSlot);
        for (int slot : step.slots)
            EXPECT_EQ(render.motionBlurCorners[slot][0].x, frame) << "the wobble of the capture";
    }
}

// The action text is built for frames that draw the interface: in game, and not while a
// cutscene is skipped.
TEST_F(RenderCompose, AFrameStoresTheActionTextOnlyWhenItDrawsTheInterface) {
    struct Case {
        EngineState state;
        bool skipping;
        bool built;
    } cases[] = {{EngineState::ingame, false, true},
                 {EngineState::loading, false, false},
                 {EngineState::ingame, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << (c.skipping ? " skipping" : ""));
        engine.world.globals.EngineState = c.state;
        engine.script.cutmode.incutscene = engine.script.cutmode.jumpover = c.skipping;
        // A marker the builder would overwrite; if it survives, the text was not built.
        engine.interaction.ActionText = "stale";
        renderFrame(engine, render);
        EXPECT_EQ(engine.interaction.ActionText != "stale", c.built);
    }
}

}  // namespace
}  // namespace qm
