#include "chars/character_steps.h"

#include "chars/graphics_cache.h"
#include "chars/screen_shake.h"
#include "chars/speech_countdown.h"
#include "game/animation_pass.h"
#include "game/engine.h"
#include "game/movement_pass.h"

namespace qm {

void SelectCellSize(Engine& engine) {
    const World& world = engine.world;
    if (const Rroom* current = world.rooms.stored(world.globals.currentRoom)) {
        engine.characters.CellSize = walkmapCellSize(*current, world.globals.GameHeight);
    }
}

void CharacterGraphicsPass(Engine& engine) {
    CharacterGraphicsCachePass(engine);
}

void SpeechCountdownPass(Engine& engine) {
    CharacterSpeechCountdown(engine);
}

void CharacterMovementPass(Engine& engine) {
    CharacterMovement(engine);
}

void CharacterAnimationPass(Engine& engine) {
    CharacterAnimation(engine);
}

void JiggleStep(Engine& engine) {
    ScreenShakeStep(engine);
}

}  // namespace qm
