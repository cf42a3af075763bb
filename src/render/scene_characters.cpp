/*
 * Draws a character's current animation frame, up to two images placed around a foot point, then
 * scaled, lit and optionally mirrored or turned upside down. DrawCharacter fills a CharacterPose
 * from the character's own action and zoom, and drawCharacterPose does the rest for that or
 * another pose. The mirrored flag comes from the caller, usually by way of drawnMirrored. A
 * missing character, look or frame draws nothing.
 */
#include "render/scene_characters.h"

#include <cmath>
#include <string>
#include <utility>

#include "game/engine.h"
#include "render/render_state.h"
#include "render/scene_colour.h"
#include "render/scene_images.h"

namespace qm {

namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundToInt(double value) {
    return static_cast<int>(roundHalfEven(value));
}

}  // namespace

bool drawnMirrored(const Engine& engine, int slot) {
    const Rroomchar& ch = engine.world.chars.get(slot);
    const Rcharacter* look = engine.world.looks.stored(ch.sourcenum);
    // A missing look counts as one without left-facing animations.
    return ch.startdirection == 4 && !(look && look->useleft);
}

void DrawCharacter(const Engine& engine, const Drawing& out, int slot, bool mirrored) {
    const Rroomchar& ch = engine.world.chars.get(slot);
    drawCharacterPose(engine, out, slot,
                      {.animation = ch.aktion, .mirrored = mirrored, .scale = ch.zoom});
}

void drawCharacterPose(const Engine& engine, const Drawing& out, int slot,
                       const CharacterPose& pose) {
    const World& world = engine.world;
    const Rroomchar* ch = world.chars.stored(slot);
    if (!ch || !world.looks.stored(ch->sourcenum)) return;
    const Rcharacter& look = world.looks.get(ch->sourcenum);
    const int anim = pose.animation;
    // Positions are kept per animation, so a pose that names another animation than the current
    // action uses that animation's own position.
    const int pos = ch->anipos[anim];
    if (!look.frame.valid(anim, pos)) return;
    const Rframe& frame = look.frame.get(anim, pos);
    if (frame.image1.empty() && frame.image2.empty()) return;

    const Rroom& room = world.rooms.get(world.globals.currentRoom);
    const double q = pose.scale;
    const double shrink = q > 1 ? q - 1 : 0;
    const int lookWidth = look.width[anim];
    int mx = look.middle[anim].x;
    const int my = look.middle[anim].y;
    // Mirroring measures the middle from the other edge: width 60 and middle 20 give 40.
    if (pose.mirrored) mx = lookWidth - mx;

    Argb colour;
    BlendEffect blend = BlendEffect::Normal;
    // In the dark mode the figure is erased from the target at full strength, whatever its own
    // opacity and light.
    if (engine.effects.classicDark) {
        colour = kOpaqueWhite;
        blend = BlendEffect::Eraser;
    } else {
        colour = makeArgb(ch->alphaist, litChannel(ch->lightist[1], room.lightist[1]),
                          litChannel(ch->lightist[2], room.lightist[2]),
                          litChannel(ch->lightist[3], room.lightist[3]));
    }

    const TPoint shake = engine.characters.ShakeOffset;
    const TPoint slide = engine.room.SlideOffset;
    // The two parts are rounded before the subtraction: 10.6 and 0.4 give 11 - 0 = 11, where
    // rounding the difference would give 10.
    const int footX = roundToInt(ch->position.x) - roundToInt(ch->walkpixel.x);
    const int footY = roundToInt(ch->position.y) - roundToInt(ch->walkpixel.y);
    const bool whole = !engine.effects.SmoothScaling;
    const std::string prefix = "cha" + std::to_string(slot);

    // The frame's images are cached per frame; everyone wearing the costume shares the frame, so
    // an index found under another character's prefix is looked up again.
    for (const FrameImage& image : frameImages(frame)) {
        if (image.name.empty()) continue;
        const Rimg* record = drawableImage(
            engine.images,
            out.state.frameImages.resolve(engine.images, frame, image.number, prefix, image.name));
        if (!record) continue;
        // The left edge of a mirrored image is measured from the right side of the look: width 60,
        // dx 5 and an image 40 wide give 15.
        const int offsetX = pose.mirrored ? lookWidth - image.dx - record->width : image.dx;
        // Scales the offset about the middle point, which x subtracts again below. With q 0.5, mx
        // 20 and offset 10 this gives 15, so the image starts 5 pixels left of the middle instead
        // of 10.
        const int scaledX = static_cast<int>(std::trunc((1 - q) * mx + q * offsetX));
        const int scaledY = static_cast<int>(std::trunc((1 - q) * my + q * image.dy));
        const int x =
            footX + scaledX + shake.x + slide.x + pose.shiftX + room.wx - room.position.x - mx;
        int y = footY + scaledY + shake.y + slide.y + pose.shiftY - room.position.y - my;
        const int w = static_cast<int>(std::trunc(record->width * q));
        int h = static_cast<int>(std::trunc(record->height * q));
        if (pose.upsideDown) {
            y = 2 * footY - y - world.globals.GameHeight / 60 - room.position.y;
            // With a negative height the image's top row lies at y and the rest runs upward from
            // it.
            h = -h;
        }

        // An enlarged image samples slightly less than its full size: 40 texels at scale 1.5
        // become 39.5, cut to 39 without smooth scaling. At scale 1 or below nothing is taken off.
        double texW = record->width - shrink;
        double texH = record->height - shrink;
        if (whole) {
            texW = std::trunc(texW);
            texH = std::trunc(texH);
        }
        const Quad texels = rectQuad(0, 0, static_cast<float>(texW), static_cast<float>(texH));
        Quad dest = rectQuad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                             static_cast<float>(h));
        if (pose.mirrored) {
            // The corners trade their x while the texel quad stays as it is, so the image is
            // reversed within the same rectangle.
            std::swap(dest[0].x, dest[1].x);
            std::swap(dest[3].x, dest[2].x);
        }
        out.canvas.texMap(record->id, texels, dest, allCorners(colour), blend);
    }
}

}  // namespace qm
