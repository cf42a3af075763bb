#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class Decoder;

// One decoded picture of a film: `width` x `height` pixels as 0xAARRGGBB, rows from the top.
struct FilmFrame {
    int width = 0;
    int height = 0;
    int64_t ms = 0;      // when it is shown, in milliseconds from the film's start
    int64_t number = 0;  // 1 for the film's first picture, counting on
    std::vector<uint32_t> pixels;
};

// How a film's pictures follow the clock.
enum class FilmPacing {
    Exact,  // the picture for a time is waited for, so a run repeats exactly (headless, tests)
    Live,   // the newest picture decoded in time; a slow decoder never holds the game up
};

// The pictures of a film file, decoded a few frames ahead on a thread of their own.
class FilmDecoder {
  public:
    virtual ~FilmDecoder() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    // The picture to show `ms` after the film's start: the last one whose time has come (the
    // first one before that). After the film's end its last picture stays. Null while none has
    // been decoded. The frame stays valid until the next call.
    virtual const FilmFrame* frameAt(int64_t ms) = 0;
};

// What opening a film found: its length in seconds (0 when unknown, also when only that could
// be read), the picture decoder (null when the pictures cannot be decoded) and why not.
struct FilmOpening {
    double seconds = 0.0;
    std::unique_ptr<FilmDecoder> film;
    std::string error;
};

// Films of up to this size on either side are decoded; larger ones are refused.
constexpr int kMaxFilmEdge = 4096;

FilmOpening openFilm(const std::filesystem::path& file, FilmPacing pacing);

// The film's sound as a decoder for the mixer: float frames at the film's own rate, mono or
// stereo (more channels are mixed down to two). Null, with `error`, when the film has no sound
// that can be decoded.
std::unique_ptr<Decoder> openFilmSound(const std::filesystem::path& file, std::string& error);

}  // namespace qm
