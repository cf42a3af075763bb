/*
 * Advances the speech timer and fade level kept in each speaking character's record.
 */
#include "chars/speech_countdown.h"

#include <algorithm>

#include "game/engine.h"

namespace qm {

void characterSpeechCountdown(Engine& engine) {
    World& world = engine.world;
    const int last = std::min(kMaxActiveCharacters, world.chars.extent());
    for (int slot = 1; slot <= last; ++slot) {
        const Rroomchar* stored = world.chars.stored(slot);
        if (!stored || stored->instance.empty() || stored->speaktime < 1) continue;
        Rroomchar& c = world.chars[slot];
        const int32_t fading = world.fonts.get(c.speakfont).fading;
        --c.speaktime;
        // With fading 3, speaktime 10 and fadetime 0, fadetime climbs to 3 in three ticks, holds,
        // then drops to 0 as speaktime passes 2, 1, 0.
        if (fading < c.speaktime && c.fadetime < fading) ++c.fadetime;
        if (c.speaktime < fading) --c.fadetime;
    }
}

}  // namespace qm
