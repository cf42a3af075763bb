/*
 * Runs the engine's one film, whose whole state is in engine.film. startFilm ends the film before,
 * finds the name in the movie list, extracts the file if needed and opens the pictures, then the
 * sound. filmFrameStep, called as time passes, picks the picture for the clock, and stopFilm
 * releases everything.
 */
#include "video/film_player.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "audio/decoder.h"
#include "data/archive_member.h"
#include "data/archive_selection.h"
#include "game/engine.h"
#include "util/numbers.h"
#include "util/text.h"

namespace qm {

namespace {

// The film's file in the work folder, extracted from movie.dat when it is not there yet.
std::filesystem::path extractFilm(Engine& engine, const std::string& member) {
    const std::filesystem::path file = engine.folders.work / utf8Path(member);
    std::error_code ec;
    // A file already extracted is used as it is, without opening the archive.
    if (std::filesystem::is_regular_file(file, ec)) return file;
    const std::string wanted[] = {member};
    MemberResolver same = [](std::string_view m) { return std::string(m); };
    extractSelected(engine.archive, engine.folders.data / "movie.dat", engine.folders.work, wanted,
                    same, engine.console);
    return file;
}

// The film's sound as a mixer channel of its own, playing at once; 0 when it has none.
uint32_t startSound(Engine& engine, const std::filesystem::path& file) {
    std::string error;
    std::unique_ptr<Decoder> sound = openFilmSound(file, error);
    if (!sound) return 0;
    const uint32_t channel = engine.audio->openStream(std::move(sound), file, SilenceTail::None);
    // The sound keeps with the picture, which runs on while the menu pauses the game's audio.
    engine.audio->setPlaysWhilePaused(channel, true);
    engine.audio->play(channel, true);
    return channel;
}

}  // namespace

int startFilm(Engine& engine, std::string_view name) {
    // Done before the lookup, so an unknown name also ends the running film.
    stopFilm(engine);
    const Rmediaspeicher& movies = engine.world.movies;
    const int index = movies.find(name);
    if (index < 1) {
        engine.console.add("Film " + std::string(name) + " is not in the movie list");
        return 0;
    }
    const Rmediaspeicher::Entry& entry = movies.get(index);
    const std::string member = entry.name + "." + entry.endung;
    const std::filesystem::path file = extractFilm(engine, member);

    FilmState& film = engine.film;
    std::error_code ec;
    FilmOpening opening;
    if (std::filesystem::is_regular_file(file, ec)) {
        opening = openFilm(file, film.pacing);
        if (!opening.film) engine.console.add("Cannot play film " + member + ": " + opening.error);
    } else {
        engine.console.add("Cannot play film " + member + ": not in movie.dat");
    }
    film.name = lowerAscii(name);
    film.file = member;
    film.decoder = std::move(opening.film);
    film.frame = nullptr;
    film.frameMs = -1;
    film.startMs = engine.clock->nowMs();
    ++film.starts;
    // Sound is opened only when the pictures can be decoded, so a refused film stays silent.
    if (film.decoder) film.soundChannel = startSound(engine, file);
    // A length of 12.4 s gives 13 and a countdown of 650. An unknown length gives 1 and 50, and
    // this is set even when the film cannot be played.
    const int countdownSeconds = static_cast<int>(roundHalfEven(opening.seconds)) + 1;
    film.countdown = countdownSeconds * 50;
    return countdownSeconds;
}

void stopFilm(Engine& engine) {
    FilmState& film = engine.film;
    if (film.soundChannel) engine.audio->free(film.soundChannel);
    film.soundChannel = 0;
    // Points into a picture the decoder owns, so it must not outlive the reset below.
    film.frame = nullptr;
    film.decoder.reset();  // ends its decoding thread
    film.name.clear();
    film.file.clear();
    film.frameMs = -1;
    film.countdown = 0;
}

// Ends the sound alone; the picture runs on. Setting the channel to 0 keeps a later stopFilm from
// freeing it again.
void detachFilmSound(Engine& engine) {
    FilmState& film = engine.film;
    if (film.soundChannel) engine.audio->free(film.soundChannel);
    film.soundChannel = 0;
}

void filmFrameStep(Engine& engine) {
    FilmState& film = engine.film;
    if (!film.playing() || !film.decoder) return;
    // A clock behind the start counts as time 0.
    const int64_t ms = std::max<int64_t>(engine.clock->nowMs() - film.startMs, 0);
    film.frame = film.decoder->frameAt(ms);
    film.frameMs = ms;
}

}  // namespace qm
