/*
 * Draws one frame in a fixed order: snapshot of the old scene, new scene, effect passes,
 * interface, then the composite and any film in the window. The scene and interface targets come
 * in pairs, and frameParity picks the one written now and the one holding the previous frame. The
 * parity flips only after the window is presented, so every step of a frame sees the same pairing.
 * During a cutscene skip the parity and a wanted snapshot are left as they are.
 */
#include "render/frame_render.h"

#include <optional>

#include "game/action_text.h"
#include "game/cutscene_skip.h"
#include "game/engine.h"
#include "render/compose_frame.h"
#include "render/effect_passes.h"
#include "render/film_draw.h"
#include "render/interface_pass.h"
#include "render/render_state.h"
#include "render/scene.h"

namespace qm {

namespace {

constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kBlack = 0xFF000000;
constexpr Argb kClear = 0x00000000;

void copyScene(const Engine& engine, const Drawing& out, int member) {
    const Quad area = gameArea(engine);
    out.canvas.texMap(member, area, area, allCorners(kWhite), BlendEffect::Normal);
}

// Pixelate or blur at level n: the previous frame's scene at 1 / 2^n of its size.
void pixelatePass(const Engine& engine, const Drawing& out) {
    // The level also indexes PixelTargets directly, so the range check guards the array as well as
    // the shift. At level 2, a game 640 wide is drawn 640 >> 2 = 160 wide.
    const int level = engine.effects.pixelateLevel;
    if (level < 1 || level > 3) return;
    const RenderTargets& t = engine.targets;
    const int parity = out.state.frameParity;
    const int W = engine.world.globals.GameWidth, H = engine.world.globals.GameHeight;
    Canvas& canvas = out.canvas;
    canvas.beginTarget(thisFrame(t.PixelTargets[level], parity), kClear);
    canvas.texMap(previousFrame(t.SceneTarget, parity), gameArea(engine),
                  rectQuad(0, 0, static_cast<float>(W >> level), static_cast<float>(H >> level)),
                  allCorners(kWhite), BlendEffect::Normal);
    canvas.endTarget();
}

// Motion blur keeps the last five scenes in a ring, with the wobble corners of each. All
// requests made since the last capture are served by one.
void motionBlurCapture(const Engine& engine, const Drawing& out) {
    const EffectState& fx = engine.effects;
    RenderState& state = out.state;
    // A new start rewinds the ring to slot 1 and the taken count to 0. A request count of 0 then
    // captures nothing yet, while any other count captures at once.
    if (fx.motionBlurStarts != state.motionBlurStartsSeen) {
        state.motionBlurStartsSeen = fx.motionBlurStarts;
        state.motionBlurSlot = 1;
        state.motionCapturesTaken = 0;
    }
    if (fx.motionCaptureRequests == state.motionCapturesTaken) return;
    const RenderTargets& t = engine.targets;
    const int slot = state.motionBlurSlot;
    if (t.MotionBlurHistory >= 0) {
        // Slots run from 1 to 5 but the targets are consecutive from MotionBlurHistory, so slot 1
        // is the first target and slot 5 is the base plus 4. The corners are indexed by the slot
        // itself.
        out.canvas.beginTarget(t.MotionBlurHistory + slot - 1, kClear);
        copyrender2(engine, out);
        out.canvas.endTarget();
    }
    if (fx.wobbleActive) state.motionBlurCorners[slot] = fx.wobble;
    state.motionBlurSlot = slot >= 5 ? 1 : slot + 1;
    // Taking over the whole count settles the backlog: with 4 taken and 7 requested, one capture
    // is made and the next frame makes none.
    state.motionCapturesTaken = fx.motionCaptureRequests;
}

// The scene last drawn, over black, frozen for a blend transition or a view slide. Taken before
// this frame's scene: the ticks that asked for it ran after that scene was drawn.
void transitionSnapshot(const Engine& engine, const Drawing& out) {
    if (!engine.room.snapshotWanted || engine.targets.TransitionSnapshot < 0) return;
    // No clear is needed, because copyrenderblack first fills the whole game area with opaque
    // black.
    out.canvas.beginTarget(engine.targets.TransitionSnapshot, std::nullopt);
    copyrenderblack(engine, out);
    out.canvas.endTarget();
}

}  // namespace

// Once drawFrame has flipped the parity, the "previous" scene is the one just drawn, so between
// frames this gives the latest picture.
void copyrender(const Engine& engine, const Drawing& out) {
    copyScene(engine, out, previousFrame(engine.targets.SceneTarget, out.state.frameParity));
}

void copyrender2(const Engine& engine, const Drawing& out) {
    copyScene(engine, out, thisFrame(engine.targets.SceneTarget, out.state.frameParity));
}

void copyrenderblack(const Engine& engine, const Drawing& out) {
    // The fill reaches 10 pixels past each edge: a width of 640 is covered from -10 to 650.
    out.canvas.fillRect(-10, -10, static_cast<float>(engine.world.globals.GameWidth + 20),
                        static_cast<float>(engine.world.globals.GameHeight + 20), kBlack,
                        BlendEffect::Normal);
    copyrender(engine, out);
}

void renderFrame(Engine& engine, RenderState& state) {
    const bool skipping = skipInProgress(engine);
    if (!skipping && engine.world.globals.EngineState == EngineState::ingame)
        BuildActionText(engine);
    drawFrame(engine, drawingOf(engine, state));
    // The request is cleared here because drawFrame sees the engine as const. It must come after
    // the draw, which reads the flag, and a skipped frame leaves it set for a later one.
    if (!skipping && engine.room.snapshotWanted) {
        engine.room.snapshotWanted = false;
        engine.room.snapshotTaken = true;
    }
}

void drawFrame(const Engine& engine, const Drawing& out) {
    if (skipInProgress(engine)) return;
    Canvas& canvas = out.canvas;
    const RenderTargets& t = engine.targets;
    const int parity = out.state.frameParity;

    limitToGameArea(t, canvas, engine.world.globals.GameWidth, engine.world.globals.GameHeight);
    transitionSnapshot(engine, out);
    if (engine.effects.FxShapesEnabled &&
        engine.world.rooms.stored(engine.world.globals.currentRoom))
        drawFxShapePasses(engine, out);

    canvas.beginTarget(thisFrame(t.SceneTarget, parity), kClear);
    DrawScene(engine, out);
    canvas.endTarget();

    pixelatePass(engine, out);
    if (engine.effects.warpspeed) warpspeedPass(engine, out);
    if (engine.effects.heatRows > 0) heatPass(engine, out);
    if (engine.effects.underwater) underwaterPass(engine, out);
    // Needs this frame's finished scene, so it must stay after DrawScene and before the parity
    // flip, which would make copyrender2 pick the other target.
    motionBlurCapture(engine, out);

    canvas.beginTarget(thisFrame(t.InterfaceTarget, parity), kClear);
    DrawInterface(engine, out);
    canvas.endTarget();

    // Must run before drawFilm, which would otherwise find the old frame number on record and
    // paint black for each new picture.
    uploadFilmPicture(engine, out);
    canvas.beginWindow(kBlack);
    ComposeFrame(engine, canvas, out.state, engine.geometry);
    drawFilm(engine, canvas, out.state, engine.geometry);
    canvas.present();

    out.state.frameParity ^= 1;
}

}  // namespace qm
