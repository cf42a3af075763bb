#include "render/frame_render.h"

#include "game/engine.h"
#include "render/compose_frame.h"
#include "render/effect_passes.h"
#include "render/interface_pass.h"
#include "render/scene.h"

namespace qm {

namespace {

constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kBlack = 0xFF000000;
constexpr Argb kClear = 0x00000000;

Quad gameArea(const Engine& engine) {
    return rectQuad(0, 0, static_cast<float>(engine.world.globals.GameWidth),
                    static_cast<float>(engine.world.globals.GameHeight));
}

void copyScene(Engine& engine, int member) {
    const Quad area = gameArea(engine);
    engine.canvas->texMap(member, area, area, allCorners(kWhite), BlendEffect::Normal);
}

// Pixelate or blur at level n: the previous frame's scene at 1 / 2^n of its size.
void pixelatePass(Engine& engine) {
    const int level = engine.effects.pixelateLevel;
    if (level < 1 || level > 3) return;
    const RenderTargets& t = engine.targets;
    const int parity = engine.frame.FrameParity;
    const int W = engine.world.globals.GameWidth, H = engine.world.globals.GameHeight;
    Canvas& canvas = *engine.canvas;
    canvas.beginTarget(thisFrame(t.PixelTargets[level], parity), kClear);
    canvas.texMap(previousFrame(t.SceneTarget, parity), gameArea(engine),
                  rectQuad(0, 0, static_cast<float>(W >> level), static_cast<float>(H >> level)),
                  allCorners(kWhite), BlendEffect::Normal);
    canvas.endTarget();
}

// Motion blur keeps the last five scenes in a ring, with the wobble corners of each.
void motionBlurCapture(Engine& engine) {
    ScreenEffects& fx = engine.effects;
    if (!fx.motionCaptureRequested) return;
    const RenderTargets& t = engine.targets;
    const int slot = fx.motionBlurSlot;
    if (t.MotionBlurHistory >= 0) {
        engine.canvas->beginTarget(t.MotionBlurHistory + slot - 1, kClear);
        copyrender2(engine);
        engine.canvas->endTarget();
    }
    if (fx.wobbleActive) fx.motionBlurCorners[slot] = fx.wobble;
    fx.motionBlurSlot = slot >= 5 ? 1 : slot + 1;
    fx.motionCaptureRequested = false;
}

}  // namespace

void copyrender(Engine& engine) {
    copyScene(engine, previousFrame(engine.targets.SceneTarget, engine.frame.FrameParity));
}

void copyrender2(Engine& engine) {
    copyScene(engine, thisFrame(engine.targets.SceneTarget, engine.frame.FrameParity));
}

void copyrenderblack(Engine& engine) {
    engine.canvas->fillRect(-10, -10, static_cast<float>(engine.world.globals.GameWidth + 20),
                            static_cast<float>(engine.world.globals.GameHeight + 20), kBlack,
                            BlendEffect::Normal);
    copyrender(engine);
}

void RenderFrame(Engine& engine) {
    const Rcutmode& cut = engine.script.cutmode;
    if (cut.incutscene && cut.jumpover) return;
    Canvas& canvas = *engine.canvas;
    const RenderTargets& t = engine.targets;
    const int parity = engine.frame.FrameParity;

    if (engine.effects.FxShapesEnabled &&
        engine.world.rooms.stored(engine.world.globals.currentRoom))
        DrawFxShapePasses(engine);

    canvas.beginTarget(thisFrame(t.SceneTarget, parity), kClear);
    DrawScene(engine);
    canvas.endTarget();

    pixelatePass(engine);
    if (engine.effects.warpspeed) WarpspeedPass(engine);
    if (engine.effects.heatRows > 0) HeatPass(engine);
    if (engine.effects.underwater) UnderwaterPass(engine);
    motionBlurCapture(engine);

    canvas.beginTarget(thisFrame(t.InterfaceTarget, parity), kClear);
    DrawInterface(engine);
    canvas.endTarget();

    canvas.beginWindow(kBlack);
    ComposeFrame(engine);
    canvas.present();

    engine.frame.FrameParity ^= 1;
}

}  // namespace qm
