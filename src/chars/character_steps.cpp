/*
 * Thin entry points for the per-tick work on characters: each pass hands the engine to the
 * function that does the work, while selectCellSize works here, deriving the cell size from the
 * current room and the game height.
 */
#include "chars/character_steps.h"

#include "chars/graphics_cache.h"
#include "chars/screen_shake.h"
#include "chars/speech_countdown.h"
#include "game/animation_pass.h"
#include "game/engine.h"
#include "game/movement_pass.h"

namespace qm {

void selectCellSize(Engine& engine) {
    const World& world = engine.world;
    // Without a stored current room, CellSize keeps its last value.
    if (const Rroom* current = world.rooms.stored(world.globals.currentRoom)) {
        engine.characters.CellSize = walkmapCellSize(*current, world.globals.GameHeight);
    }
}

void characterGraphicsPass(Engine& engine) {
    characterGraphicsCachePass(engine);
}

void speechCountdownPass(Engine& engine) {
    characterSpeechCountdown(engine);
}

void characterMovementPass(Engine& engine) {
    characterMovement(engine);
}

void characterAnimationPass(Engine& engine) {
    characterAnimation(engine);
}

void jiggleStep(Engine& engine) {
    screenShakeStep(engine);
}

}  // namespace qm
