/*
 * Keeps a jittering offset in the engine's character state, set once at the start and then updated
 * by one step per tick.
 */
#include "chars/screen_shake.h"

#include <random>

#include "game/engine.h"

namespace qm {

void startScreenShake(Engine& engine, int32_t ticks, int32_t strength) {
    CharacterState& s = engine.characters;
    s.shakeTicks = ticks;
    s.shakeStrength = strength;
    const bool left = std::bernoulli_distribution(0.5)(engine.random);
    s.ShakeOffset = {left ? -strength : strength, strength};
}

void screenShakeStep(Engine& engine) {
    CharacterState& s = engine.characters;
    TPoint& offset = s.ShakeOffset;
    // Flipping a zero offset changes nothing, so no random number is drawn for it.
    if (offset.x != 0 || offset.y != 0) {
        // 0 flips x, 1 flips y and 2 flips both, so at least one axis is flipped on each draw.
        const int flip = std::uniform_int_distribution<int>(0, 2)(engine.random);
        if (flip != 1) offset.x = -offset.x;
        if (flip != 0) offset.y = -offset.y;
    }
    // Runs before the decrement, so strength 3 ends with sizes 3, 2, 1, and the call that finds 0
    // ticks clears the offset.
    if (s.shakeTicks < s.shakeStrength) {
        if (offset.x != 0) offset.x = offset.x < 0 ? -s.shakeTicks : s.shakeTicks;
        if (offset.y != 0) offset.y = offset.y < 0 ? -s.shakeTicks : s.shakeTicks;
    }
    if (s.shakeTicks >= 1) --s.shakeTicks;
}

}  // namespace qm
