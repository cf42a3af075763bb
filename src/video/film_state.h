#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "video/film_decoder.h"

namespace qm {

// The film on show. While `countdown` is above 0 a film plays: drawn over the game's output
// rectangle, on top of everything, and removed when the countdown runs out.
struct FilmState {
    std::string name;       // lower case, as the script named it
    std::string file;       // the member of movie.dat it plays
    int32_t countdown = 0;  // ticks until the film is removed; 0 = no film
    int64_t startMs = 0;    // the engine clock when it started
    int64_t frameMs = -1;   // film time of the picture chosen last; -1 before the first
    std::unique_ptr<FilmDecoder> decoder;  // null when its pictures cannot be decoded (black)
    const FilmFrame* frame = nullptr;      // the picture to draw; null shows black
    uint32_t soundChannel = 0;             // mixer channel of its sound; 0 for none
    uint64_t starts = 0;                   // films started so far: tells one film from the next
    // Headless runs and tests wait for each picture; a window takes what is ready.
    FilmPacing pacing = FilmPacing::Exact;

    bool playing() const { return countdown > 0; }
};

}  // namespace qm
