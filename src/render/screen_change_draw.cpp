/*
 * Covers the scene while one room gives way to another. Black overlays follow the room's fade
 * value: a high value leaves the scene open and a falling one closes it, each shape worked out
 * afresh from that value, so no progress is kept between calls. The entry point picks the shape by
 * transition type, then adds the steps that apply only in the game: a full black cover for an
 * empty screen, and the old room's snapshot for the blend types. The snapshot comes last, so it
 * also lies over the black cover.
 */
#include "render/screen_change_draw.h"

#include <algorithm>

#include "game/engine.h"
#include "render/render_state.h"
#include "render/scene.h"
#include "render/scene_colour.h"
#include "util/numbers.h"

namespace qm {

namespace {

// Matched against the room's ScreenChangeType, so the values matter: counting on from 1, the
// rectangle is 2, the circle 3, the shutters 4 and the clock 5.
enum Transition { kFadeBlack = 1, kRectangle, kCircle, kShutters, kClock };
constexpr int kFirstBlend = 6;  // blend and blendslow fade the old scene out over the new one
// Stands in for a side of the hole picture whose size the canvas reports as 0 or less.
constexpr int kHoleTexels = 512;

// Borrows the Drawing by reference, so it must not outlive the draw call that builds it.
struct Screen {
    const Drawing& out;
    int W;
    int H;

    void fill(double left, double top, double width, double height, Argb colour) const {
        out.canvas.fillRect(static_cast<float>(left), static_cast<float>(top),
                            static_cast<float>(width), static_cast<float>(height), colour,
                            BlendEffect::Normal);
    }
    void black(double left, double top, double width, double height) const {
        fill(left, top, width, height, kOpaqueBlack);
    }
};

int64_t rounded(double value) {
    return roundHalfEven(value);
}

// A black frame that closes from the edges towards the centre as f falls.
void rectangleFade(const Screen& s, int f) {
    // Turns the opening fade value into a closing amount. With a 640 x 480 screen and f = 55, v is
    // 200, so the top and bottom bars are 188 pixels high and the side bars 251 wide; at f = 0
    // they meet in the middle.
    const int v = 255 - f;
    const int64_t t = rounded((s.H / 2) / 255.0 * v);
    const int64_t w = rounded((s.W / 2) / 255.0 * v);
    s.black(0, 0, s.W, t);
    // The height runs past the lower screen edge; only the start of the bar matters. The side bars
    // overlap this one, which does not show because all are opaque.
    s.black(0, s.H - t, s.W, s.H);
    s.black(0, t, w, s.H - t);
    s.black(s.W - w, t, s.W, s.H - t);
}

// The hole picture stretched around the centre, black beyond it; at f = 255 the hole is twice
// the screen's size.
void circleFade(const Screen& s, int f, int hole) {
    const int cx = s.W / 2, cy = s.H / 2;
    // Half the height and half the width of the stretched picture. At f = 255 they equal the full
    // screen height and width, which puts the picture's edges outside the screen.
    const int64_t l = rounded(cy / 255.0 * 2 * f);
    const int64_t o = rounded(cx / 255.0 * 2 * f);
    // Without a hole picture only the bars below are drawn, which leaves a rectangular opening.
    if (hole >= 0) {
        const ImageSize size = s.out.canvas.imageSize(hole);
        // The editor's hole picture is 512 x 512; another size is stretched whole.
        const float tw = static_cast<float>(size.width > 0 ? size.width : kHoleTexels);
        const float th = static_cast<float>(size.height > 0 ? size.height : kHoleTexels);
        s.out.canvas.texMap(hole, rectQuad(0, 0, tw, th),
                            rectQuad(static_cast<float>(cx - o), static_cast<float>(cy - l),
                                     static_cast<float>(2 * o), static_cast<float>(2 * l)),
                            allCorners(kOpaqueWhite), BlendEffect::Normal);
    }
    // Bars are needed only while the picture's edge is on screen or one pixel outside it. For H =
    // 480, f = 127 gives l = 239 and bars are drawn; f = 129 gives l = 243 and they are skipped.
    if (cy - l >= -1) {
        s.black(-1, -1, s.W + 2, cy - l + 1);
        s.black(-1, cy + l, s.W + 2, s.H + 2);
    }
    if (cx - o >= -1) {
        s.black(-1, -1, cx - o + 1, s.H + 2);
        s.black(cx + o, -1, s.W + 1, s.H + 2);
    }
}

// Ten bands, each closing from its top; band i starts 10 i steps of F after the first.
void shuttersFade(const Screen& s, int F) {
    const int band = s.H / 10;
    for (int i = 0; i < 10; ++i) {
        // F comes in unclamped. With H = 480 and F = 200, t is 56 - 10 i: band 0 is full at 48
        // pixels, band 1 has 46, band 5 has 6, and band 6 would be negative, so it is skipped.
        const int t = 256 - F - 10 * i;
        if (10 * i < 256 - F) s.black(0, i * band, s.W, std::min(band, t));
    }
}

// Black sweeping clockwise from twelve o'clock, one quarter per 64 steps of F.
void clockFade(const Screen& s, int F) {
    const float cx = static_cast<float>(s.W / 2), cy = static_cast<float>(s.H / 2);
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Progress within this quarter, capped at 64. At F = 100 quarters 0 and 1 stand at 64,
        // quarter 2 at 27, and quarter 3 is negative and not drawn.
        const int k = std::min(64, 255 - 64 * quarter - F);
        if (k <= 0) continue;
        const auto y = static_cast<float>(rounded(s.H / 64.0 * k));
        const auto x = static_cast<float>(rounded(s.W / 64.0 * k));
        Quad corners;
        switch (quarter) {
            case 0:
                corners = {Vec2{cx, cy}, {cx, -cy}, {cx + x, y - cy}, {}};
                break;
            case 1:
                corners = {Vec2{cx, cy}, {3 * cx, cy}, {3 * cx - x, cy + y}, {}};
                break;
            case 2:
                corners = {Vec2{cx, cy}, {cx, 3 * cy}, {cx - x, 3 * cy - y}, {}};
                break;
            default:
                corners = {Vec2{cx, cy}, {-cx, cy}, {x - cx, cy - y}, {}};
                break;
        }
        // Repeating the third corner collapses the quad into a triangle.
        corners[3] = corners[2];
        s.out.canvas.fillQuad(corners, allCorners(kOpaqueBlack), BlendEffect::Normal);
    }
}

// The snapshot's opacity over the new room: whole until the fade-in passes 0, then fading out.
int snapshotAlpha(ScreenState screen, int F) {
    if (screen == ScreenState::fadein && F >= 0 && F <= 255) return 255 - F;
    return 255;
}

}  // namespace

