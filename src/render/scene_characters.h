#pragma once

namespace qm {

struct Drawing;
struct Engine;

// Draws character slot `slot` in the current room at its stored perspective scale (`zoom`),
// left-right reversed when `mirrored`.
void DrawCharacter(const Engine& engine, const Drawing& out, int slot, bool mirrored);

// Whether a character is drawn left-right reversed: it faces left (direction 4) and its look
// has no left-facing animations of its own.
bool drawnMirrored(const Engine& engine, int slot);

// One way of drawing a character's current frame, shared by the character and its
// reflections.
struct CharacterPose {
    int animation = 0;
    bool mirrored = false;
    double scale = 1.0;
    int shiftX = 0;  // added to the position (mirror reflections)
    int shiftY = 0;
    bool upsideDown = false;  // floor reflection: flipped about the foot line
};

// Draws frame anipos[animation] of the character's look with the pose, resolving the frame's
// image cache under the character's own "cha" + slot images.
void drawCharacterPose(const Engine& engine, const Drawing& out, int slot,
                       const CharacterPose& pose);

}  // namespace qm
