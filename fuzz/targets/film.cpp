// A film file of any content played as a game plays films: its pictures are taken at times
// that run past its end, and its sound is read through the mixer, looping.

#include <vector>

#include "audio/decoder.h"
#include "audio/mixer.h"
#include "fuzz_games.h"
#include "video/film_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    const auto file = fuzz::scratchFolder() / "input.avi";
    fuzz::writeBytes(file, fuzz::textOf(data, size));
    FilmOpening opening = openFilm(file, FilmPacing::Exact);
    if (opening.film) {
        for (int64_t ms : {0, 40, 1000, 5000, 60000}) {
            const FilmFrame* frame = opening.film->frameAt(ms);
            if (frame && frame->pixels.size() != static_cast<size_t>(frame->width) * frame->height)
                __builtin_trap();
        }
    }
    std::string error;
    std::unique_ptr<Decoder> sound = openFilmSound(file, error);
    if (!sound) return 0;
    Mixer mixer;
    const uint32_t c = mixer.openStream(std::move(sound), file, SilenceTail::None);
    mixer.setLooping(c, true);
    mixer.play(c, true);
    std::vector<float> out(2 * 1024);
    for (int i = 0; i < 8 && mixer.playing(c); ++i)
        mixer.mix(out.data(), 1024);
    mixer.rewind(c);
    mixer.setLooping(c, false);
    for (int i = 0; i < 8 && mixer.playing(c); ++i)
        mixer.mix(out.data(), 1024);
    return 0;
}
