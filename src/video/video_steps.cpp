/*
 * Counts a playing film down by ticks; from 3, the second call reaches 1 and stops it.
 */
#include "video/video_steps.h"

#include "game/engine.h"
#include "video/film_player.h"

namespace qm {

void videoCountdownStep(Engine& engine) {
    int32_t& countdown = engine.film.countdown;
    if (countdown < 1) return;
    --countdown;
    if (countdown == 1) stopFilm(engine);
}

}  // namespace qm
