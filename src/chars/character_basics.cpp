/*
 * Answers small questions about characters from the world's tables: which slot a name has, which
 * costume is worn, whether an animation exists or counts as standing, and which view a mirror
 * shows. Only selectCellSizeOfRoom changes engine state, leaving the chosen cell size in
 * engine.characters. mirrorAnimation picks the silent view first and then asks animationExists
 * whether a talking form can replace it.
 */
#include "chars/character_basics.h"

#include <algorithm>

#include "game/engine.h"
#include "world/limits.h"
#include "world/lookups.h"

namespace qm {

int activeCharacterSlot(const World& world, std::string_view instance) {
    // A stored slot may have an empty instance, which an empty name would otherwise match.
    if (instance.empty()) return -1;
    const int last = std::min(kMaxActiveCharacters, world.chars.extent());
    for (int i = 1; i <= last; ++i) {
        const Rroomchar* c = world.chars.stored(i);
        if (c && c->instance == instance) return i;
    }
    return -1;
}

int selectCellSizeOfRoom(Engine& engine, std::string_view room) {
    const int index = findRoom(engine.world, room);
    if (index >= 1) {
        engine.characters.CellSize =
            walkmapCellSize(engine.world.rooms.get(index), engine.world.globals.GameHeight);
    }
    return index;
}

TPoint cellOfPosition(TPoint2 position, double cellSize) {
    return cellOfPoint(position.x, position.y, 0.0, 0.0, cellSize);
}

const Rcharacter& costumeOf(const World& world, const Rroomchar& character) {
    return world.looks.get(character.sourcenum);
}

bool animationExists(const Rcharacter& costume, int animation) {
    const Rframe& first = costume.frame(animation, 1);
    return !first.image1.empty() || !first.image2.empty();
}

bool isStandingAnimation(int animation) {
    switch (animation) {
        case 1:
        case 2:
        case 3:
        case 7:
        case 8:
        case 9:
        case 33:
        case 35:
            return true;
        default:
            return false;
    }
}

bool stands(const Rroomchar& character) {
    return isStandingAnimation(character.aktion);
}

int mirrorAnimation(const Rcharacter& costume, int animation, bool speaking) {
    int view = 2;
    switch (animation) {
        case 0:
            view = 0;
            break;
        case 1:
        case 4:
        case 7:
        case 10:
            view = animation + 1;  // front shows the back
            break;
        case 2:
        case 5:
        case 8:
        case 11:
            view = animation - 1;  // back shows the front
            break;
        // With useleft, side views 3, 6, 9 and 12 become 33 to 36: for 9, 33 + (9 - 3) / 3 = 35.
        case 3:
        case 6:
        case 9:
        case 12:
            // A costume with its own left side shows that side in the mirror.
            view = costume.useleft ? 33 + (animation - 3) / 3 : animation;
            break;
        case 16:
            view = 16;
            break;
        case 33:
        case 34:
        case 35:
        case 36:
            // Undoes the mapping of the side views above: 35 gives 3 * (35 - 32) = 9. Without
            // useleft the result is the standing back view, 2.
            view = costume.useleft ? 3 * (animation - 32) : 2;
            break;
        default:
            // Numbers above 36 give 0; the rest, such as 13 or 20, give 2.
            view = animation > 36 ? 0 : 2;
            break;
    }
    if (!speaking) return view;
    // Front and back views talk when the costume has the talking animation; the walking ones
    // fall back to standing.
    switch (view) {
        case 1:
            return animationExists(costume, 7) ? 7 : 1;
        case 2:
            return animationExists(costume, 8) ? 8 : 2;
        case 4:
            return animationExists(costume, 10) ? 10 : 1;
        case 5:
            return animationExists(costume, 11) ? 11 : 2;
        // Side views and views that already talk, such as 8 from animation 7, stay as they are.
        default:
            return view;
    }
}

}  // namespace qm
