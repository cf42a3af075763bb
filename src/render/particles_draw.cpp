/*
 * Draws the active particles of the ring as rotated pictures, in the one layer the emitter's view
 * names. drawSceneParticles can be called once per layer; only the matching call goes on to
 * DrawParticle. That function finds the particle's object and current frame, picks tint and blend,
 * and draws each picture of the frame as a turned quad.
 */
#include "render/particles_draw.h"

#include <cmath>
#include <string>

#include "game/engine.h"
#include "render/render_state.h"
#include "render/scene_colour.h"
#include "render/scene_images.h"

namespace qm {

void drawSceneParticles(const Engine& engine, const Drawing& out, ParticleLayer layer) {
    if (engine.particles.emitter.view != static_cast<int>(layer)) return;
    // Slots start at 1. They are drawn in slot order, not by age, so where particles overlap the
    // higher slot lies on top.
    for (int slot = 1; slot <= kMaxParticles; ++slot) {
        if (engine.particles.ring[slot].active) DrawParticle(engine, out, slot);
    }
}

void DrawParticle(const Engine& engine, const Drawing& out, int slot) {
    const Particle& p = engine.particles.ring[slot];
    const World& world = engine.world;
    const Robj* def = world.objs.stored(p.object);
    if (!def) return;
    const int state = p.state;
    // The frame number is kept per state, and it is checked before the frame is fetched because
    // the object may lack it.
    const int number = p.frame[state];
    if (!def->frame.valid(state, number)) return;
    const Rframe& frame = def->frame.get(state, number);

    const Rroom& room = world.rooms.get(world.globals.currentRoom);
    Argb colour = makeArgb(255, room.lightist[1], room.lightist[2], room.lightist[3]);
    BlendEffect blend = BlendEffect::Normal;
    // Additive particles are drawn in plain white, so the room's light does not dim them; others
    // are tinted by it.
    if (def->drawadd) {
        colour = kOpaqueWhite;
        blend = BlendEffect::Add;
    }
    const float cosR = static_cast<float>(std::cos(p.rotation));
    const float sinR = static_cast<float>(std::sin(p.rotation));
    const float baseX = static_cast<float>(roundHalfEven(p.x));
    const float baseY = static_cast<float>(roundHalfEven(p.y));
    for (const FrameImage& image : frameImages(frame)) {
        if (image.name.empty()) continue;
        // Particles have a cache of their own because an entry is keyed by the frame alone:
        // sharing it with the "par" prefix would make entries found for other prefixes fail their
        // check and be searched again.
        const Rimg* record = drawableImage(
            engine.images, out.state.particleImages.resolve(engine.images, frame, image.number,
                                                            "par", image.name));
        if (!record) continue;
        const int w = record->width;
        const int h = record->height;
        const Vec2 middle{baseX + static_cast<float>(image.dx),
                          baseY + static_cast<float>(image.dy)};
        // Corners about the middle point (w div 2, h div 2), turned clockwise on screen.
        const float left = static_cast<float>(-(w / 2));
        // Using h - h / 2 for the far side keeps odd sizes whole: a height of 5 runs from -2 to 3.
        const float top = static_cast<float>(-(h / 2));
        const float right = static_cast<float>(w - w / 2);
        const float bottom = static_cast<float>(h - h / 2);
        // With y growing downwards, a positive angle turns clockwise: at a quarter turn the point
        // (1, 0) goes to (0, 1), below the middle.
        const auto turned = [&](float px, float py) {
            return Vec2{middle.x + px * cosR - py * sinR, middle.y + px * sinR + py * cosR};
        };
        const Quad dest = {turned(left, top), turned(right, top), turned(right, bottom),
                           turned(left, bottom)};
        out.canvas.texMap(record->id, wholeImage(*record), dest, allCorners(colour), blend);
    }
}

}  // namespace qm
