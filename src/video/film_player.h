#pragma once

#include <string_view>

namespace qm {

struct Engine;

// Starts the film `name` (looked up in the movie list, extracted from movie.dat into the work
// folder once): a film already playing is stopped first. Returns the countdown in seconds
// (the film's length rounded, plus one), or 0 when the name is not in the movie list and
// nothing was started. A film that cannot be decoded shows black for its countdown, taken
// from whatever length could be read; the console says why.
int startFilm(Engine& engine, std::string_view name);

// Removes the film: its pictures, its sound and its countdown. Nothing when none plays.
void stopFilm(Engine& engine);

// Frees the film's sound channel at once, before the sound output goes at shutdown; the
// pictures stay until stopFilm.
void detachFilmSound(Engine& engine);

// Chooses the picture of the film for the engine clock; once per drawn frame.
void filmFrameStep(Engine& engine);

}  // namespace qm
