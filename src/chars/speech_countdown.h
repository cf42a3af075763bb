#pragma once

namespace qm {

struct Engine;

// Each tick, characters 1..127 showing speech: one tick less of speech text; the text fades in
// over its first and out over its last F ticks, F being its font's fading.
void characterSpeechCountdown(Engine& engine);

}  // namespace qm
