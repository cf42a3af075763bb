#pragma once

#include <string_view>

namespace qm {

struct Engine;

// Music plays in two slots that cross-fade: each new piece takes the slot the cross-fade is
// leaving, and the tick moves the cross-fade one fade step toward the new one.

// Plays a piece from the music list ("noloop" in either option plays it once; a number in
// the first option is the pattern order tracker music starts at). The piece that already
// plays is left alone unless the first option is given and not "true".
void playMusic(Engine& engine, std::string_view name, std::string_view option1,
               std::string_view option2);
// Fades the music out; while a cutscene is skipped both slots stop at once.
void stopMusic(Engine& engine);
// The cross-fade and volume step: "500ms" a duration, 1..15 a step from a fixed list; other
// values keep the step.
void setFadeSpeed(Engine& engine, std::string_view value);
// The music volume (0..100) the tick moves toward; other values are ignored.
void setMusicVolume(Engine& engine, int volume);

// Per tick: the volume and cross-fade steps and the slot volumes (with the ducking factor).
void musicStep(Engine& engine);
// Per tick: while a voice plays, the music ducks toward 0.28; after it recovers toward 1.
void duckingStep(Engine& engine);

}  // namespace qm