void DrawScreenChange(const Engine& engine, const Drawing& out) {
    const Screen s{out, engine.world.globals.GameWidth, engine.world.globals.GameHeight};
    const bool inGame = engine.world.globals.EngineState == EngineState::ingame;
    const ScreenState screen = engine.tick.ScreenState;
    const int F = engine.room.FadeValue;
    const int f = std::clamp(F, 0, 255);
    const int type = engine.room.ScreenChangeType;

    // Fading in is drawn in every engine state, fading out only in the game.
    if (screen == ScreenState::fadein || (screen == ScreenState::fadeout && inGame)) {
        switch (type) {
            case kFadeBlack:
                s.fill(0, 0, s.W, s.H, makeArgb(255 - f, 0, 0, 0));
                break;
            case kRectangle:
                rectangleFade(s, f);
                break;
            case kCircle:
                circleFade(s, f, engine.frame.holeImage);
                break;
            case kShutters:
                shuttersFade(s, F);
                break;
            case kClock:
                clockFade(s, F);
                break;
            // The blend types land here too; their snapshot is drawn further down.
            default:
                break;
        }
    }
    if (!inGame) return;
    if (screen == ScreenState::leer) s.black(-1, -1, s.W + 2, s.H + 2);
    if (type >= kFirstBlend && screen != ScreenState::voll) {
        const Quad area = gameArea(engine);
        out.canvas.texMap(engine.targets.TransitionSnapshot, area, area,
                          allCorners(whiteWithAlpha(snapshotAlpha(screen, F))),
                          BlendEffect::Normal);
    }
}

}  // namespace qm
