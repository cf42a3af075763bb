#include "render/effect_passes.h"

#include <random>

#include "game/engine.h"
#include "render/frame_render.h"
#include "render/render_state.h"
#include "render/scene.h"
#include "render/scene_colour.h"

namespace qm {

namespace {

constexpr Argb kHeatCopies = 0x88FFFFFF;
constexpr int kStripePeriod = 64;

// The rows each underwater level erases, relative to a stripe's top, [from, to).
struct RowRange {
    int from;
    int to;
};
constexpr RowRange kStripes[4][3] = {
    {{0, 4}, {12, 24}, {24, 56}},
    {{0, 12}, {24, 64}, {0, 0}},
    {{0, 36}, {44, 56}, {0, 0}},
    {{0, 44}, {56, 64}, {0, 0}},
};

// This frame's member of scratch pair `pair` (0..3), or -1.
int scratch(const Engine& engine, const Drawing& out, int pair) {
    const int first = thisFrame(engine.targets.EffectScratch, out.state.frameParity);
    return first < 0 ? -1 : first + 2 * pair;
}

void copyInto(const Engine& engine, const Drawing& out, int target,
              void (*copy)(const Engine&, const Drawing&)) {
    out.canvas.beginTarget(target, kTransparentBlack);
    copy(engine, out);
    out.canvas.endTarget();
}

// A scratch copy over the game area, moved by (dx, dy).
void drawMoved(const Engine& engine, const Drawing& out, int texture, float dx, float dy,
               Argb colour) {
    const Quad area = gameArea(engine);
    Quad moved = area;
    for (Vec2& corner : moved)
        corner = {corner.x + dx, corner.y + dy};
    out.canvas.texMap(texture, area, moved, allCorners(colour), BlendEffect::Normal);
}

// Makes rows [from, to) of the current target transparent across the game's width.
void eraseRows(const Engine& engine, const Drawing& out, int from, int to) {
    if (to <= from) return;
    out.canvas.fillRect(0, static_cast<float>(from),
                        static_cast<float>(engine.world.globals.GameWidth),
                        static_cast<float>(to - from), kOpaqueWhite, BlendEffect::Eraser);
}

// Seeded once from a copy of the engine's generator: repeatable, and the game's own numbers
// stay as they would be without drawing.
std::mt19937& jitterRandom(const Engine& engine, const Drawing& out) {
    std::optional<std::mt19937>& random = out.state.effectRandom;
    if (!random) {
        std::mt19937 copy = engine.random;
        random.emplace(copy());
    }
    return *random;
}

// Keeps only the heat rows of strength `value` in the current target.
void eraseHeatRows(const Engine& engine, const Drawing& out, uint8_t value) {
    const std::vector<uint8_t>& rows = engine.effects.heat.rows;
    const int count = static_cast<int>(rows.size());
    for (int row = 0; row < count;) {
        if (rows[static_cast<std::size_t>(row)] == value) {
            ++row;
            continue;
        }
        const int from = row;
        while (row < count && rows[static_cast<std::size_t>(row)] != value)
            ++row;
        eraseRows(engine, out, from, row);
    }
}

void eraseStripes(const Engine& engine, const Drawing& out, int level) {
    const int H = engine.world.globals.GameHeight;
    const int scroll = engine.effects.underwaterScroll;
    for (int b = 0; b <= H / kStripePeriod + 1; ++b) {
        const int y = kStripePeriod * b - scroll;
        for (const RowRange& r : kStripes[level])
            eraseRows(engine, out, y + r.from, y + r.to);
    }
}

}  // namespace

// Two copies of the previous frame's scene laid over this one, each trembling by a fraction of
// a pixel.
void warpspeedPass(const Engine& engine, const Drawing& out) {
    const int copies[] = {scratch(engine, out, 0), scratch(engine, out, 1)};
    if (copies[0] < 0) return;
    for (int target : copies)
        copyInto(engine, out, target, copyrender);
    if (engine.tick.ScreenState == ScreenState::leer) return;
    const Argb colour = whiteWithAlpha((int64_t{engine.effects.warpspeedValue} + 128) & 0xFF);
    std::mt19937& random = jitterRandom(engine, out);
    std::uniform_int_distribution<int> three(0, 2);
    out.canvas.beginTarget(thisFrame(engine.targets.SceneTarget, out.state.frameParity),
                           std::nullopt);
    for (int texture : copies) {
        const int r1 = three(random);
        const int r2 = three(random);
        drawMoved(engine, out, texture, static_cast<float>((r1 - 1.5) / 10),
                  static_cast<float>((r2 - 1.5) / 10), colour);
    }
    out.canvas.endTarget();
}

// The rows of strength 1 and of strength 2 copied over the scene, shifted right.
void heatPass(const Engine& engine, const Drawing& out) {
    const int copies[] = {scratch(engine, out, 0), scratch(engine, out, 1)};
    if (copies[0] < 0) return;
    for (int k = 0; k < 2; ++k) {
        copyInto(engine, out, copies[k], copyrender2);
        out.canvas.beginTarget(copies[k], std::nullopt);
        eraseHeatRows(engine, out, static_cast<uint8_t>(k + 1));
        out.canvas.endTarget();
    }
    if (engine.tick.ScreenState == ScreenState::leer) return;
    out.canvas.beginTarget(thisFrame(engine.targets.SceneTarget, out.state.frameParity),
                           std::nullopt);
    drawMoved(engine, out, copies[0], 0.7f, 0, kHeatCopies);
    drawMoved(engine, out, copies[1], 1.4f, 0, kHeatCopies);
    out.canvas.endTarget();
}

// Four stripe patterns of the scene, moved half a pixel and a pixel each way.
void underwaterPass(const Engine& engine, const Drawing& out) {
    if (scratch(engine, out, 0) < 0) return;
    for (int level = 0; level < 4; ++level) {
        const int target = scratch(engine, out, level);
        copyInto(engine, out, target, copyrender2);
        out.canvas.beginTarget(target, std::nullopt);
        eraseStripes(engine, out, level);
        out.canvas.endTarget();
    }
    if (engine.tick.ScreenState == ScreenState::leer) return;
    out.canvas.beginTarget(thisFrame(engine.targets.SceneTarget, out.state.frameParity),
                           std::nullopt);
    const float shifts[] = {0.5f, 1, -0.5f, -1};
    for (int level = 0; level < 4; ++level)
        drawMoved(engine, out, scratch(engine, out, level), shifts[level], 0, kOpaqueWhite);
    out.canvas.endTarget();
}

}  // namespace qm
